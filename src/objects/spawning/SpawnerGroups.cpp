/*
 * Creates groups of creatures: herds of animals and parties of a foreign tribe. Both methods draw
 * a size, make the first member on the given cell, and pass its family to the members that follow
 * on nearby cells. DrawMember supplies sex and age for each. The result lists only members that
 * were really created, so it can be shorter than the size drawn. The order of the draws is part of
 * the behaviour, since the random units are shared.
 */
#include "objects/spawning/Spawner.h"

#include "core/Conversions.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/AgeGiver.h"
#include "creatures/Homo.h"
#include "creatures/Mammal.h"
#include "tribes/GenTribe.h"
#include "world/map/LocalMap.h"

namespace {

constexpr int kMaxHerdSize = 100;

} // namespace

int Spawner::GroupSize(int min, int max)
{
    // Equal bounds return before any draw, which also avoids a remainder by zero. Otherwise the
    // upper bound is left out: 3 and 6 give 3, 4 or 5.
    if (max == min)
        return min;
    // In 64 bits: the bounds come from the data sheets.
    const long long span = static_cast<long long>(max) - min;
    return static_cast<int>(min + m_enginePtrs.m_randGen->m_objRand.Next() % span);
}

FamilyParams Spawner::DrawMember(int ageLow, int ageHigh, FamilyUnit* family)
{
    RandGen& rand = *m_enginePtrs.m_randGen;
    // Two separate statements fix the order of the draws, sex before age.
    const bool male = rand.m_extraRand.NextUnit() >= 0.5f;
    const int age = RandomBetween(ageLow, ageHigh, rand.m_objRand.Next());
    return FamilyParams{family, age, male};
}

std::list<boost::shared_ptr<Mammal>> Spawner::SpawnHerd(const ObjInfo& species, int x, int y,
                                                        int min, int max)
{
    std::list<boost::shared_ptr<Mammal>> herd;
    LocalMap* map = m_enginePtrs.m_localMap;
    Log("Creating herd", species.GetDesc());
    // The size is drawn before the water test, so the draw is spent even when the herd is given
    // up. A drawn size of 0 still gives one animal, and 250 is cut to 100.
    const int count =
        ClampDataValue(std::max(GroupSize(min, max), 1), 1, kMaxHerdSize, "herd size");
    std::vector<sf::Vector2i> cells;
    for (const sf::Vector2i& cell : map->GetNeighbourCells(x, y)) {
        if (!map->m_waterLayer.IsDeepWater(cell.x, cell.y))
            cells.push_back(cell);
    }
    // This also stops a herd of one, and it keeps the remainder by cells.size() below from
    // dividing by zero.
    if (cells.empty()) {
        Log("All herd animals would have drowned, returning");
        return herd;
    }
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_animalSheet);
    const int ageDeath =
        TruncToInt(ReadCCCCFloat(sheet, species.m_type, species.m_name, "stats", "ageDeath"));
    RandUnit& objRand = m_enginePtrs.m_randGen->m_objRand;

    // The first stands on the centre itself, even in deep water: only the neighbours are tested.
    FamilyUnit* family = nullptr;
    sf::Vector2i cell(x, y);
    for (int i = 0; i < count; ++i) {
        // Cells are drawn with replacement, so several animals may share one. The first animal
        // makes no cell draw.
        if (i > 0)
            cell = cells[objRand.Next() % cells.size()];
        const FamilyParams member = DrawMember(0, ageDeath, family);
        boost::shared_ptr<Mammal> animal = Mammal::Create(
            ObjInitParams(cell.x, cell.y, species.m_type, species.m_name, m_enginePtrs), member);
        if (!animal)
            continue;
        if (i == 0)
            family = animal->m_family;
        herd.push_back(animal);
    }
    return herd;
}

std::list<boost::shared_ptr<Homo>> Spawner::SpawnAttack(const ObjInfo& species, HomoSpawn& entry,
                                                        int x, int y, int min, int max)
{
    constexpr int kAgeLow = 12;
    constexpr int kAgeHigh = 18;
    std::list<boost::shared_ptr<Homo>> group;
    LocalMap* map = m_enginePtrs.m_localMap;
    const int count = GroupSize(min, max);
    const std::vector<sf::Vector2i> cells = map->GetEdgeNeighbours(x, y, true);
    // The entry is captured by reference, so members created later see the tribe id written into
    // it after the first one.
    auto create = [&](const sf::Vector2i& cell, const FamilyParams& member) {
        const ObjInitParams params(cell.x, cell.y, species.m_type, species.m_name, m_enginePtrs);
        return entry.m_role == 1 ? Homo::CreateGroup(params, member, entry)
                                 : Homo::Create(params, member, entry);
    };

    if (entry.m_role == 1)
        Log("ALERT: Attack homotribe not ready yet");
    boost::shared_ptr<Homo> first =
        create(sf::Vector2i(x, y), DrawMember(kAgeLow, kAgeHigh, nullptr));
    // The others need the first one's family and tribe, so without it the group stays empty and
    // the entry keeps its id.
    if (!first)
        return group;
    group.push_back(first);
    // The others join the first one's tribe. Without one (no foreign tribe, or an id no tribe
    // has) the caller's id stays and the others come without a tribe as well.
    if (const boost::shared_ptr<GenTribe> tribe = first->GetTribe())
        entry.m_tribeID = tribe->GetID();
    else
        Log("ALERT: Tribe group without a tribe, id", entry.m_tribeID);

    RandUnit& objRand = m_enginePtrs.m_randGen->m_objRand;
    // The first member is already made, so a count of 4 adds three more, and a count of 1 or less
    // leaves it alone.
    for (int i = 1; i < count; ++i) {
        // The cell draw is made even when there is no border cell to pick.
        const int r = objRand.Next();
        const sf::Vector2i cell = cells.empty() ? sf::Vector2i(0, 0) : cells[r % cells.size()];
        if (boost::shared_ptr<Homo> member =
                create(cell, DrawMember(kAgeLow, kAgeHigh, first->m_family)))
            group.push_back(member);
    }
    return group;
}

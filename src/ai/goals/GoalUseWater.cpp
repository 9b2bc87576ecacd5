/*
 * Spends a set time at water, then either fills a waterskin from neighbouring cells or lets the
 * creature drink from its own. The waterskin's id decides between the two at the end of the wait.
 * The goal completes in both cases, however much water was taken.
 */
#include "ai/goals/GoalUseWater.h"

#include "ai/goals/TimedStep.h"
#include "core/RandGen.h"
#include "creatures/Animal.h"
#include "objects/items/Storage.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

GoalUseWater::GoalUseWater()
{
    m_type = GoalType::eUseWater;
}

GoalUseWater::GoalUseWater(const boost::shared_ptr<Animal>& owner, int duration)
    : GoalUseWater(owner, duration, -1)
{
}

GoalUseWater::GoalUseWater(const boost::shared_ptr<Animal>& owner, int duration, int waterskinID)
    : Goal(owner), m_duration(duration), m_waterskinID(waterskinID)
{
    m_type = GoalType::eUseWater;
}

void GoalUseWater::Activate()
{
    m_owner->SetProgressBar("ProgressBlue");
    m_status = eActive;
}

int GoalUseWater::Process()
{
    ActivateIfInactive();
    m_owner->PlaySoundZoomed("sfxDrinking");
    if (!TimedStep(*m_owner, m_ticks, m_duration))
        return m_status;
    // Null as well when the object is gone or is not a Storage; the creature then drinks.
    const auto waterskin =
        boost::dynamic_pointer_cast<Storage>(m_owner->GetGOM()->GetObject(m_waterskinID));
    if (waterskin)
        Fill(*waterskin);
    else
        m_owner->DrinkFromCell();
    Terminate();
    return m_status;
}

void GoalUseWater::Fill(Storage& waterskin)
{
    const sf::Vector2i own = m_owner->GetPos();
    LocalMap& map = *m_owner->GetLocalMap();
    std::vector<sf::Vector2i> cells = map.GetNeighbourCells(own.x, own.y);
    RandUnit& draws = m_owner->m_enginePtrs.m_randGen->m_objRand;
    // Visits neighbours in random order, each at most once, until the skin is full or none are
    // left. With 3 cells left, a draw of 7 picks index 1.
    while (waterskin.m_aqua < waterskin.m_maxAqua && !cells.empty()) {
        const auto picked = cells.begin() + draws.Next() % static_cast<int>(cells.size());
        const int water = map.m_waterLayer.GetWater(picked->x, picked->y);
        // A cell holding 1 or less is passed over, though it has used up a draw.
        if (water > 1) {
            const int filled =
                waterskin.FillAqua(water, map.m_waterLayer.IsWaterSource(picked->x, picked->y));
            // The map loses what FillAqua reports as filled, not all the water offered.
            map.m_waterLayer.AddWater(picked->x, picked->y, -filled);
        }
        // Kept last, since erasing invalidates the iterator that the lines above read.
        cells.erase(picked);
    }
}

void GoalUseWater::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalUseWater::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_waterskinID& m_ticks& m_duration;
        CheckLoadedType(ar, GoalType::eUseWater);
    });
}

template void GoalUseWater::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalUseWater::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalUseWater)

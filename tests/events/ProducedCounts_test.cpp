// Every kind of task work counts what it makes toward the "produced" objectives, once a product:
// a game plays each task through, and the objectives' progress is held against the products
// that appeared in the world.

#include "shell/EngineKit.h"
#include "support/TestWorld.h"

#include "core/HexGeometry.h"
#include "core/ObjType.h"
#include "events/Objective.h"
#include "objects/buildings/Building.h"
#include "objects/core/ObjInitParams.h"
#include "objects/core/VGO.h"
#include "tribes/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace engine_test;

namespace {

// Runs a small real game for each kind of work and compares two counts of the same products: the
// progress of the objectives, and the new object ids seen in the world. ProducedKit starts the
// game with a meeting point and influence around it, finds cells for materials, and reads ids and
// progress back. Each case places its materials and files one task; the test then notes which
// matching objects already exist and runs passes until the wanted product appears. That order
// matters, since the difference between the two id sets is what the work made.
struct ProducedKit : EngineKit {
    sf::Vector2i meeting;

    ProducedKit()
    {
        NewGame(testing_support::Settings(32, 16, "Default", 1234, false));
        engine->SetUpdateFPSTarget(0);
        // Needs the map that NewGame creates, and looks outward from the middle of the 32 by 16
        // field.
        meeting = FreeCellNear(sf::Vector2i(16, 8), {});
        Building::Create(ObjInitParams(meeting.x, meeting.y, "Meeting", "Main", Ptrs()));
        Tribe().SetMeetingPoint(meeting.x, meeting.y);
        Tribe().ExpandInfluence(meeting.x, meeting.y, 8, false);
    }

    const LocalMap& Map() const { return *Ptrs().m_localMap; }
    TaskManager& Tasks() const { return *Ptrs().m_taskManager; }

    // The nearest free passable cell to `from` that is none of `taken`.
    sf::Vector2i FreeCellNear(sf::Vector2i from, const std::set<std::pair<int, int>>& taken) const
    {
        // Rings grow from radius 0, so the first hit is a nearest cell; among equals the lowest
        // column wins, then the lowest row. The loops cover columns 1 to 30 and rows 1 to 14,
        // which keeps the border cells out.
        for (int radius = 0; radius < 32; ++radius) {
            for (int c = 1; c < 31; ++c) {
                for (int r = 1; r < 15; ++r) {
                    if (HexDistance(c, r, from.x, from.y) == radius && Map().IsPassable(c, r) &&
                        !Map().IsCellReserved(c, r) && Map().m_cells[c][r].GetObjectIDs().empty() &&
                        taken.count({c, r}) == 0)
                        return sf::Vector2i(c, r);
                }
            }
        }
        // Records the failure without leaving, since the fatal gtest checks cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no free cell";
        return from;
    }

    sf::Vector2i NextFreeCell()
    {
        const sf::Vector2i cell = FreeCellNear(meeting, used);
        // Marked at once, so a cell stays taken even if nothing is put on it, as with a building
        // site, or if its object has since gone.
        used.emplace(cell.x, cell.y);
        return cell;
    }

    boost::shared_ptr<VGO> Put(const ObjInfo& kind)
    {
        const sf::Vector2i cell = NextFreeCell();
        return Ptrs().m_gom->CreateObject(kind, cell.x, cell.y, -1);
    }

    // The ids of the objects of the kind, or of the category, on the map or held.
    std::set<int> IdsOf(const ObjInfo& kind, ObjType::Type category)
    {
        std::set<int> ids;
        // The visitor gathers ids as a side effect and answers false, so that the search does not
        // end at the first match.
        Ptrs().m_gom->AnyObject([&](const VGO& object) {
            if (object.GetObjInfo() == kind || object.m_category == category)
                ids.insert(object.m_id);
            return false;
        });
        return ids;
    }

    int Progress(const std::string& name) const
    {
        for (const Objective& o : Ptrs().m_achieveMg->GetObjectives())
            if (o.m_achievement.GetName() == name)
                return o.m_achievement.GetProgress();
        // A missing name fails the test, and -1 cannot equal a number of products.
        ADD_FAILURE() << "no objective " << name;
        return -1;
    }

    void AddObjective(Achievement objective, const std::string& name)
    {
        // The achievement came in by value, so naming it leaves the caller's object unchanged.
        objective.SetName(name);
        Ptrs().m_achieveMg->AddObjective(objective, Ptrs().m_eventsM->MakeEvent("Objective"));
    }

    std::set<std::pair<int, int>> used{{meeting.x, meeting.y}};
};

} // namespace

TEST(ProducedCounts, EachProductOfEveryTaskTypeCountsOnceTowardItsKindAndItsCategory)
{
    struct Case {
        const char* name;
        ObjInfo product;
        // Places what the work needs and files the task.
        std::function<void(ProducedKit&)> fileTask;
    };
    const Case cases[] = {
        {"gather twigs from a tree", ObjInfo("Wood", "Twig"),
         [](ProducedKit& k) {
             const auto tree = k.Put(ObjInfo("Tree", "Pine"));
             tree->AddGatherBase(200); // grown, and every attempt succeeds
             k.Tasks().CreateGatherTask(tree->m_pos.x, tree->m_pos.y, tree);
         }},
        {"extract logs and twigs from a tree", ObjInfo("Wood", "Log"),
         [](ProducedKit& k) {
             const auto tree = k.Put(ObjInfo("Tree", "Pine"));
             // One extraction yields two kinds of wood, so this case can tell the count by kind
             // from the count by category.
             k.Tasks().CreateExtractTask(tree, tree->m_pos.x, tree->m_pos.y);
         }},
        {"butcher a carcass", ObjInfo("Meat", "Raw"),
         [](ProducedKit& k) { k.Tasks().CreateButcherTask(k.Put(ObjInfo("Carcass", "Deer"))); }},
        {"cook meat on a fire", ObjInfo("Meat", "Cooked"),
         [](ProducedKit& k) {
             // On the meeting point, where a camp fire keeps burning.
             k.Ptrs().m_gom->CreateObject(ObjInfo("Fire", "Camp"), k.meeting.x, k.meeting.y, -1);
             k.Tasks().CreateCookTask(k.meeting.x, k.meeting.y,
                                      k.Put(ObjInfo("Meat", "Raw"))->m_id);
         }},
        {"craft a stone knife", ObjInfo("Knife", "Stone"),
         [](ProducedKit& k) {
             // What lies on the map matches the ingredient list of the task, one object for each
             // entry.
             k.Put(ObjInfo("Chunk", "Flint"));
             k.Put(ObjInfo("Wood", "Twig"));
             k.Tasks().CreateCraftTask({ObjInfo("Chunk", "Flint"), ObjInfo("Wood", "Twig")},
                                       {ObjInfo("Knife", "Stone")}, "");
         }},
        {"build a storage pit", ObjInfo("Pit", "Storage"),
         [](ProducedKit& k) {
             k.Put(ObjInfo("Wood", "Log"));
             k.Put(ObjInfo("Chunk", "Stone"));
             k.Put(ObjInfo("Chunk", "Stone"));
             // Taken after the materials, so the site is a cell of its own with nothing lying on
             // it.
             const sf::Vector2i site = k.NextFreeCell();
             k.Tasks().CreateConstructTask(site.x, site.y, ObjInfo("Pit", "Storage"), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that no objects, progress or tasks carry over.
        ProducedKit k;
        const ObjType::Type category =
            k.Ptrs().m_gom->GetCatalogue().GetTypeTable().InfoToEnum(c.product);
        // The target of 1000 is meant to be out of reach, so the objective stays open and listed
        // while its progress is read.
        k.AddObjective(
            Achievement::MakeObjInfoCount(c.product, AchievementType::eProduced, 1000, "Make"),
            "Kind");
        k.AddObjective(
            Achievement::MakeCategoryCount(category, AchievementType::eProduced, 1000, "Make"),
            "Category");
        c.fileTask(k);
        // Read after filing, which lays out the materials, and before the first pass; any earlier
        // and materials of the same category would pass for products.
        const std::set<int> before = k.IdsOf(c.product, category); // the materials among them
        // Up to the pass in which the first product appears: what appeared then is what the work
        // made at once (an extraction makes logs and twigs together).
        std::set<int> kinds, categories;
        // The limit ends a task that never delivers, and the check after the loop then reports it.
        for (int pass = 0; pass < 20000 && kinds.empty(); ++pass) {
            ASSERT_TRUE(k.Pass());
            for (int id : k.IdsOf(c.product, category)) {
                if (before.count(id) != 0)
                    continue;
                const auto object = k.Ptrs().m_gom->GetObject(id);
                // Every new id counts for the category, and only an exact match counts for the
                // kind as well. If one pass made two logs and three twigs, the sets would hold 2
                // and 5 ids. Ids from earlier passes are kept even if the object has gone since.
                categories.insert(id);
                if (object && object->GetObjInfo() == c.product)
                    kinds.insert(id);
            }
        }
        // Without this, a task that did nothing would pass, with 0 products against a progress of
        // 0.
        ASSERT_FALSE(kinds.empty()) << "the task made nothing";
        EXPECT_EQ(k.Progress("Kind"), static_cast<int>(kinds.size()));
        EXPECT_EQ(k.Progress("Category"), static_cast<int>(categories.size()));
    }
}

// A dead member's body is buried, as its tip says: every carcass of the shipped data offers
// storing and burial in its window, and the body of a member who died, chosen from the cell's
// menu and marked for burial in its window, is carried into the camp's grave.

#include "InputKit.h"

#include "support/CampSite.h"

#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "panels/hud/MapMenu.h"
#include "panels/query/QueryObject.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct BurialKit : input_test::InputKit {
    BurialKit() : InputKit(input_test::InputMap(), false) {}

    GOM& Objects() { return *kit.Ptrs().m_gom; }
    // The window of the object, as its entry in a map menu opens it.
    QueryObject* OpenWindow(int id)
    {
        Hud().m_manageBar.OpenObjectQuery(id);
        return dynamic_cast<QueryObject*>(Hud().m_manageBar.GetQueryPanel());
    }
    boost::shared_ptr<VGO> AnyCarcass()
    {
        boost::shared_ptr<VGO> found;
        Objects().AnyObject([&](const VGO& object) {
            if (object.m_category == ObjType::eCarcass)
                found = Objects().GetObject(object.m_id);
            return found != nullptr;
        });
        return found;
    }
};

bool Offers(const QueryPanel& window, const std::string& id)
{
    return window.GetActions().Find(id) != nullptr;
}

} // namespace

TEST(BuryABody, EveryCarcassOffersStoringAndBurial)
{
    BurialKit kit;
    const std::vector<ObjInfo> kinds = kit.Objects().GetInfosOfCategory(ObjType::eCarcass);
    ASSERT_FALSE(kinds.empty());
    for (const ObjInfo& kind : kinds) {
        SCOPED_TRACE(kind.GetDesc());
        const boost::shared_ptr<VGO> carcass = kit.Objects().CreateObject(kind, 5, 5, -1);
        ASSERT_TRUE(carcass);
        const QueryObject* window = kit.OpenWindow(carcass->m_id);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Offers(*window, "QPStockpile"));
        EXPECT_TRUE(Offers(*window, "QPBury"));
    }
}

TEST(BuryABody, ADeadMembersBodyGoesIntoTheGrave)
{
    BurialKit kit;
    std::vector<boost::shared_ptr<Human>> members;
    for (const auto& object : kit.kit.Tribe().GetMemberObjects())
        members.push_back(boost::dynamic_pointer_cast<Human>(object));
    ASSERT_GE(members.size(), 2u);
    // The camp and its grave on the first free dry cells from the middle of the map.
    const LocalMap& map = *kit.kit.Ptrs().m_localMap;
    std::vector<sf::Vector2i> free = testing_support::CellsWhere(
        map, [&](sf::Vector2i c) { return testing_support::IsFreeDry(map, c.x, c.y); });
    std::sort(free.begin(), free.end(), [](sf::Vector2i a, sf::Vector2i b) {
        return HexDistance(a.x, a.y, 16, 8) < HexDistance(b.x, b.y, 16, 8);
    });
    ASSERT_GE(free.size(), 2u);
    const sf::Vector2i camp = free[0];
    kit.SetMode(9);
    kit.MoveToCell(camp.x, camp.y);
    kit.LeftPress();
    kit.Move();
    kit.LeftRelease();
    ASSERT_TRUE(kit.kit.Pass());
    ASSERT_EQ(kit.kit.Tribe().GetMeetingPoint(), camp);
    const boost::shared_ptr<VGO> grave =
        kit.Objects().CreateObject(ObjInfo("Burial", "Grave"), free[1].x, free[1].y, -1);
    ASSERT_TRUE(grave);

    // After a while at work the first member dies of thirst, and leaves its body where it fell.
    for (int tick = 0; tick < 600; ++tick)
        ASSERT_TRUE(kit.kit.Pass());
    for (auto& m : members)
        m->m_needs.m_water = m->m_needs.m_food = m->m_needs.m_sleep = 90.f;
    members.front()->m_needs.m_water = 0.f;
    for (int tick = 0; tick < 10 && !kit.AnyCarcass(); ++tick)
        ASSERT_TRUE(kit.kit.Pass());
    const boost::shared_ptr<VGO> body = kit.AnyCarcass();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetObjInfo(), ObjInfo("Carcass", "Human"));
    const sf::Vector2i at = body->GetPos();

    // The player clicks the body's cell, takes its entry from the menu and buries it. Frames
    // with the button up come first: the last press is forgotten after them.
    kit.SetMode(1);
    kit.MoveToCell(at.x, at.y);
    kit.Move();
    kit.Move();
    kit.LeftPress();
    kit.Move();
    kit.LeftRelease();
    const auto& menu = kit.Hud().m_mapMenu;
    ASSERT_TRUE(menu);
    const std::vector<int> listed = menu->GetObjectIDs();
    ASSERT_NE(std::find(listed.begin(), listed.end(), body->m_id), listed.end());
    QueryObject* window = kit.OpenWindow(body->m_id);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Offers(*window, "QPBury"));
    // The window acts on what a logic pass last showed it: a frame, a pass and a frame first.
    for (int frame = 0; frame < 2; ++frame) {
        kit.Hud().m_manageBar.UpdateQueryPanel(nullptr);
        ASSERT_TRUE(kit.kit.Pass());
    }
    kit.Hud().m_manageBar.UpdateQueryPanel(nullptr);
    window->RunAction("QPBury");

    const int day = kit.kit.Clock().GetTicksPerDay();
    for (int tick = 0; tick < day && body->GetContainerID() != grave->m_id; ++tick)
        ASSERT_TRUE(kit.kit.Pass());
    EXPECT_EQ(body->GetContainerID(), grave->m_id);
}

#include "InputKit.h"

#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/core/VGO.h"
#include "panels/query/QueryHuman.h"

#include <algorithm>

#include <gtest/gtest.h>

using input_test::InputKit;
using input_test::PointOnCellOver;

namespace {

// The combat mode on, with one tribe member selected.
struct CombatKit : InputKit {
    boost::shared_ptr<VGO> member;

    CombatKit()
    {
        const auto members = kit.Tribe().GetMemberObjects();
        member = members.at(0);
        Selection().SetActive(true);
        Selection().Reselect({member->m_id});
    }
    CombatSelection& Selection() { return kit.Ptrs().m_gom->m_combatSelection; }
    std::list<sf::Vector2i> Orders()
    {
        return dynamic_cast<Human&>(*member).m_dCombatMod.GetOrders();
    }
    // One animal of the kind, standing on the cell.
    boost::shared_ptr<VGO> Create(const ObjInfo& kind, sf::Vector2i cell)
    {
        const auto herd = kit.Ptrs().m_gom->GetSpawner().SpawnHerd(kind, cell.x, cell.y, 1, 1);
        if (herd.empty())
            return nullptr;
        return herd.front();
    }
};

const ObjInfo kDeer("Deer", "WhiteTailed");

} // namespace

TEST(CombatInput, CreaturesUnderTheCursorOnTheCellOrItsNeighboursAreOfferedAsTargets)
{
    const sf::Vector2i cell(10, 8);
    struct Case {
        const char* name;
        sf::Vector2i deerCell;
    };
    for (const Case& c : {Case{"on a neighbour", {11, 8}}, Case{"on the cell", cell}}) {
        SCOPED_TRACE(c.name);
        CombatKit k;
        const auto deer = k.Create(kDeer, c.deerCell);
        ASSERT_TRUE(deer);
        k.MoveTo(PointOnCellOver(*deer, cell));
        k.RightPress();
        ASSERT_TRUE(k.Hud().m_mapMenu);
        EXPECT_EQ(k.Hud().m_mapMenu->GetKind(), MapMenu::eSelectTarget);
        EXPECT_EQ(k.Hud().m_mapMenu->GetObjectIDs(), std::vector<int>{deer->m_id});
        EXPECT_TRUE(k.Orders().empty());
    }
}

TEST(CombatInput, AHumanIsNoTargetAndShiftKeepsTheOrders)
{
    CombatKit k;
    const sf::Vector2i own = k.member->GetPos();
    k.MoveTo(PointOnCellOver(*k.member, own));
    k.RightPress();
    EXPECT_FALSE(k.Hud().m_mapMenu);
    EXPECT_EQ(k.Orders(), (std::list<sf::Vector2i>{own}));

    const sf::Vector2i next(own.x, own.y + 2);
    k.held.keys.insert(sf::Keyboard::LShift);
    k.MoveToCell(next.x, next.y);
    k.RightPress();
    EXPECT_EQ(k.Orders(), (std::list<sf::Vector2i>{own, next}));

    k.held.keys.clear();
    k.RightPress();
    EXPECT_EQ(k.Orders(), (std::list<sf::Vector2i>{next}));
}

TEST(CombatInput, TheDragRectangleSelectsTheMembersItCoversWhenTheDragEndsOverTheMap)
{
    CombatKit k;
    const auto members = k.kit.Tribe().GetMemberObjects();
    ASSERT_GE(members.size(), 2u);
    k.Selection().Reselect({});
    // A rectangle over the first member's picture, grown over three events.
    const sf::FloatRect picture = members[0]->GetDrawRect();
    k.MoveTo(sf::Vector2f(picture.left - 5, picture.top - 5));
    k.LeftPress();
    k.MoveTo(sf::Vector2f(picture.left + 10, picture.top + 10));
    k.Move();
    EXPECT_EQ(k.Hud().GetSelectionRectPosition(), sf::Vector2f(picture.left - 5, picture.top - 5));
    k.LeftRelease();

    std::list<int> expected; // every member whose picture meets the rectangle
    const sf::FloatRect rect(picture.left - 5, picture.top - 5, 15, 15);
    for (const auto& m : members) {
        if (m->GetDrawRect().intersects(rect))
            expected.push_back(m->m_id);
    }
    EXPECT_EQ(k.Selection().GetSelectedIDs(), expected);
    EXPECT_FALSE(expected.empty());
    EXPECT_FALSE(k.Hud().HasSelectionRect());
    // The window of one of them opens, the menu of all of them beside it.
    const auto* query = dynamic_cast<QueryHuman*>(k.Hud().m_manageBar.GetQueryPanel());
    ASSERT_NE(query, nullptr);
    EXPECT_NE(std::find(expected.begin(), expected.end(), query->GetObject()->m_id),
              expected.end());
    ASSERT_TRUE(k.Hud().m_mapMenu);
    EXPECT_EQ(k.Hud().m_mapMenu->GetKind(), MapMenu::eSelect);
    EXPECT_EQ(k.Hud().m_mapMenu->GetObjectIDs(),
              std::vector<int>(expected.begin(), expected.end()));

    // A drag that ends over the HUD takes nothing, and the rectangle goes.
    k.Hud().m_uiState.m_area.Show(sf::FloatRect(0, 0, 30, 30));
    k.MoveTo(sf::Vector2f(200, 200));
    k.LeftPress();
    k.Move();
    k.MoveTo(sf::Vector2f(10, 10));
    k.LeftRelease();
    EXPECT_EQ(k.Selection().GetSelectedIDs(), expected);
    EXPECT_FALSE(k.Hud().HasSelectionRect());

    // A press and its release within one frame: the press, handled with the button already up,
    // ends a drag of nothing over the map.
    k.MoveToCell(12, 12);
    k.Send(input_test::MouseEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left));
    EXPECT_TRUE(k.Selection().GetSelectedIDs().empty());
    EXPECT_EQ(k.Hud().m_manageBar.GetQueryPanel(), query); // nothing drawn from an empty one
}

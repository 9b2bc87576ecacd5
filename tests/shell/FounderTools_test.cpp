// The tools a founder may keep: the tribe's equipment choices and its own kit, each kind once,
// in a new game and after loading a save that listed kinds twice.

#include "EngineKit.h"

#include "creatures/Human.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine_test;

namespace {

std::vector<Human*> Members(const EngineKit& kit)
{
    std::vector<Human*> members;
    for (const boost::shared_ptr<VGO>& object : kit.Tribe().GetMemberObjects()) {
        if (auto* human = dynamic_cast<Human*>(object.get()))
            members.push_back(human);
    }
    return members;
}

// The kinds in order of their first appearance.
std::vector<ObjInfo> FirstOfEach(const std::vector<ObjInfo>& kinds)
{
    std::vector<ObjInfo> once;
    for (const ObjInfo& kind : kinds) {
        if (std::find(once.begin(), once.end(), kind) == once.end())
            once.push_back(kind);
    }
    return once;
}

std::vector<ObjInfo> Allowed(Human& member)
{
    const std::list<ObjInfo>& tools = member.m_career.GetToolList();
    return std::vector<ObjInfo>(tools.begin(), tools.end());
}

} // namespace

TEST(FounderTools, EachFounderAllowsEveryKindOfItsKitAndTheTribesChoicesOnce)
{
    EngineKit kit;
    kit.NewGame();
    const std::vector<ObjInfo> choices = kit.Tribe().GetEquipmentChoices();
    ASSERT_FALSE(choices.empty()) << "no equipment choices to repeat";
    const std::vector<Human*> members = Members(kit);
    ASSERT_GE(members.size(), 2u);
    int axes = 0;
    for (Human* member : members) {
        const std::vector<ObjInfo> allowed = Allowed(*member);
        EXPECT_EQ(allowed, FirstOfEach(allowed)) << member->GetName();
        // The tribe's choices, then the kit's kinds not among them.
        const bool axe = member->m_career.HasTool(ObjInfo("Weapon", "Axe"));
        axes += axe;
        std::vector<ObjInfo> expected = choices;
        for (const ObjInfo& kind :
             {ObjInfo("Knife", "Stone"), ObjInfo("Weapon", axe ? "Axe" : "Spear"),
              ObjInfo("Bag", "Waterskin")})
            expected.push_back(kind);
        EXPECT_EQ(allowed, FirstOfEach(expected)) << member->GetName();
    }
    EXPECT_EQ(axes * 2, static_cast<int>(members.size())) << "one of each couple has the axe";
}

TEST(FounderTools, ASaveListingKindsTwiceLoadsWithEachOnceInItsOrder)
{
    EngineKit kit;
    kit.NewGame();
    Human& member = *Members(kit).front();
    // What the founders of older saves were given: the choices, then the whole kit again.
    std::list<ObjInfo>& tools = member.m_career.GetToolList();
    const std::vector<ObjInfo> before(tools.begin(), tools.end());
    tools.insert(tools.end(), before.rbegin(), before.rend());
    const int id = member.m_id;
    kit.engine->SaveGame("Doubled");

    kit.LoadGame("Doubled");
    auto* loaded = dynamic_cast<Human*>(kit.Ptrs().m_gom->GetObject(id).get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Allowed(*loaded), before);
}

// The diplomacy panel over the world's foreign tribes: what a row and the details show at each
// step of the player's knowledge, the relation texts, the trend prefixes, the net sums and the
// raid chance held to 0-100 %.

#include "PanelWindowKit.h"

#include "panels/manage/DiploPanel.h"
#include "tribes/HomoTribe.h"
#include "tribes/TribeDiscoverData.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using panel_test::PanelWindowKit;

namespace {

// Each test builds its own kit, and the helpers work on the first foreign tribe. The constructor
// only prepares the world. The panel opens later through Open(), so a test sets knowledge and
// relations first.
struct DiploKit : PanelWindowKit {
    DiploKit()
    {
        TribeM& tribes = world.Gom().m_tribeM;
        // Foreign() takes front() of this list, which must not be empty, so tribes are created
        // when the start brings none.
        if (tribes.GetForeignTribes().empty())
            tribes.CreateForeignTribes(2);
        // OpenDiploPanel() opens nothing while diplomacy is locked, and Open() dereferences the
        // panel it expects.
        Tribe().SetDiplomacyUnlocked(true);
    }
    boost::shared_ptr<HomoTribe> Foreign() const
    {
        return world.Gom().m_tribeM.GetForeignTribes().front();
    }
    // AddKnowledge() takes a change, not a level, so the current knowledge is subtracted: going
    // from 0.1 to 0.5 adds 0.4.
    void SetKnowledge(float k) const { Foreign()->AddKnowledge(k - Foreign()->GetKnowledge()); }
    DiploPanel& Open()
    {
        Hud().OpenDiploPanel();
        // A cast to a reference throws std::bad_cast if a different kind of panel is open, so the
        // test stops here.
        return dynamic_cast<DiploPanel&>(*Hud().GetManagePanel());
    }
    const DiploPanelElem& Row(DiploPanel& panel) const
    {
        // The row is found by tribe id and belongs to the panel, so the reference is good only
        // while the panel keeps that row.
        return *panel.GetRows().FindItem(Foreign()->GetID()).button;
    }
    void ClickRow(DiploPanel& panel)
    {
        // HandleClick() gets no point of its own, only the clicker, so the cursor must stand on
        // the row first.
        clicker.MoveTo(Middle(Row(panel)));
        panel.HandleClick(&clicker);
        panel.SetPosition();
    }
};

std::string Value(const ButtonList<ButtonText, std::string>& list, const std::string& key)
{
    const ButtonText* row = list.FindItem(key).button;
    // A missing row gives a text that matches no expected value, so the comparison fails with a
    // readable message instead of a null dereference.
    return row != nullptr ? row->GetValue() : "<none>";
}

} // namespace

// One table over the rows and the details: what each step of knowledge reveals.
TEST(DiploPanel, KnowledgeRevealsNameSizeProsperityAndDetailsStepByStep)
{
    struct Case {
        float k;
        const char* discovery;
        bool name, size, prosperity; // shown, not "Unknown"
        bool species, tattoo;        // pictures other than "QuestionMark"
        const char* breakdown;
    };
    // 0.2 lies below the first step. 0.25 reveals the name and the species picture, 0.5 the size,
    // tattoo and species text, and 1.0 the prosperity and the relation breakdown. 2.0 reveals
    // nothing further, and its discovery text is not capped at 100 %.
    const Case cases[] = {
        {0.2f, "20.0%", false, false, false, false, false, "Increase discovery"},
        {0.25f, "25.0%", true, false, false, true, false, "Increase discovery"},
        {0.5f, "50.0%", true, true, false, true, true, "Increase discovery"},
        {1.0f, "100.0%", true, true, true, true, true, "Relation effects"},
        {2.0f, "200.0%", true, true, true, true, true, "Relation effects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        // A new world for each case keeps the knowledge and the open panel of one step out of the
        // next.
        DiploKit k;
        k.SetKnowledge(c.k);
        const auto tribe = k.Foreign();
        DiploPanel& panel = k.Open();
        const DiploPanelElem& row = k.Row(panel);
        EXPECT_EQ(row.GetNameText().GetLabel(), c.name ? tribe->GetName() : "Unknown");
        EXPECT_EQ(row.GetDiscoveryText().GetValue(), c.discovery);
        EXPECT_EQ(row.GetSizeText().GetValue(),
                  c.size ? std::to_string(tribe->GetPopulation()) : "Unknown");
        EXPECT_EQ(row.GetProsperityText().GetValue(),
                  c.prosperity ? std::to_string(tribe->GetProsperity()) : "Unknown");

        k.ClickRow(panel);
        const ObjInfo species = tribe->GetSpecies();
        // Both sides are booleans, so the question mark must show exactly when the species is
        // hidden. Unknown hair is "Empty" instead.
        EXPECT_EQ(panel.GetSpeciesPicture() == "QuestionMark", !c.species);
        EXPECT_EQ(panel.GetHairPicture() == "Empty", !c.species);
        EXPECT_EQ(panel.GetTattooPicture(), c.tattoo ? tribe->GetTattoo() : "QuestionMark");
        // The species text waits for the tattoo's step: at 0.25 the picture is already known while
        // the text still reads "Unknown".
        EXPECT_EQ(panel.GetSpeciesText(), c.tattoo
                                              ? "Species:\n" + species.m_type + " " + species.m_name
                                              : "Species:\nUnknown");
        if (c.species) {
            EXPECT_EQ(panel.GetSpeciesImage().getColor(), tribe->GetColour());
        }
        EXPECT_EQ(panel.GetBreakdown().Title().getString().toAnsiString(), c.breakdown);
        EXPECT_TRUE(panel.GetIntelligence().m_visible);
        EXPECT_EQ(panel.GetIntelligence().GetValues(), std::vector<std::string>{"raidProb"});
        // The label is the knowledge in whole percent, so 0.25 gives "diplo_25" and no two cases
        // share a name.
        k.Shoot("diplo_" + std::to_string(static_cast<int>(c.k * 100)));
    }
}

TEST(DiploPanel, TheRelationReadsItsStateAndValue)
{
    // The bounds belong to the outer states: exactly 50 is a friend and exactly -50 an enemy,
    // while 49.99 is still neutral.
    for (const auto& [relation, text] : std::vector<std::pair<float, std::string>>{
             {50.f, "Friend (50.00)"}, {-50.f, "Enemy (-50.00)"}, {49.99f, "Neutral (49.99)"}}) {
        SCOPED_TRACE(text);
        DiploKit k;
        const int id = k.Foreign()->GetID();
        // This sets the player's relation to the foreign tribe. The raid chance below depends on
        // the opposite direction.
        k.Tribe().ChangeRelation(id, relation - k.Tribe().GetRelation(id));
        DiploPanel& panel = k.Open();
        EXPECT_EQ(k.Row(panel).GetRelationText().GetValue(), text);
        EXPECT_EQ(k.Row(panel).GetRelationText().GetLabel(), "Relation:");
    }
}

// The raid chance is minus the foreign tribe's relation over 200, held to 0-100 %.
TEST(DiploPanel, TheRaidChanceStaysWithinNoneAndCertain)
{
    // -50 gives 50 / 200 = 25%. 50 would give -25% and is held to 0%, -300 would give 150% and is
    // held to 100%, and -200 reaches 100% exactly.
    for (const auto& [relation, shown] : std::vector<std::pair<float, std::string>>{
             {-50.f, "25%"}, {50.f, "0%"}, {0.f, "0%"}, {-300.f, "100%"}, {-200.f, "100%"}}) {
        SCOPED_TRACE(relation);
        DiploKit k;
        const auto tribe = k.Foreign();
        const int player = k.Tribe().GetID();
        tribe->ChangeRelation(player, relation - tribe->GetRelation(player));
        DiploPanel& panel = k.Open();
        k.ClickRow(panel);
        EXPECT_EQ(Value(panel.GetIntelligence(), "raidProb"), shown);
    }
}

// A modifier shows its weight times the tribe's effect, prefixed by the weight alone; the net
// row sums what the rows show, without a prefix.
TEST(DiploPanel, BreakdownRowsShowWeightTimesEffectAndTheNetSums)
{
    // 0.5 makes the breakdown list the discoveries, 1.0 the relation modifiers.
    for (const float k0 : {0.5f, 1.0f}) {
        SCOPED_TRACE(k0);
        DiploKit k;
        k.SetKnowledge(k0);
        const auto tribe = k.Foreign();
        TribeM& tribes = k.world.Gom().m_tribeM;
        DiploPanel& panel = k.Open();
        k.ClickRow(panel);
        const auto& rows = panel.GetBreakdown().GetItems();
        // rows.back() below needs at least one row.
        ASSERT_FALSE(rows.empty());
        float net = 0;
        std::vector<std::string> keys;
        // The two similarity rows come first and have no record, so their amounts start the sum
        // and their keys start the expected order.
        if (k0 >= 1.f) {
            net = tribe->GetColourSimilarity() + tribe->GetHairSimilarity();
            keys = {"discrimination", "hairDiscrimination"};
        }
        const auto records = k0 >= 1.f ? tribe->GetRelationModifiers() : tribe->GetDiscoveries();
        for (const TribeDiscoverData& record : records) {
            const float shown = record.m_value * tribes.GetDiscoveryEffect(record);
            net += shown;
            keys.push_back(record.m_type);
            const ButtonText* row = panel.GetBreakdown().FindItem(record.m_type).button;
            ASSERT_NE(row, nullptr);
            // std::stof stops at the first character that is not part of the number, so the
            // "%/day" suffix does no harm. The tolerance is half a unit of the second decimal.
            EXPECT_NEAR(std::stof(row->GetValue()), shown, 0.005f);
            EXPECT_EQ(row->GetValue().substr(row->GetValue().size() - 5), "%/day");
            // Only the first three characters are compared, and the expected prefix comes from
            // m_value without the effect, so a negative effect must not change it.
            EXPECT_EQ(row->GetLabel().substr(0, 3), FormatTrend(record.m_value, "").substr(0, 3));
        }
        keys.push_back(k0 >= 1.f ? "netrelation" : "netdiscover");
        // Comparing whole vectors checks the order too, and fails on an extra or missing row.
        EXPECT_EQ(panel.GetBreakdown().GetValues(), keys);
        const ButtonText* netRow = rows.back().button;
        EXPECT_EQ(netRow->GetLabel(), "Net change");
        EXPECT_NEAR(std::stof(netRow->GetValue()), net, 0.005f);
        EXPECT_EQ(netRow->GetTip(), "Net effect of all listed effects");
    }
}

TEST(DiploPanel, TheTabHidesTheListsAndKeepsThePictures)
{
    DiploKit k;
    k.SetKnowledge(1.f);
    DiploPanel& panel = k.Open();
    k.ClickRow(panel);
    // The name is copied before the tab is clicked, to compare with what the panel shows
    // afterwards.
    const std::string species = panel.GetSpeciesPicture();
    k.clicker.MoveTo(PanelWindowKit::Middle(*panel.GetTabs().FindItem(0).button));
    panel.HandleClick(&k.clicker);
    EXPECT_FALSE(panel.GetBreakdown().m_visible);
    EXPECT_FALSE(panel.GetIntelligence().m_visible);
    EXPECT_EQ(panel.GetSpeciesPicture(), species);
    EXPECT_EQ(panel.GetRows().GetItems().size(), k.world.Gom().m_tribeM.GetForeignTribes().size());
    // A gone tribe's id: the alert, and both lists empty.
    k.world.ClearLog();
    // No row leads to this id, so the details are asked for directly. The log was just cleared, so
    // the alert found comes from this call.
    panel.ShowTribeDetails(999);
    EXPECT_NE(k.world.Log().find("ALERT: No foreign tribe with this id"), std::string::npos);
    EXPECT_TRUE(panel.GetBreakdown().GetItems().empty());
    EXPECT_TRUE(panel.GetIntelligence().GetItems().empty());
}

TEST(DiploPanel, OpensOnlyOnceUnlocked)
{
    DiploKit k;
    // The kit's constructor unlocked diplomacy, so it is locked again here. The HUD is called
    // directly because Open() would dereference a panel that is not there.
    k.Tribe().SetDiplomacyUnlocked(false);
    k.Hud().OpenDiploPanel();
    EXPECT_FALSE(k.Hud().IsManagePanelOpen());
}

// The condition rows of a member's status page, from the logic thread's copy of the member.

#include "QueryKit.h"

#include "render/ObjectStatusText.h"

#include <gtest/gtest.h>

using namespace query_test;

namespace {

// The kit is declared first, so its world exists before the list takes its pointers and is
// destroyed after the list and the rows.
struct Conditions {
    QueryKit k;
    ConditionList list;
    QueryRows<std::string> rows;
    Conditions() { list.InitPtrs(k.world.Ptrs()); }
};

} // namespace

TEST(ConditionList, BleedingGoesWhenItStopsAndTheRowsBelowMoveUp)
{
    Conditions c;
    ConditionSnapshot s;
    s.bleeding = 30;
    s.statuses = {ObjectStatus::eWet};
    s.pregnancy = 4;
    c.list.UpdateBleeding(s, c.rows);
    c.list.UpdatePregnancy(s, c.rows);
    c.list.UpdateStatuses(s, c.rows);
    // New rows are added at the end, so their order is that of the three update calls above.
    EXPECT_EQ(Labels(c.rows), (std::vector<std::string>{"Bleeding", "Pregnant", "Wet"}));
    EXPECT_EQ(c.rows.Find("Pregnant")->fill, 44); // 4 of 9, in whole percent
    EXPECT_EQ(c.rows.Find("Wet")->tip, ObjectStatusToTip(ObjectStatus::eWet));

    s.bleeding = 10;
    c.list.UpdateBleeding(s, c.rows);
    // The second update changes the fill of the row that is already there, and the order of the
    // rows stays the same.
    EXPECT_EQ(c.rows.Find("Bleeding")->fill, 10);
    s.bleeding = 0;
    s.statuses.clear(); // a status row stays after the status ends
    c.list.UpdateBleeding(s, c.rows);
    c.list.UpdateStatuses(s, c.rows);
    // Bleeding at 0 takes its row away and the others close up, while Wet remains although the
    // snapshot no longer lists it.
    EXPECT_EQ(Labels(c.rows), (std::vector<std::string>{"Pregnant", "Wet"}));
}

// The bruise row reports the bruise's loss and the cut row the cut's.
TEST(ConditionList, InjuryTipsReportTheirOwnLoss)
{
    Conditions c;
    const auto member = c.k.Member(5, 5);
    // The two losses differ, 30 and 10, so a tip that took the other injury's number would show up
    // below. The herbs belong to the same hand and therefore appear in both tips.
    member->m_body.m_parts[BodyPart::eLeftHand].AddBruise(30);
    member->m_body.m_parts[BodyPart::eLeftHand].AddCut(10);
    member->m_body.m_parts[BodyPart::eLeftHand].AddHerbs(2);
    c.list.UpdateInjuries(ConditionList::Capture(*member), c.rows);
    const auto* bruise = c.rows.Find("Bruised: Left Hand");
    const auto* cut = c.rows.Find("Cut: Left Hand");
    ASSERT_NE(bruise, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(bruise->fill, 30);
    EXPECT_EQ(bruise->tip, "- Bruise reduces appendage \neffectiveness by 30%\n"
                           "+ Duration reduced by herbs\n");
    EXPECT_EQ(cut->tip, "- Cut reduces appendage \neffectiveness by 10%\n"
                        "+ Duration reduced by herbs\n");
}

TEST(ConditionList, SicknessTipsAreWrittenOnceWithTheirSymptoms)
{
    // The second argument is the number of symptoms the text must cover: one is known out of
    // three, so two lines of "Unknown symptom" fill it up. Effects are written with two decimals
    // under their symptom.
    EXPECT_EQ(ConditionList::BuildSymptomText({{"Fever", {{"motorEffect", -0.5f}}}}, 3),
              "Fever\n -0.50 motorEffect\nUnknown symptom\nUnknown symptom\n");
    // A symptom without effects is just its name, and with two known out of two nothing is filled
    // up.
    EXPECT_EQ(ConditionList::BuildSymptomText({{"Fever", {}}, {"Cough", {}}}, 2), "Fever\nCough\n");

    Conditions c;
    ConditionSnapshot s;
    ConditionSnapshot::Sickness flu;
    flu.name = "Flu";
    flu.duration = 100;
    flu.shamanHelped = true;
    flu.symptoms = {{"Fever", {}}};
    s.sicknesses = {flu};
    s.tribeHasShaman = true;
    c.list.UpdateSicknesses(s, c.rows);
    const std::string first = "+ Duration reduced by Shaman\nFever\n";
    EXPECT_EQ(c.rows.Find("Flu")->tip, first);
    s.sicknesses[0].herbs = 3; // herbs taken later do not change the tip
    s.sicknesses[0].duration = 40;
    c.list.UpdateSicknesses(s, c.rows);
    EXPECT_EQ(c.rows.Find("Flu")->tip, first);
    // The fill follows the duration down from 100 to 40, even though the tip stays as first
    // written.
    EXPECT_EQ(c.rows.Find("Flu")->fill, 40);
    // The sickness is still in the snapshot; a duration of 0 alone is enough to take its row away.
    s.sicknesses[0].duration = 0;
    c.list.UpdateSicknesses(s, c.rows);
    EXPECT_EQ(c.rows.Find("Flu"), nullptr);
}

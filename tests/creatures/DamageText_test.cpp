// The damage formula and the hit text the player reads.

#include "creatures/DamageInfo.h"

#include "support/LogLines.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    // Every line, the last one included, ends with a line break.
    EXPECT_TRUE(!text.empty() && text.back() == '\n') << text;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(DamageText, NetDamageTakesAPercentPerDefencePointUpToEighty)
{
    struct Case {
        float attack, defence, net;
    };
    const Case cases[] = {
        {50.f, 80.f, 10.f},  {50.f, 81.f, 10.f},  {50.f, 0.f, 50.f},
        {50.f, 120.f, 10.f}, {-5.f, 10.f, 0.f},   {50.f, 20.f, 40.f},
        {50.f, 79.f, 10.5f}, {50.f, -10.f, 55.f}, // a negative defence adds to the attack
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NetDamage(c.attack, c.defence), c.net) << c.attack << " " << c.defence;

    // The attacker's hurt appendage weakens the attack before the defence takes its share.
    EXPECT_FLOAT_EQ(
        DamageInfo(40.f, 90.f, 0.5f, false, "Deer", 0, 0, BodyPart::eHead).GetNetDamage(), 4.f);
    EXPECT_EQ(DamageInfo::GetNumbersText(9.9f, 20.7f), "Attack: 9\nDefense: 20\nNet Damage: 7\n");
}

TEST(DamageText, HitTextLineByLine)
{
    testing_support::TempWorkDir dir;
    const std::vector<std::string> reduced = {"Reduced by 50% due to ",
                                              "attacker's appendage damage"};
    struct Case {
        float efficiency;
        bool fourLegged;
        int part;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0.5f,
         false,
         2,
         {"Damage to Ana:", "Attack: 15", "Defense: 20", "Net Damage: 12", "",
          "Right Hand: Bruised: 4", "Right Hand: Cut: 8", reduced[0], reduced[1], ""}},
        {0.5f,
         true,
         2,
         {"Damage to Ana:", "Attack: 15", "Defense: 20", "Net Damage: 12", "",
          "Right Front Paw: Bruised: 4", "Right Front Paw: Cut: 8", reduced[0], reduced[1], ""}},
        // A whole appendage reduces nothing and says nothing about it.
        {1.f,
         false,
         5,
         {"Damage to Ana:", "Attack: 30", "Defense: 20", "Net Damage: 24", "",
          "Left Leg: Bruised: 4", "Left Leg: Cut: 8", ""}},
        // Just below whole the line is there, with no decimals to show the difference.
        {0.999f,
         false,
         2,
         {"Damage to Ana:", "Attack: 29", "Defense: 20", "Net Damage: 23", "",
          "Right Hand: Bruised: 4", "Right Hand: Cut: 8", "Reduced by 0% due to ", reduced[1], ""}},
        // A part without a name leaves the lines starting at the separator.
        {1.f,
         false,
         7,
         {"Damage to Ana:", "Attack: 30", "Defense: 20", "Net Damage: 24", "", ": Bruised: 4",
          ": Cut: 8", ""}},
    };
    for (const Case& c : cases) {
        const DamageInfo hit(30.f, 20.f, c.efficiency, c.fourLegged, "Ana", 4, 8,
                             static_cast<BodyPart::Part>(c.part));
        EXPECT_EQ(Lines(hit.GetText()), c.lines) << c.efficiency << " " << c.fourLegged;
    }
    EXPECT_EQ(testing_support::CountLines(dir.ReadFile("log.txt"), "ALERT: Body part not listed"),
              2);
}

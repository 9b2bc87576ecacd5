// The new-game screen's description of the chosen biome, from a biome written for the test.
#include "frontend/NewGamePanel.h"

#include "FrontEndKit.h"

#include <gtest/gtest.h>

using frontend_test::EditData;
using frontend_test::FrontEnd;

namespace {

// Opens the new-game screen on a data file that holds two extra biomes and compares the seven
// detail rows with a table of expected texts. The string is put in place of the opening tag of the
// Default biome and ends with that same tag, so Default's own content still follows it and the XML
// stays well formed.
const char* const kBiomes = R"(<Fixture group="biome">
  <base><description>A test land</description></base>
  <temperature><base>10</base><dayMN>-5/0/8</dayMN></temperature>
  <groundLayer>
    <waterTableHeight>4.9</waterTableHeight>
    <Deep type="layer"><groundType>Clay</groundType></Deep>
    <Top type="layer"><groundType>Soil</groundType></Top>
  </groundLayer>
  <animals><info><type>Deer</type><name>Red</name><amount>3</amount></info></animals>
  <trees><info><type>Tree</type><name>Oak</name></info><info><type>Tree</type><name>Ash</name></info></trees>
  <bushes><info><type>Bush</type><name>A</name></info><info><type>Bush</type><name>B</name></info>
    <info><type>Bush</type><name>C</name></info></bushes>
  <resources><info><type>Rock</type><name>Boulder</name></info></resources>
</Fixture>
<Bare group="biome">
  <temperature><base>3</base></temperature>
  <groundLayer><waterTableHeight>-0.5</waterTableHeight>
    <Only type="layer"><groundType>Sand</groundType></Only></groundLayer>
</Bare>
<Default group="biome">)";

struct Rows : FrontEnd {
    explicit Rows(bool fahrenheit)
        : FrontEnd([](const testing_support::TempWorkDir& dir) {
              EditData(dir, "localmap.xml", "<Default group=\"biome\">", kBiomes);
          })
    {
        Opts().isFirstTime = false;
        Opts().fahrenheit = fahrenheit;
        Choose(IntroMenuState::eNewGame);
        Pass();
    }
    // Clicks the biome and copies the rows out as key and text, so a result outlives the next
    // rebuild of the list. The panel is used unchecked, so the constructor must have opened the
    // screen.
    std::vector<std::pair<std::string, std::string>> Shown(const std::string& biome)
    {
        NewGamePanel& panel = *Intro().GetNewGamePanel();
        Click(panel.GetBiomeList().FindItem(biome).button);
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : panel.GetDetailsList().GetItems()) {
            rows.emplace_back(row.value, row.button->GetValue());
        }
        return rows;
    }
};

using Table = std::vector<std::pair<std::string, std::string>>;

Table Expected(const std::string& description, const std::string& range, const std::string& layers,
               const std::string& animals, const std::string& plants, const std::string& resources,
               const std::string& water)
{
    return {{"BIOMEDESC", description},
            {"BIOMETEMPERATURE", range},
            {"BIOMELAYERS", layers},
            {"ANIMALSTOSPAWN", animals + " species"},
            {"PLANTSTOSPAWN", plants + " species"},
            {"RESOURCESTOSPAWN", resources + " types"},
            {"WATERTABLEHEIGHT", water}};
}

} // namespace

// Fixture's range is the base 10 with the lowest and highest daily value added, 10 - 5 and 10 + 8.
// Its one animal entry counts by its amount of 3, the plants are two trees and three bushes, and
// the water height loses its fraction: 4.9 gives 4, -0.5 gives 0.
TEST(BiomeRows, TheRowsDescribeTheChosenBiome)
{
    Rows celsius(false);
    // The literals are split after the degree sign because a hex escape runs on over hex digits
    // and would swallow the C.
    EXPECT_EQ(celsius.Shown("Fixture"), Expected("A test land",
                                                 "5.0\xB0"
                                                 "C to 18.0\xB0"
                                                 "C",
                                                 "Clay, Soil", "3", "5", "1", "4"));
    // No daily series: the base at both ends.
    EXPECT_EQ(celsius.Shown("Bare"), Expected("",
                                              "3.0\xB0"
                                              "C to 3.0\xB0"
                                              "C",
                                              "Sand", "0", "0", "0", "0"));
    // A rebuild always leaves the seven rows.
    EXPECT_EQ(celsius.Shown("Fixture").size(), 7u);
    // A second click on the chosen biome must replace the rows, not add seven more.
    EXPECT_EQ(celsius.Shown("Fixture").size(), 7u);

    Rows fahrenheit(true);
    // Row 1 is the temperature: 5 x 1.8 + 32 = 41 and 18 x 1.8 + 32 = 64.4.
    EXPECT_EQ(fahrenheit.Shown("Fixture")[1].second, "41.0\xB0"
                                                     "F to 64.4\xB0"
                                                     "F");
}

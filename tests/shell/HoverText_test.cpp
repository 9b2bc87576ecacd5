/*
 * Checks the text that appears when the cursor rests on a cell, for the mouse modes that have one.
 * A headless game from InputKit supplies the map, the HUD and the cursor; the test puts objects on
 * free cells, runs one hover pass and compares the tooltips it added with the exact expected text.
 * Recipe parts are built with the same reader the game uses, while headings, attempt lines and
 * fixed phrases are spelled out. The single test builds up one world step by step, so later checks
 * rely on the objects placed earlier.
 */
#include "InputKit.h"
#include "support/TestPanel.h"

#include "support/HeardCalls.h"

#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <functional>

using input_test::InputKit;
using testing_support::HeardCalls;
using testing_support::OpenTestPanel;

namespace {

// Scans column by column from (10, 2) and returns the first cell that is passable, holds no object
// and is not reserved. The answer changes as objects are placed, so each call finds a new cell
// once the last one is filled. `avoid` rules out one more cell; its default lies off the map and
// excludes nothing. (-1, -1) means that no cell was free.
sf::Vector2i FreeCell(InputKit& k, sf::Vector2i avoid = {-1, -1})
{
    const LocalMap& map = *k.kit.Ptrs().m_localMap;
    for (int c = 10; c < 30; ++c) {
        for (int r = 2; r < 14; ++r) {
            if (map.IsPassable(c, r) && map.m_cells[c][r].GetObjectIDs().empty() &&
                !map.IsCellReserved(c, r) && sf::Vector2i(c, r) != avoid)
                return sf::Vector2i(c, r);
        }
    }
    return sf::Vector2i(-1, -1);
}

boost::shared_ptr<VGO> Create(InputKit& k, const ObjInfo& kind, sf::Vector2i cell)
{
    return k.kit.Ptrs().m_gom->CreateObject(kind, cell.x, cell.y, -1);
}

// The recipe block of the data reader, which the hover texts quote.
std::string Recipe(InputKit& k, const ObjInfo& kind, const std::string& section,
                   const std::string& title)
{
    return BuildRecipeText(k.kit.store->GetSheetForInfo(kind), kind, section, title);
}

// The texts one hover frame shows, with the cursor resting over the cell in the mode.
std::vector<std::string> Hover(InputKit& k, int mode, sf::Vector2f at)
{
    k.SetMode(mode);
    k.MoveTo(at);
    // The HUD's list keeps the tooltips of earlier passes. The count before and after tells how
    // many this pass added, and those are the last ones in the list.
    const long before = k.Hud().GetTooltipCount();
    k.input.UpdateHover();
    const long shown = k.Hud().GetTooltipCount() - before;
    const std::vector<std::string> all = k.Tooltips();
    return std::vector<std::string>(all.end() - shown, all.end());
}

// Aims at the centre of the cell's picture, so the cursor is well clear of the neighbouring cells.
std::vector<std::string> Hover(InputKit& k, int mode, sf::Vector2i cell)
{
    return Hover(k, mode, input_test::CellCentre(cell.x, cell.y));
}

using Texts = std::vector<std::string>;

} // namespace

TEST(HoverText, EachModeDescribesTheCellExactly)
{
    InputKit k;
    const sf::Vector2i meeting = FreeCell(k);
    k.SetMode(9);
    k.Click(meeting.x, meeting.y);
    // The click only queues the request; the tick carries it out and puts the meeting point on the
    // map.
    k.Tick();
    const sf::Vector2i cell = FreeCell(k, meeting);

    // Fire at the meeting point: the controlled kind's requirements.
    const std::string twigs = FormatObjInfoCounts({{ObjInfo("Wood", "Twig"), 2}}, false);
    EXPECT_EQ(Hover(k, 2, meeting), Texts{"===Requires===\nAbility: None\nMaterials:\n" + twigs});
    // A fire place with no controlled kind names the wild fire's needs.
    XMLDoc& buildings = *k.kit.store->m_buildingSheet;
    tinyxml2::XMLElement* main =
        buildings.FirstChildElement()->FirstChildElement("Meeting")->FirstChildElement("Main");
    // The sheets are changed in memory, after the game was set up. Without its "fire" element the
    // controlled kind has no needs to quote, and the text must fall back to the wild fire's.
    main->DeleteChild(main->FirstChildElement("fire"));
    tinyxml2::XMLElement* wild = k.kit.store->m_resourcesSheet->FirstChildElement()
                                     ->FirstChildElement("Fire")
                                     ->FirstChildElement("Wild")
                                     ->FirstChildElement("craft");
    // The added ability makes the two sources tell apart: "None" came from the controlled kind,
    // "Spark" can come only from the wild one. The element is made by the document it goes into,
    // as tinyxml2 requires.
    tinyxml2::XMLElement* ability = k.kit.store->m_resourcesSheet->NewElement("ability");
    ability->SetText("Spark");
    wild->InsertEndChild(ability);
    EXPECT_EQ(Hover(k, 2, meeting), Texts{"===Requires===\nAbility: Spark\nMaterials:\n" + twigs});
    // Fire elsewhere: what would burn, or nothing to burn (word-wrapped).
    EXPECT_EQ(Hover(k, 2, cell), Texts{"Unable to burn"});
    const auto tree = Create(k, ObjInfo("Tree", "Oak"), cell);
    EXPECT_EQ(Hover(k, 2, cell),
              Texts{"===Burn===\n" + FormatObjInfoList({ObjInfo("Tree", "Oak")}, false)});

    const std::string heading = "~" + tree->GetName() + "~\n";
    EXPECT_EQ(Hover(k, 3, cell),
              Texts{heading + Recipe(k, ObjInfo("Tree", "Oak"), "extract", "Extract")});

    // Gather: the attempt lines from the truncated chance, each 0.75 x chance - 5 truncated.
    const sf::Vector2i bushCell = FreeCell(k, cell);
    const auto bush = Create(k, ObjInfo("Bush", "Berry"), bushCell);
    const std::string harvest =
        "~" + bush->GetName() + "~\n" + Recipe(k, ObjInfo("Bush", "Berry"), "gather", "Harvest");
    struct Attempts {
        float chance;
        int amount;
        std::string lines;
    };
    // Worked through: 80.5 is cut to 80, then 0.75 x 80 - 5 = 55, then 0.75 x 55 - 5 = 36.25, cut
    // to 36. The amount limits the number of lines, down to none for 0. From 4.9 the first chance
    // is 4 and the next would be -2, so the list ends after one line although three were allowed.
    for (const Attempts& a :
         {Attempts{80.5f, 3,
                   "\nAttempt 1 = 80% success\nAttempt 2 = 55% success"
                   "\nAttempt 3 = 36% success"},
          Attempts{80.5f, 2, "\nAttempt 1 = 80% success\nAttempt 2 = 55% success"},
          Attempts{4.9f, 3, "\nAttempt 1 = 4% success"}, Attempts{80.5f, 0, ""}}) {
        SCOPED_TRACE(a.chance);
        // The base can be changed here only by adding, so the difference to the current value is
        // added to land on the wanted chance in every round.
        bush->AddGatherBase(a.chance - bush->GetGatherBase());
        k.kit.Tribe().m_tracker.SetGatherAmount(a.amount);
        EXPECT_EQ(Hover(k, 8, bushCell), Texts{harvest + a.lines});
    }

    const sf::Vector2i other = FreeCell(k, bushCell);
    const auto carcass = Create(k, ObjInfo("Carcass", "Deer"), other);
    EXPECT_EQ(Hover(k, 4, other),
              Texts{"~" + carcass->GetName() + "~\n" +
                    Recipe(k, ObjInfo("Carcass", "Deer"), "butcher", "Butcher")});
    EXPECT_EQ(Hover(k, 25, other), Texts{"===Store Objects:===\n" + carcass->GetName() + "\n"});

    const auto trap = Create(k, ObjInfo("Trap", "Snare"), FreeCell(k, other));
    auto& building = dynamic_cast<Building&>(*trap);
    // The same trap gives no text while its image flag is set and offers the reset once it is
    // cleared.
    building.SetImage(true);
    EXPECT_EQ(Hover(k, 26, trap->GetPos()), Texts{});
    building.SetImage(false);
    EXPECT_EQ(Hover(k, 26, trap->GetPos()), Texts{"~" + trap->GetName() + "~\n Reset Trap"});

    // Nothing off the map, over the HUD or in another mode.
    EXPECT_EQ(Hover(k, 3, sf::Vector2f(-300, -300)), Texts{});
    EXPECT_EQ(Hover(k, 1, cell), Texts{});
    // A 10 x 10 rectangle around the very point the cursor rests on, so the HUD covers it.
    k.Hud().m_uiState.m_area.Show(sf::FloatRect(
        input_test::CellCentre(cell.x, cell.y) - sf::Vector2f(5, 5), sf::Vector2f(10, 10)));
    EXPECT_EQ(Hover(k, 3, cell), Texts{});

    // Nor with a management panel or the end-of-game page open; the HUD's own hover pass runs
    // in every frame all the same.
    k.Hud().m_uiState.m_area.Hide();
    // Counting starts here, so the three hover passes below are the ones counted, with or without
    // a text.
    HeardCalls hud(k.Hud().m_calls);
    OpenTestPanel(k.Hud());
    EXPECT_EQ(Hover(k, 3, cell), Texts{});
    k.Hud().CloseManagePanel();
    k.Hud().m_newsPanel.SetWinPageOpen(true);
    EXPECT_EQ(Hover(k, 3, cell), Texts{});
    k.Hud().m_newsPanel.SetWinPageOpen(false);
    // The control: with both closed again the same cell gives its text, so the empty results above
    // came from the panel and the page.
    EXPECT_EQ(Hover(k, 3, cell).size(), 1u);
    EXPECT_EQ(hud.Count("UpdateTooltips"), 3);
}

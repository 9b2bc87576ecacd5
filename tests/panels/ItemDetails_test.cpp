/*
 * Checks the text ManagePanel::ItemDetailsText() builds for an item kind, using a small item sheet
 * written for the test. The kit puts the sheet into the world's store on construction, and Text()
 * then asks for a kind by type and name. The cases compare whole texts, so they fix the order of
 * sections, the line breaks and the recipe block as well as the values.
 */
#include "support/TestWorld.h"

#include "panels/manage/ManagePanel.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::TestWorld;

namespace {

// The recipe block of a kind without a "craft" section.
const std::string kNoRecipe = "===Requires:===\nAbility:\n None\nMaterials:\n None\n"
                              "Base Time:\n 0.0 hours\n";

struct DetailsKit {
    TestWorld world{TestWorld::ObjectsStart()};
    DetailsKit()
    {
        // The value 8 stands on Spear itself, not on Bone or Plain, and Long has no stats at all,
        // so the cases cover inherited and absent values.
        world.UseSheet(world.Store().m_itemSheet, world.Store().m_itemEntries, R"(<items>
          <Chunk type="obj"><category>Piece</category>
            <Flint type="obj"><tipString>Good for making sharp flakes</tipString>
              <stats><value>12.9</value></stats></Flint>
            <Slate type="obj"><stats><value>-3.7</value></stats></Slate>
            <Long type="obj">
              <tipString>Antidisestablishmentarianism forever</tipString></Long>
          </Chunk>
          <Spear type="obj"><category>Weapon</category><stats><value>8</value></stats>
            <Bone type="obj"><tipString>Sharp</tipString>
              <ability><Damage>4.7</Damage><Hunting>-1.5</Hunting></ability></Bone>
            <Plain type="obj"/>
          </Spear></items>)");
    }
    std::string Text(const std::string& type, const std::string& name) const
    {
        return ManagePanel::ItemDetailsText(
            world.Store(), world.Gom().GetCatalogue().GetTypeTable(), ObjInfo(type, name));
    }
};

} // namespace

TEST(ItemDetails, TextsOfPlainItemsAndWeapons)
{
    DetailsKit kit;
    struct Case {
        const char* type;
        const char* name;
        std::string text;
    };
    // Numbers lose their fraction towards zero: 12.9 shows 12, and -3.7 shows -3 where rounding
    // down would give -4. A kind without a value shows 0. The weapon keeps its "Abilities:"
    // heading even with nothing to list.
    for (const Case& c : {
             Case{"Chunk", "Flint",
                  "~Flint Chunk~\nGood for making sharp\nflakes\n\n===Item Details:===\n"
                  "Value: 12\n\n" +
                      kNoRecipe},
             Case{"Chunk", "Slate",
                  "~Slate Chunk~\nNo Description\n\n===Item Details:===\nValue: -3\n\n" +
                      kNoRecipe},
             // A word longer than the width stays whole.
             Case{"Chunk", "Long",
                  "~Long Chunk~\nAntidisestablishmentarianism\nforever\n\n===Item Details:===\n"
                  "Value: 0\n\n" +
                      kNoRecipe},
             Case{"Spear", "Bone",
                  "~Bone Spear~\nSharp\n\n===Item Details:===\nAbilities:\n Damage: 4\n"
                  " Hunting: -1\nValue: 8\n\n" +
                      kNoRecipe},
             Case{"Spear", "Plain",
                  "~Plain Spear~\nNo Description\n\n===Item Details:===\nAbilities:\nValue: 8\n\n" +
                      kNoRecipe},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kit.Text(c.type, c.name), c.text);
    }
}

TEST(ItemDetails, AKindOfAnyNameShowsItsTypeAlone)
{
    DetailsKit kit;
    const std::string text = kit.Text("Chunk", "");
    // Only the title line is compared, cut at the first line break.
    EXPECT_EQ(text.substr(0, text.find('\n')), "~Chunk~");
}

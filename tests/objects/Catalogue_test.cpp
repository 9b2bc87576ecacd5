/*
 * These tests check how the object catalogue sorts sheet entries into lists and answers queries by
 * category and body part. Most build a catalogue straight from the small kit store, while the last
 * goes through the object manager of a test world. Both routes depend on the same order: fill the
 * sheets, build, then query, since a changed sheet shows only after another build. The manager's
 * starting item lists are separate from the catalogue and are not refreshed by a rebuild.
 */
#include "CatalogueKit.h"
#include "objects/manager/GOM.h"
#include "objects/manager/ObjectCatalogue.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using objects_test::CatalogueKit;

namespace {

// Keeps the order of the infos, so comparing the result checks the sequence as well as the
// contents.
std::vector<std::string> Descs(const std::vector<ObjInfo>& infos)
{
    std::vector<std::string> out;
    for (const ObjInfo& info : infos)
        out.push_back(info.m_type + "/" + info.m_name);
    return out;
}

} // namespace

TEST(Catalogue, ListsItemsFirstAndRemainsLast)
{
    CatalogueKit kit;
    ObjectCatalogue catalogue;
    catalogue.Build(*kit.store);
    EXPECT_EQ(Descs(catalogue.GetAllInfos()),
              (std::vector<std::string>{"Spear/Wooden", "Tunic/Hide", "Hat/Fur", "Cloak/Plain",
                                        "Wood/Twig", "Wood/Log", "Rock/Granite", "Deer/Red",
                                        "Hut/Small", "Tree/Oak", "Bones/Old"}));
    // Building again follows the current sheets rather than adding to the old lists.
    CatalogueKit::Load(kit.store->m_remainsSheet, kit.store->m_remainsEntries, "<remains/>");
    catalogue.Build(*kit.store);
    // Eleven entries less the one of the emptied remains sheet make ten; lists that were added to
    // would hold 21.
    EXPECT_EQ(catalogue.GetAllInfos().size(), 10u);
}

TEST(Catalogue, CategoryQueriesFollowTheSheets)
{
    CatalogueKit kit;
    ObjectCatalogue catalogue;
    catalogue.Build(*kit.store);
    EXPECT_EQ(Descs(catalogue.GetWeaponInfos()), std::vector<std::string>{"Spear/Wooden"});
    EXPECT_EQ(Descs(catalogue.GetWeaponInfos()),
              Descs(catalogue.GetInfosOfCategory(ObjType::eWeapon)));
    EXPECT_EQ(Descs(catalogue.GetInfosOfCategory(ObjType::eWood)),
              (std::vector<std::string>{"Wood/Twig", "Wood/Log"}));
    // The category is written on the Tree element, yet it is found for the named entry Oak below
    // it.
    EXPECT_EQ(catalogue.GetCategory(ObjInfo("Tree", "Oak")), ObjType::ePlant);
    EXPECT_TRUE(catalogue.GetInfosOfCategory(ObjType::eTrap).empty());
}

TEST(Catalogue, ClothingWithoutBodyPartIsWornOnTheTorso)
{
    CatalogueKit kit;
    ObjectCatalogue catalogue;
    catalogue.Build(*kit.store);
    // The cloak names no body part and falls back to the torso, after the tunic as in the sheet.
    EXPECT_EQ(Descs(catalogue.GetWearablesForBodyPart(BodyPart::eTorso)),
              (std::vector<std::string>{"Tunic/Hide", "Cloak/Plain"}));
    // The fur hat has no body part of its own and takes the one given for its type.
    EXPECT_EQ(Descs(catalogue.GetWearablesForBodyPart(BodyPart::eHead)),
              std::vector<std::string>{"Hat/Fur"});
    EXPECT_TRUE(catalogue.GetWearablesForBodyPart(BodyPart::eLeftLeg).empty());
    EXPECT_NE(kit.Log().find("ALERT: Body part not covered"), std::string::npos);
}

TEST(Catalogue, BodyPartNamesAreTwoLeggedAndExact)
{
    struct Case {
        const char* name;
        BodyPart::Part part;
        bool alert;
    };
    const Case cases[] = {
        {"Head", BodyPart::eHead, false},
        {"Torso", BodyPart::eTorso, false},
        {"Right Leg", BodyPart::eRightLeg, false},
        {"Right Hand", BodyPart::eRightHand, false},
        {"Left Leg", BodyPart::eLeftLeg, false},
        {"Left Hand", BodyPart::eLeftHand, false},
        {"Right Front Paw", BodyPart::eTorso, true},
        {"head", BodyPart::eTorso, true},
        {"", BodyPart::eTorso, true},
    };
    // A fresh working folder for every name gives it an empty log, so an alert found there belongs
    // to this name alone.
    for (const Case& c : cases) {
        testing_support::TempWorkDir dir;
        EXPECT_EQ(BodyPart::PartFromName(c.name), c.part) << c.name;
        EXPECT_EQ(dir.ReadFile("log.txt").find("ALERT: Body part not covered") != std::string::npos,
                  c.alert)
            << c.name;
    }
}

TEST(Catalogue, ManagerBuildsItAndKeepsTheStartingItemLists)
{
    testing_support::TestWorld world;
    XMLStore& store = world.Store();
    // The world was set up with its own sheets, so the manager has to build its catalogue again
    // after the swap.
    CatalogueKit::Fill(store);
    GOM& gom = world.Gom();
    gom.BuildCatalogue();
    EXPECT_EQ(gom.GetAllInfos().size(), 11u);
    EXPECT_EQ(Descs(gom.GetWeaponInfos()), Descs(gom.GetInfosOfCategory(ObjType::eWeapon)));
    EXPECT_EQ(Descs(gom.GetWearablesForBodyPart(BodyPart::eHead)),
              std::vector<std::string>{"Hat/Fur"});

    TribeData settings;
    gom.InitTribes(settings);
    // Six is the number of item entries alone; the other five sheets add nothing to this list.
    EXPECT_EQ(gom.m_itemInfos.size(), 6u);
    ASSERT_EQ(gom.m_weaponInfos.size(), 1u);
    EXPECT_EQ(gom.m_weaponInfos.front(), ObjInfo("Spear", "Wooden"));
    OpenStockpile pile;
    pile.InitFilter(gom);
    // One entry more than the six items, so the filter is not simply a copy of the item list.
    EXPECT_EQ(pile.m_filter.size(), 7u);

    // A later game start follows the sheets of the day; the item lists stay those of the start.
    CatalogueKit::Load(store.m_itemSheet, store.m_itemEntries, "<items/>");
    gom.BuildCatalogue();
    // The emptied item sheet takes six of the eleven entries away, which leaves five, while the
    // manager's own list below still holds its six.
    EXPECT_EQ(gom.GetAllInfos().size(), 5u);
    EXPECT_EQ(gom.m_itemInfos.size(), 6u);
}

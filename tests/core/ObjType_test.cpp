/*
 * Checks the table that maps category texts to type values and back, the predicates that sort
 * types into families, and the lookup of an object's type from XML sheets. A sheet lookup first
 * finds the entry, then turns its category text into a type, so a failure at either step gives the
 * undefined type but a different log line. The tests that read the log create the temporary
 * directory before the table, and compare the whole log to catch extra lines as well as missing
 * ones.
 */
#include "core/ObjType.h"
#include "core/XMLStore.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace ObjType;

namespace {

// Returns a value, so it cannot use the ASSERT macros, which need a void function. A failed parse
// is reported and the document is returned all the same.
std::unique_ptr<tinyxml2::XMLDocument> Parse(const char* xml)
{
    auto doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    EXPECT_EQ(doc->Parse(xml), tinyxml2::XML_SUCCESS);
    return doc;
}

// The position of a text is the numeric value of its type, from Area at 1 to Wood at 25. The order
// is therefore not alphabetical: Clothing stands at 24. Inserting a text in the middle shifts all
// the later ones.
const std::vector<std::string> TEXTS = {
    "",      "Area",    "Bag",    "Bed",        "Burial",  "Carcass",  "Edible",
    "Fire",  "Home",    "Homo",   "Human",      "Mammal",  "Meeting",  "Path",
    "Piece", "Pit",     "Plant",  "Projectile", "RawFood", "Resource", "Structure",
    "Trap",  "Trinket", "Weapon", "Clothing",   "Wood"};

} // namespace

TEST(ObjType, CategoryTextsRoundTrip)
{
    testing_support::TempWorkDir dir;
    ObjTypeTable table;
    for (int value = 1; value <= 25; ++value) {
        EXPECT_EQ(table.CategoryToEnum(TEXTS[value]), value) << TEXTS[value];
        EXPECT_EQ(table.TypeToString(static_cast<Type>(value)), TEXTS[value]);
    }
    // The loop compares plain numbers only; these two lines tie the texts to the named
    // enumerators.
    EXPECT_EQ(table.CategoryToEnum("Wood"), eWood);
    EXPECT_EQ(table.TypeToString(eFire), "Fire");
    EXPECT_EQ(table.TypeToString(eUndefined), "could not get objType string");
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(ObjType, UnknownTextsAlertEveryTimeAndAreNotLearnt)
{
    testing_support::TempWorkDir dir;
    ObjTypeTable table;
    // Lookup is case-sensitive, and the repeated call shows that a failure is reported again
    // rather than remembered.
    EXPECT_EQ(table.CategoryToEnum("wood"), eUndefined);
    EXPECT_EQ(table.CategoryToEnum("wood"), eUndefined);
    EXPECT_EQ(table.CategoryToEnum(""), eUndefined);
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nALERT: Could not find obj category for string: wood"
                                       "\nALERT: Could not find obj category for string: wood"
                                       "\nALERT: Could not find obj category for string: ");
    // A failed lookup must not add its text to the table, as indexing a map with a missing key
    // would.
    EXPECT_EQ(table.GetAllTypes().size(), 25u);
    EXPECT_EQ(table.TypeToString(eUndefined), "could not get objType string");
}

TEST(ObjType, AllAndCarriableTypesInTextOrder)
{
    ObjTypeTable table;
    // Sorted by text, not by value: Clothing, value 24, comes between Carcass and Edible.
    EXPECT_EQ(
        table.GetAllTypes(),
        (std::vector<Type>{eArea,  eBag,     eBed,    eBurial,     eCarcass, eClothing, eEdible,
                           eFire,  eHome,    eHomo,   eHuman,      eMammal,  eMeeting,  ePath,
                           ePiece, ePit,     ePlant,  eProjectile, eRawFood, eResource, eStructure,
                           eTrap,  eTrinket, eWeapon, eWood}));
    EXPECT_EQ(table.GetCarriableTypes(),
              (std::vector<Type>{eBag, eCarcass, eClothing, eEdible, ePiece, eProjectile, eRawFood,
                                 eTrinket, eWeapon, eWood}));
}

TEST(ObjType, PredicatesMatrix)
{
    // The sets build on each other: 9 item types, then Carcass makes 10 carriable ones, then Plant
    // and Resource make 12 gatherable ones. A type added to the first set is thereby expected in
    // all three.
    const std::set<Type> items = {eBag,     eEdible, ePiece,    eProjectile, eRawFood,
                                  eTrinket, eWeapon, eClothing, eWood};
    std::set<Type> carriable = items;
    carriable.insert(eCarcass);
    std::set<Type> gatherable = carriable;
    gatherable.insert({ePlant, eResource});

    struct Predicate {
        const char* name;
        bool (*test)(Type);
        std::set<Type> holds;
    };
    const Predicate predicates[] = {
        {"IsAnimalType", IsAnimalType, {eHomo, eHuman, eMammal}},
        {"IsHomoType", IsHomoType, {eHomo, eHuman}},
        {"IsEdibleType", IsEdibleType, {eEdible}},
        {"IsItemType", IsItemType, items},
        {"IsCarriableType", IsCarriableType, carriable},
        {"IsMaterialType", IsMaterialType, {ePiece, eWood}},
        {"IsHomeType", IsHomeType, {eHome, ePit}},
        {"IsStructureType",
         IsStructureType,
         {eArea, eBed, eBurial, eHome, eMeeting, ePath, ePit, eStructure, eTrap}},
        {"IsPlantType", IsPlantType, {ePlant}},
        {"IsGatherableType", IsGatherableType, gatherable},
    };
    for (const Predicate& p : predicates) {
        // Starts at 0, which none of the sets holds, so every predicate must reject it. Comparing
        // for equality catches a type wrongly accepted as well as one wrongly refused.
        for (int value = 0; value <= 25; ++value) {
            const Type type = static_cast<Type>(value);
            EXPECT_EQ(p.test(type), p.holds.count(type) == 1) << p.name << " " << TEXTS[value];
        }
    }
}

TEST(ObjType, EntriesTakeTheGroupCategoryAndTheFirstSheetWins)
{
    testing_support::TempWorkDir dir;
    // Red has no category and takes Mammal from its group, while Odd overrides the group with its
    // own. Shared/Both appears in both sheets with different categories, to show which sheet wins.
    auto animals = Parse(R"(<animals>
        <Deer type="obj"><category>Mammal</category><Red type="obj"/>
          <Odd type="obj"><category>Human</category></Odd></Deer>
        <Shared type="obj"><category>Homo</category><Both type="obj"/></Shared>
      </animals>)");
    auto buildings = Parse(R"(<buildings>
        <Shared type="obj"><category>Home</category><Both type="obj"/></Shared>
        <Hut type="obj"><Bare type="obj"/><Typo type="obj"><category>home</category></Typo></Hut>
      </buildings>)");

    ObjTypeTable table;
    // The order of these two calls matters: with animals first, Shared/Both resolves to Homo; the
    // other way round, Home would be expected.
    table.AddSheet(animals.get(), ListSheetEntries(animals.get()));
    table.AddSheet(buildings.get(), ListSheetEntries(buildings.get()));
    // Adding the sheets logs nothing, although Hut holds an entry without a category and one with
    // an unknown category. Such entries are reported only when looked up.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    EXPECT_EQ(table.InfoToEnum(ObjInfo("Deer", "Red")), eMammal);
    EXPECT_EQ(table.InfoToEnum(ObjInfo("Deer", "Odd")), eHuman);
    EXPECT_EQ(table.InfoToEnum(ObjInfo("Shared", "Both")), eHomo);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    // Bare and Typo are found, but their category texts are unknown, so the category alert is
    // logged. The two Deer lookups match no entry and log the error with the object's description
    // instead; a group name alone does not count as an entry.
    EXPECT_EQ(table.InfoToEnum(ObjInfo("Hut", "Bare")), eUndefined);
    EXPECT_EQ(table.InfoToEnum(ObjInfo("Hut", "Typo")), eUndefined);
    EXPECT_EQ(table.InfoToEnum(ObjInfo("Deer", "")), eUndefined);
    EXPECT_EQ(table.InfoToEnum(ObjInfo("Deer", "Roe")), eUndefined);
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nALERT: Could not find obj category for string: "
                                       "\nALERT: Could not find obj category for string: home"
                                       "\nERROR: InfoToEnum returning undefined: Deer"
                                       "\nERROR: InfoToEnum returning undefined: Roe Deer");
}

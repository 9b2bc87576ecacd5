// The object sheets as shipped: every name they give the sprite, gathering and clothing code
// must exist, in the data or among the generated art and sound.

#include "core/ObjType.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "render/ObjectStatusText.h"
#include "shell/ArtManager.h"
#include "support/AssetManifest.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::ManifestNames;

// Every entry of the six sheets with its sheet.
std::vector<std::pair<const XMLDoc*, ObjInfo>> SheetEntries(const XMLStore& store)
{
    std::vector<std::pair<const XMLDoc*, ObjInfo>> entries;
    // The pairs carry the store's own sheet pointers, so a caller keeps its XMLStore alive for as
    // long as it uses the list.
    for (const XMLDoc* sheet : {store.m_animalSheet, store.m_buildingSheet, store.m_floraSheet,
                                store.m_itemSheet, store.m_remainsSheet, store.m_resourcesSheet}) {
        for (const ObjInfo& entry : ListSheetEntries(sheet))
            entries.emplace_back(sheet, entry);
    }
    return entries;
}

// The sprite rectangles of a generated sheet, sized on its image.
ArtManager::SpriteRects Sprites(const std::string& sheet)
{
    // The art is read from the runtime directory itself, because the fixture links only "data"
    // into the working directory.
    const std::string base = std::string(DOZ_RUNTIME_DIR) + "/art/" + sheet;
    sf::Image image;
    // SFML tells an image's format from its content, so the .dat extension does not hinder
    // loading.
    EXPECT_TRUE(image.loadFromFile(base + ".dat")) << base;
    return ArtManager::ParseSpriteCss(base + ".css", image, 16);
}

// The names of every tool attribute: the "ability" children of the weapons' entries and groups.
std::set<std::string> ToolAbilities(const XMLStore& store, const std::vector<ObjInfo>& kinds)
{
    std::set<std::string> names;
    // Accepts a null owner and an owner without an "ability" child; both leave the set as it was.
    // This lets the caller pass the result of an element search unchecked.
    const auto add = [&names](const tinyxml2::XMLElement* owner) {
        const auto* ability = owner != nullptr ? owner->FirstChildElement("ability") : nullptr;
        for (const auto* a = ability != nullptr ? ability->FirstChildElement() : nullptr;
             a != nullptr; a = a->NextSiblingElement())
            names.insert(a->Name());
    };
    for (const ObjInfo& kind : kinds) {
        const XMLDoc* sheet = store.GetSheetForInfo(kind);
        if (ReadCCCString(sheet, kind.m_type, kind.m_name, "category") != "Weapon")
            continue;
        // The group is used without a null check, which relies on every kind having been listed
        // from this same sheet. A group is added again for each of its weapons; the set absorbs
        // the repeats.
        const auto* group = sheet->RootElement()->FirstChildElement(kind.m_type.c_str());
        add(group);
        add(group->FirstChildElement(kind.m_name.c_str()));
    }
    return names;
}

// The keys of a work recipe (the section of a kind, or of a ground under resources' "Ground"),
// checked against what the making accepts.
void CheckRecipe(const XMLDoc* sheet, const ObjInfo& kind, const std::string& section,
                 const std::set<std::string>& abilities, const std::set<std::string>& assets)
{
    const std::string where = kind.GetDesc() + " " + section;
    // An empty text stands for a key with nothing to check. Each test below is skipped in that
    // case, so a kind without this section passes, and callers can try every section on every
    // kind.
    const auto text = [&](const char* key) {
        return ReadCCCCString(sheet, kind.m_type, kind.m_name, section, key);
    };
    // The text is looked at before the number, so that a recipe with no time is not judged by
    // whatever number the reader gives for a missing value. Both limits, 1 and 100000, are
    // allowed.
    if (!text("time").empty()) {
        const float time = ReadCCCCFloat(sheet, kind.m_type, kind.m_name, section, "time");
        EXPECT_TRUE(time >= 1.f && time <= 100000.f) << where << " time " << time;
    }
    const std::string ability = text("ability");
    // A recipe without an ability needs no tool. Any other name must be one that some weapon
    // offers, otherwise no tool could satisfy it.
    EXPECT_TRUE(ability.empty() || abilities.count(ability)) << where << " needs " << ability;
    if (!text("failChance").empty()) {
        const float chance = ReadCCCCFloat(sheet, kind.m_type, kind.m_name, section, "failChance");
        EXPECT_TRUE(chance >= 0.f && chance <= 120000.f) << where << " fails " << chance;
    }
    if (!text("progress").empty()) {
        // Manifest names are the sheet or folder, a blank and the item's name, so a bar must be on
        // the terrain sheet and a sound among the effects.
        EXPECT_TRUE(assets.count("terrain " + text("progress"))) << where << " bar";
    }
    if (!text("sound").empty()) {
        EXPECT_TRUE(assets.count("effects " + text("sound"))) << where << " sound";
    }
}

class ObjectSheets : public testing::Test {
protected:
    ObjectSheets() { dir.LinkRuntime("data"); }

    testing_support::TempWorkDir dir;
};

} // namespace

TEST_F(ObjectSheets, NamesOfFramesSoundsMaterialsAndBodyPartsExist)
{
    XMLStore store;
    const std::set<std::string> assets = ManifestNames();
    std::vector<ObjInfo> kinds;
    // All six lists are joined before any check, because a reference may cross sheets: an oak of
    // the flora sheet gathers Wood/Twig, which is an entry of the item sheet.
    for (const auto* entries :
         {&store.m_itemEntries, &store.m_resourcesEntries, &store.m_animalEntries,
          &store.m_buildingEntries, &store.m_floraEntries, &store.m_remainsEntries})
        kinds.insert(kinds.end(), entries->begin(), entries->end());
    const std::vector<std::string> partNames = {"Head",       "Torso",    "Right Leg",
                                                "Right Hand", "Left Leg", "Left Hand"};

    for (const ObjInfo& kind : kinds) {
        const XMLDoc* sheet = store.GetSheetForInfo(kind);
        const std::string where = kind.GetDesc();
        // The amount is not looked at here; only the named material has to be an existing kind.
        for (const auto& [material, amount] :
             ReadObjInfoList(sheet, kind.m_type, kind.m_name, "gather", "material"))
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), material), kinds.end())
                << where << " gathers " << material.GetDesc();
        // What a fire leaves behind, and the fire a meeting place keeps.
        for (const auto& [section, key] :
             {std::pair<const char*, const char*>{"burn", "material"}, {"fire", "controlled"}})
            for (const auto& [named, amount] :
                 ReadObjInfoList(sheet, kind.m_type, kind.m_name, section, key))
                EXPECT_NE(std::find(kinds.begin(), kinds.end(), named), kinds.end())
                    << where << " " << section << " names " << named.GetDesc();
        const std::string inactive =
            ReadCCCCString(sheet, kind.m_type, kind.m_name, "image", "inactive");
        if (!inactive.empty()) {
            EXPECT_TRUE(assets.count("terrain " + inactive)) << where << " inactive " << inactive;
            EXPECT_TRUE(assets.count("objects " + inactive)) << where << " inactive " << inactive;
        }

        // Only kinds that state a body part, themselves or through their group, are checked.
        // Without this condition everything that is not worn would fail, since an empty part is
        // not in the list. The names are compared whole, blanks included: "Left Leg" matches,
        // "LeftLeg" does not.
        if (HasCCC(sheet, kind.m_type, kind.m_name, "bodyPart") ||
            HasCC(sheet, kind.m_type, "bodyPart")) {
            const std::string part = ReadCCCString(sheet, kind.m_type, kind.m_name, "bodyPart");
            EXPECT_NE(std::find(partNames.begin(), partNames.end(), part), partNames.end())
                << where << " is worn on " << part;
        }

        std::vector<std::string> frames;
        ReadAnimateImages(sheet, kind, frames);
        for (const std::string& frame : frames) {
            // An empty frame names no picture, so there is nothing to look up.
            if (frame.empty())
                continue;
            // The sprite checks its frames against the terrain sheet; quads draw them from the
            // objects sheet.
            EXPECT_TRUE(assets.count("terrain " + frame)) << where << " frame " << frame;
            EXPECT_TRUE(assets.count("objects " + frame)) << where << " frame " << frame;
        }

        const int death =
            static_cast<int>(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "animate", "death"));
        // Only the death kinds 0, 1 and 2 are accepted. Among the values pinned further down, oaks
        // and animals have 1, while fires and berry bushes have 2.
        EXPECT_TRUE(death >= 0 && death <= 2) << where << " dies with " << death;

        const std::string ambient =
            ReadCCCCString(sheet, kind.m_type, kind.m_name, "sound", "ambient");
        if (!ambient.empty()) {
            EXPECT_TRUE(assets.count("effects " + ambient)) << where << " sounds " << ambient;
        }
        // The call is a direct child of the entry, so it is read with one key fewer than the
        // ambient sound, which sits inside a "sound" section.
        const std::string call = ReadCCCString(sheet, kind.m_type, kind.m_name, "animalSound");
        if (!call.empty()) {
            EXPECT_TRUE(assets.count("effects " + call)) << where << " calls " << call;
        }
    }
    // The value readers report bad text in the log, so an empty log also catches a malformed
    // number whose fallback happens to lie within the accepted range.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

// Every work recipe: a time the making takes as it is, a tool attribute that exists, a fail
// chance within the draw, and a bar and a sound that exist; the grounds' digs and the catch too.
TEST_F(ObjectSheets, WorkRecipesNameWhatExists)
{
    XMLStore store;
    const std::set<std::string> assets = ManifestNames();
    std::vector<ObjInfo> kinds;
    for (const auto& entry : SheetEntries(store))
        kinds.push_back(entry.second);
    // The abilities of all kinds are collected before any recipe is checked, because the tool that
    // a recipe needs may be listed after the recipe, or on another sheet.
    const std::set<std::string> abilities = ToolAbilities(store, kinds);
    // Two known names show that the collecting worked at all. If the weapon filter matched
    // nothing, this line would say so directly, ahead of the recipe failures that follow from it.
    EXPECT_TRUE(abilities.count("Chopping") && abilities.count("Cutting"));
    for (const ObjInfo& kind : kinds) {
        for (const char* section : {"extract", "gather", "butcher", "cook", "craft"})
            CheckRecipe(store.GetSheetForInfo(kind), kind, section, abilities, assets);
    }
    const auto* grounds = store.m_resourcesSheet->RootElement()->FirstChildElement("Ground");
    // The loop below starts from this element, so the test has to stop here when it is null; an
    // EXPECT would carry on and use the null pointer.
    ASSERT_NE(grounds, nullptr);
    ASSERT_NE(grounds->FirstChildElement("Fishing"), nullptr);
    // Every child of "Ground" is taken as a kind of ground and its "extract" section checked,
    // "Fishing" among them.
    for (const auto* g = grounds->FirstChildElement(); g != nullptr; g = g->NextSiblingElement())
        CheckRecipe(store.m_resourcesSheet, ObjInfo("Ground", g->Name()), "extract", abilities,
                    assets);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(ObjectSheets, FiresAnimateAndCrackleAndThingsFallOrSink)
{
    XMLStore store;
    for (const char* name : {"Camp", "Wild"}) {
        std::vector<std::string> frames;
        ReadAnimateImages(store.m_resourcesSheet, ObjInfo("Fire", name), frames);
        // The frame count is exact, so adding or dropping a flame picture for either fire means
        // changing this number too.
        EXPECT_EQ(frames.size(), 4u) << name;
        EXPECT_EQ(ReadCCCCString(store.m_resourcesSheet, "Fire", name, "sound", "ambient"),
                  "fireburning");
        EXPECT_EQ(ReadCCCCFloat(store.m_resourcesSheet, "Fire", name, "animate", "death"), 2.f);
    }
    EXPECT_EQ(ReadCCCCFloat(store.m_floraSheet, "Tree", "Oak", "animate", "death"), 1.f);
    EXPECT_EQ(ReadCCCCFloat(store.m_floraSheet, "Bush", "Berry", "animate", "death"), 2.f);
    for (const ObjInfo& animal : store.m_animalEntries)
        EXPECT_EQ(
            ReadCCCCFloat(store.m_animalSheet, animal.m_type, animal.m_name, "animate", "death"),
            1.f)
            << animal.GetDesc();
    const std::vector<ObjInfoCount> twigs =
        ReadObjInfoList(store.m_floraSheet, "Tree", "Oak", "gather", "material");
    // The whole list is compared: a second material, or an amount other than 2, fails just as a
    // missing twig does.
    EXPECT_EQ(twigs, (std::vector<ObjInfoCount>{{ObjInfo("Wood", "Twig"), 2}}));
}

TEST_F(ObjectSheets, CategoriesFlammabilityAndDurability)
{
    XMLStore store;
    // The table has to be filled from all six sheets before the first lookup, as the loop asks it
    // about entries of every sheet.
    ObjTypeTable table;
    table.AddSheet(store.m_animalSheet, store.m_animalEntries);
    table.AddSheet(store.m_buildingSheet, store.m_buildingEntries);
    table.AddSheet(store.m_floraSheet, store.m_floraEntries);
    table.AddSheet(store.m_itemSheet, store.m_itemEntries);
    table.AddSheet(store.m_remainsSheet, store.m_remainsEntries);
    table.AddSheet(store.m_resourcesSheet, store.m_resourcesEntries);
    for (const auto& [sheet, entry] : SheetEntries(store)) {
        const ObjType::Type category = table.InfoToEnum(entry);
        // Each entry must resolve to a known category; an undefined one would also slip past the
        // fire and animal condition below.
        EXPECT_NE(category, ObjType::eUndefined) << entry.GetDesc();
        // A fire must never burn itself; creatures handle burning themselves.
        if (category == ObjType::eFire || IsAnimalType(category)) {
            // Presence is checked apart from the value, on the group or on the entry, because a
            // reading of 0 alone would not show that the sheet really states it.
            EXPECT_TRUE(HasCCC(sheet, entry.m_type, "stats", "flammable") ||
                        HasCCCC(sheet, entry.m_type, entry.m_name, "stats", "flammable"))
                << entry.GetDesc();
            EXPECT_EQ(ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", "flammable"), 0.f)
                << entry.GetDesc();
        }
        EXPECT_FALSE(HasCCCC(sheet, entry.m_type, entry.m_name, "stats", "durability") ||
                     HasCCC(sheet, entry.m_type, "stats", "durability"))
            << entry.GetDesc() << ": durability is left to its default of 100";
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(ObjectSheets, KindsTheCodeNames)
{
    XMLStore store;
    // Each kind is paired with the sheet it is expected on. The pointers are compared, so moving
    // an entry to another sheet fails here even though its name still exists.
    const std::pair<const XMLDoc*, ObjInfo> kinds[] = {
        {store.m_animalSheet, ObjInfo("Homo", "Human")},
        {store.m_animalSheet, ObjInfo("Deer", "WhiteTailed")},
        {store.m_resourcesSheet, ObjInfo("Fire", "Wild")},
        {store.m_resourcesSheet, ObjInfo("Fire", "Camp")},
        {store.m_buildingSheet, ObjInfo("Meeting", "Main")},
        {store.m_buildingSheet, ObjInfo("Area", "Work")},
        {store.m_remainsSheet, ObjInfo("Carcass", "Animal")},
        {store.m_itemSheet, ObjInfo("Wood", "Twig")},
        {store.m_itemSheet, ObjInfo("Chunk", "Flint")},
        {store.m_itemSheet, ObjInfo("Knife", "Stone")},
        {store.m_itemSheet, ObjInfo("Weapon", "Spear")},
        {store.m_itemSheet, ObjInfo("Weapon", "Axe")},
        {store.m_itemSheet, ObjInfo("Bag", "Waterskin")},
        {store.m_itemSheet, ObjInfo("Projectile", "Arrow")},
    };
    for (const auto& [sheet, kind] : kinds)
        EXPECT_EQ(store.GetSheetForInfo(kind), sheet) << kind.GetDesc();
    EXPECT_EQ(ReadCCCString(store.m_animalSheet, "Homo", "Human", "category"), "Human");
    // Without a capacity the waterskin would never be filled.
    EXPECT_GT(ReadCCCCFloat(store.m_itemSheet, "Bag", "Waterskin", "stats", "maxAqua"), 0.f);

    // The groups the code searches by type.
    const std::pair<const XMLDoc*, const char*> groups[] = {
        {store.m_buildingSheet, "Altar"}, {store.m_buildingSheet, "Hut"},
        {store.m_buildingSheet, "Bed"},   {store.m_floraSheet, "Tree"},
        {store.m_floraSheet, "Bush"},     {store.m_remainsSheet, "Carcass"},
    };
    for (const auto& [sheet, group] : groups) {
        const std::list<ObjInfo> entries = ListSheetEntries(sheet);
        // The binding is copied into the lambda under its own name because structured bindings
        // cannot be captured directly before C++20. One entry of the group is enough to pass.
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [group = group](const ObjInfo& e) {
            return e.m_type == group;
        })) << group;
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(ObjectSheets, GrazersGrazeAndEveryHominidFitsAHut)
{
    XMLStore store;
    const XMLDoc* animals = store.m_animalSheet;
    // The flag is read with the group and no entry name, so it is the group's own value that
    // counts here. Deer, boars and rabbits must read 1; wolves, bears and Homo must read 0.
    for (const char* group : {"Deer", "Boar", "Rabbit", "Wolf", "Bear", "Homo"}) {
        const bool grazes = std::string(group) == "Deer" || std::string(group) == "Boar" ||
                            std::string(group) == "Rabbit";
        EXPECT_EQ(ReadCCCFloat(animals, group, "stats", "herbivore"), grazes ? 1.f : 0.f) << group;
    }
    const float room = ReadCCCCFloat(store.m_buildingSheet, "Hut", "Grass", "stats", "maxVolume");
    for (const ObjInfo& entry : ListSheetEntries(animals)) {
        if (entry.m_type != "Homo")
            continue;
        const float volume = ReadCCCCFloat(animals, "Homo", entry.m_name, "stats", "volume");
        // A volume of 0 would fit into any hut, so it is ruled out first; only then does the
        // comparison with the hut's room mean something. A volume equal to the room still fits.
        EXPECT_GT(volume, 0.f) << entry.m_name;
        EXPECT_LE(volume, room) << entry.m_name;
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(ObjectSheets, EveryDefaultImageIsOnBothSheets)
{
    XMLStore store;
    const ArtManager::SpriteRects objects = Sprites("objects");
    const ArtManager::SpriteRects terrain = Sprites("terrain");
    for (const char* name : {"Error", "Empty"}) {
        EXPECT_TRUE(objects.count(name)) << name;
        EXPECT_TRUE(terrain.count(name)) << name;
    }
    for (const auto& [sheet, entry] : SheetEntries(store)) {
        const std::string image =
            ReadCCCCString(sheet, entry.m_type, entry.m_name, "image", "default");
        // The default image is the type and the name joined without a separator: Tree and Oak give
        // "TreeOak". Renaming an entry therefore means renaming its picture as well.
        EXPECT_EQ(image, entry.m_type + entry.m_name);
        // Any overSize other than 0 selects the large format, 176 by 208 pixels; everything else
        // is 80 by 80.
        const bool large =
            ReadCCCCFloat(sheet, entry.m_type, entry.m_name, "stats", "overSize") != 0.f;
        const sf::Vector2i size = large ? sf::Vector2i(176, 208) : sf::Vector2i(80, 80);
        // This must be an ASSERT, because the size check below reads the rectangle with at(),
        // which throws when the name is missing. The size is checked on the objects sheet only; on
        // the terrain sheet the name just has to exist.
        ASSERT_TRUE(objects.count(image)) << image;
        EXPECT_TRUE(terrain.count(image)) << image;
        EXPECT_EQ(sf::Vector2i(objects.at(image).width, objects.at(image).height), size) << image;
    }
}

TEST_F(ObjectSheets, PlantsGiveTheirMaterialsAndClothesNameTheirParts)
{
    XMLStore store;
    struct Gather {
        const XMLDoc* sheet;
        ObjInfo kind;
        ObjInfo material;
        std::size_t count;
    };
    const Gather gathers[] = {
        {store.m_floraSheet, ObjInfo("Tree", "Oak"), ObjInfo("Wood", "Twig"), 2},
        {store.m_floraSheet, ObjInfo("Tree", "Pine"), ObjInfo("Wood", "Twig"), 2},
        {store.m_floraSheet, ObjInfo("Tree", "Birch"), ObjInfo("Wood", "Twig"), 2},
        {store.m_floraSheet, ObjInfo("Bush", "Redberry"), ObjInfo("Berries", "Red"), 10},
        {store.m_floraSheet, ObjInfo("Bush", "Blueberry"), ObjInfo("Berries", "Blue"), 10},
        {store.m_floraSheet, ObjInfo("Bush", "Yarrow"), ObjInfo("Herb", "Yarrow"), 1},
        {store.m_resourcesSheet, ObjInfo("Reeds", "Common"), ObjInfo("Fibre", "Reed"), 2},
    };
    // The expected list holds one material with its amount, so a bush listing 10 red berries plus
    // anything else fails, as does one listing 9.
    for (const Gather& g : gathers)
        EXPECT_EQ(ReadObjInfoList(g.sheet, g.kind.m_type, g.kind.m_name, "gather", "material"),
                  (std::vector<ObjInfoCount>{{g.material, int(g.count)}}))
            << g.kind.GetDesc();

    // The two leggings share a type but go on different legs, so their parts have to differ by
    // entry and not come from the group alone.
    const std::pair<ObjInfo, const char*> worn[] = {{ObjInfo("Hat", "Fur"), "Head"},
                                                    {ObjInfo("Tunic", "Hide"), "Torso"},
                                                    {ObjInfo("Legging", "Left"), "Left Leg"},
                                                    {ObjInfo("Legging", "Right"), "Right Leg"}};
    for (const auto& [kind, part] : worn)
        EXPECT_EQ(ReadCCCString(store.m_itemSheet, kind.m_type, kind.m_name, "bodyPart"), part);

    // The tutorial steps the objects raise, and the label's background.
    for (const char* step : {"TutDecay", "TutChild", "TutEnd", "TutDisease"})
        EXPECT_TRUE(HasCC(store.m_uiSheet, "Tutorial", step)) << step;
    const std::set<std::string> assets = ManifestNames();
    // The body layers of people by sex and age, drawn from the objects sheet.
    for (const char* kind : {"Cover", "Hair"}) {
        for (const char* key : {"default", "m", "f", "cm", "cf"}) {
            // The key is age and sex followed by the layer, so "cm" with "Hair" reads "cmHair".
            // Five prefixes and two layers make ten pictures.
            const std::string image = ReadCCCCString(store.m_animalSheet, "Homo", "Human", "image",
                                                     key + std::string(kind));
            EXPECT_TRUE(assets.count("objects " + image)) << key << kind << " " << image;
        }
    }
    EXPECT_TRUE(assets.count("UI Black"));
    // The range is written by hand: a status numbered above 9 is not covered until this bound is
    // raised.
    for (int status = 1; status <= 9; ++status)
        EXPECT_TRUE(
            assets.count("UI " + ObjectStatusToImage(static_cast<ObjectStatus::Type>(status))))
            << status;
    EXPECT_TRUE(assets.count("objects WaterDrip"));
    // The progress bars are needed on both sheets, the objects and the terrain one, under the same
    // names.
    for (const char* bar : {"ProgressBack", "ProgressGreen", "ProgressBlue", "ProgressBrown"}) {
        EXPECT_TRUE(assets.count(std::string("objects ") + bar)) << bar;
        EXPECT_TRUE(assets.count(std::string("terrain ") + bar)) << bar;
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST_F(ObjectSheets, PlantImagesAgesAndFertilityWindows)
{
    XMLStore store;
    const ArtManager::SpriteRects objects = Sprites("objects");
    const XMLDoc* flora = store.m_floraSheet;
    for (const ObjInfo& plant : store.m_floraEntries) {
        const std::string where = plant.GetDesc();
        // The age module reads the sapling and adult pictures of its sex, a plant's being male.
        EXPECT_EQ(ReadCCCString(flora, plant.m_type, plant.m_name, "image"), "") << where;
        for (const char* key : {"cm", "m", "default"}) {
            const std::string image =
                ReadCCCCString(flora, plant.m_type, plant.m_name, "image", key);
            EXPECT_TRUE(objects.count(image)) << where << " " << key << " " << image;
        }
        // A plant needs a death age of at least 1 and an adult age above 0; both are checked for
        // every entry of the flora sheet.
        EXPECT_GE(ReadCCCCFloat(flora, plant.m_type, plant.m_name, "stats", "ageDeath"), 1.f)
            << where;
        EXPECT_GT(ReadCCCCFloat(flora, plant.m_type, plant.m_name, "stats", "ageAdult"), 0.f)
            << where;
    }
    // A new world's cells have fertility 0 and up: some tree and some bush may grow on each.
    for (const char* group : {"Tree", "Bush"}) {
        // Every whole fertility from 0 to 100 is tried for each group, so a gap of a single step
        // is found. Windows of 0 to 50 and 52 to 100, for example, fail at 51.
        for (int fertility = 0; fertility <= 100; ++fertility) {
            bool grows = false;
            for (const ObjInfo& plant : store.m_floraEntries) {
                if (plant.m_type != group)
                    continue;
                const int low = static_cast<int>(
                    ReadCCCCFloat(flora, plant.m_type, plant.m_name, "stats", "fertilityMin"));
                int high = static_cast<int>(
                    ReadCCCCFloat(flora, plant.m_type, plant.m_name, "stats", "fertilityMax"));
                // A maximum of 0 means no upper limit, so a plant with a minimum of 40 and a
                // maximum of 0 covers 40 to 100.
                high = high == 0 ? 100 : high;
                // Both ends of the window belong to it, so windows of 0 to 50 and 51 to 100 meet
                // without a gap. One matching plant is enough, and a later one that does not match
                // cannot undo it.
                grows = grows || (low <= fertility && fertility <= high);
            }
            EXPECT_TRUE(grows) << group << " at fertility " << fertility;
        }
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

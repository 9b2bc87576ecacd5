// Each numeric key of each shipped data file set to an extreme value in turn: a new game starts
// and plays a day without crashing, without unbounded memory (the game runs in a child process
// under a memory limit) and, in the sanitizer build, without undefined behaviour. The game has a
// river, a coast and lightning, and one of every kind the object sheets define stands on its
// map, so that every sheet's numbers are read and used.

#include "core/XMLStore.h"
#include "objects/manager/GOM.h"
#include "objects/spawning/Spawner.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/OptionsFile.h"
#include "shell/TileEngine.h"
#include "support/TempWorkDir.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "world/map/MapData.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// An address-sanitized process reserves far more address space than any limit would allow, so
// its allocator holds the limit instead: no single block above 1 GiB, no more than 3 GiB in all.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=1024:hard_rss_limit_mb=3072";
}
#endif

namespace fs = std::filesystem;

namespace {

const std::string kDataDir = std::string(DOZ_SOURCE_DIR) + "/data";
const char* const kExtremes[] = {"2147483647", "1e30", "-1", "nan"};

struct Key {
    std::string file; // "building.xml"
    std::string tag;  // "amount": every element of that name that holds a number
};

std::string Trimmed(const char* text)
{
    std::string s = text != nullptr ? text : "";
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

// A number, or a "/"-separated series of them.
bool IsNumeric(const std::string& text)
{
    if (text.empty() || text.find_first_of("0123456789") == std::string::npos)
        return false;
    return text.find_first_not_of("0123456789.-+eE/") == std::string::npos;
}

void CollectNumericTags(const tinyxml2::XMLElement* e, std::set<std::string>& tags)
{
    for (; e != nullptr; e = e->NextSiblingElement()) {
        if (e->FirstChildElement() == nullptr && IsNumeric(Trimmed(e->GetText())))
            tags.insert(e->Name());
        CollectNumericTags(e->FirstChildElement(), tags);
    }
}

std::vector<Key> NumericKeys()
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(kDataDir)) {
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<Key> keys;
    for (const std::string& file : files) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((kDataDir + "/" + file).c_str()) != tinyxml2::XML_SUCCESS)
            continue; // the data file tests report it
        std::set<std::string> tags;
        CollectNumericTags(doc.RootElement(), tags);
        for (const std::string& tag : tags)
            keys.push_back({file, tag});
    }
    return keys;
}

void SetEveryNumber(tinyxml2::XMLElement* e, const std::string& tag, const char* value)
{
    for (; e != nullptr; e = e->NextSiblingElement()) {
        if (e->FirstChildElement() == nullptr && tag == e->Name() &&
            IsNumeric(Trimmed(e->GetText())))
            e->SetText(value);
        SetEveryNumber(e->FirstChildElement(), tag, value);
    }
}

// The shipped data with one key set to the value, in data/ of the working folder.
void WriteData(const Key& key, const char* value)
{
    fs::create_directories("data");
    for (const auto& entry : fs::directory_iterator(kDataDir))
        fs::copy_file(entry.path(), fs::path("data") / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(("data/" + key.file).c_str()), tinyxml2::XML_SUCCESS);
    SetEveryNumber(doc.RootElement(), key.tag, value);
    ASSERT_EQ(doc.SaveFile(("data/" + key.file).c_str()), tinyxml2::XML_SUCCESS);
}

// One of every kind of the object sheets on the map: a herd of one for an animal.
void PlaceEveryKind(const XMLStore& store, GOM& gom)
{
    int cell = 0;
    auto next = [&cell] {
        cell += 3;
        return sf::Vector2i(2 + cell % 28, 2 + (cell / 28) % 12);
    };
    for (const ObjInfo& kind : store.m_animalEntries) {
        const sf::Vector2i at = next();
        gom.GetSpawner().SpawnHerd(kind, at.x, at.y, 1, 1);
    }
    for (const std::list<ObjInfo>* entries :
         {&store.m_buildingEntries, &store.m_floraEntries, &store.m_itemEntries,
          &store.m_remainsEntries, &store.m_resourcesEntries}) {
        for (const ObjInfo& kind : *entries) {
            const sf::Vector2i at = next();
            gom.CreateObject(kind, at.x, at.y, -1);
        }
    }
}

// In the child: a new game on a small map, its meeting point placed, and a day of logic passes.
// Exits 0 when the day is over; a crash, an allocation beyond the limit or (in the sanitizer
// build) undefined behaviour ends the child otherwise.
[[noreturn]] void PlayADay()
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const rlim_t limit = rlim_t(2) << 30;
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
#endif
    XMLStore store;
    Options options = MakeOptions(ReadOptionValues(store.m_optionsSheet));
    options.autosave = 0;
    KeyMap keys;
    keys.Load(&store);
    sf::Time now = sf::Time::Zero;
    TileEngine engine([&now] { return now; });
    engine.Setup(&store, nullptr, nullptr, nullptr, nullptr, nullptr, &options, nullptr, nullptr,
                 &keys);
    MapData map;
    map.m_size = sf::Vector2i(32, 16);
    map.m_seed = 1234;
    map.m_biome = "Default";
    map.m_isRiver = map.m_isCoast = map.m_isLightning = true;
    engine.Init(false, "", map, TribeData());
    GOM& gom = *engine.GetPtrs().m_gom;
    gom.m_tribeM.m_userTribe->SetMeetingPoint(3, 4);
    PlaceEveryKind(store, gom);
    engine.SetUpdateFPSTarget(0);
    for (int pass = 0; pass < 7200; ++pass) {
        now += sf::milliseconds(33);
        engine.LogicPass();
    }
    engine.DeleteAll();
    std::_Exit(0);
}

void PrintTo(const Key& key, std::ostream* out)
{
    *out << key.file << " " << key.tag;
}

class DataExtremes : public ::testing::TestWithParam<Key> {};

} // namespace

TEST_P(DataExtremes, ANewGamePlaysADay)
{
    // The address sanitizer holds its memory limit with a thread of its own, which a plain fork
    // would leave behind: there the child is the test program started afresh.
#if defined(__SANITIZE_ADDRESS__)
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
#else
    ::testing::FLAGS_gtest_death_test_style = "fast";
#endif
    for (const char* value : kExtremes) {
        SCOPED_TRACE(GetParam().file + " " + GetParam().tag + " = " + value);
        testing_support::TempWorkDir dir;
        WriteData(GetParam(), value);
        EXPECT_EXIT(PlayADay(), ::testing::ExitedWithCode(0), "")
            << "log:\n"
            << dir.ReadFile("log.txt").substr(0, 4000);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedData, DataExtremes, ::testing::ValuesIn(NumericKeys()),
                         [](const ::testing::TestParamInfo<Key>& info) {
                             std::string name =
                                 info.param.file.substr(0, info.param.file.size() - 4) + "_" +
                                 info.param.tag;
                             for (char& c : name)
                                 if (std::isalnum(static_cast<unsigned char>(c)) == 0)
                                     c = '_';
                             return name;
                         });

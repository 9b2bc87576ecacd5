#include "core/Archive.h"
#include "core/LoadRelease.h"
#include "objects/core/VGO.h"

#include "core/MemoryCap.h"
#include "support/ArchiveText.h"
#include "support/TempWorkDir.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using testing_support::LoadedFromText;
using testing_support::LoadFromText;
using testing_support::SaveToText;

// A class with five formats; the format it saves under is set per test.
struct Sample {
    static int s_format;
    int a = -1, b = -1, c = -1, d = -1, e = -1;

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        int format = SaveFormat(ar, s_format, this);
        ar& a;
        if (format >= 1)
            ar& b;
        if (format >= 2)
            ar& c;
        if (format >= 3)
            ar& d;
        if (format >= 5)
            ar& e;
    }
};
int Sample::s_format = 0;

// An exported map object, saved through a pointer to VGO.
class TestTorch : public VGO {
public:
    int m_fuel = 0;

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<VGO>(*this);
        ar& m_fuel;
    }
};
BOOST_CLASS_EXPORT_KEY(TestTorch)
BOOST_CLASS_EXPORT_IMPLEMENT(TestTorch)

// A map object that counts the live ones of its class.
class CountedTorch : public VGO {
public:
    static int s_alive;
    CountedTorch() { ++s_alive; }
    ~CountedTorch() override { --s_alive; }

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<VGO>(*this);
    }
};
int CountedTorch::s_alive = 0;
BOOST_CLASS_EXPORT_KEY(CountedTorch)
BOOST_CLASS_EXPORT_IMPLEMENT(CountedTorch)

namespace {

std::string Header()
{
    std::string header = SaveToText();
    header.pop_back(); // the closing newline
    return header;
}

} // namespace

TEST(TextArchive, OlderFormatKeepsTheDefaultsOfLaterItems)
{
    Sample::s_format = 2;
    Sample saved;
    saved.a = 10, saved.b = 11, saved.c = 12, saved.d = 13, saved.e = 15;
    const std::string text = SaveToText(std::make_pair(saved, 99));
    EXPECT_EQ(text.rfind(Header(), 0), 0u) << "the header comes first";

    Sample::s_format = 5;
    const auto loaded = LoadedFromText<std::pair<Sample, int>>(text);
    EXPECT_EQ(loaded.first.a, 10);
    EXPECT_EQ(loaded.first.b, 11);
    EXPECT_EQ(loaded.first.c, 12);
    EXPECT_EQ(loaded.first.d, -1);
    EXPECT_EQ(loaded.first.e, -1);
    EXPECT_EQ(loaded.second, 99) << "what follows is read in its place";
}

TEST(TextArchive, NewerFormatIsRefused)
{
    testing_support::TempWorkDir dir;
    Sample::s_format = 5;
    const std::string text = SaveToText(Sample());
    Sample::s_format = 2;
    EXPECT_THROW(LoadedFromText<Sample>(text), boost::archive::archive_exception);
    EXPECT_EQ(dir.ReadFile("log.txt"),
              "\nERROR: Save format newer than this game reads, Sample (stored, own): 5 2");
}

TEST(TextArchive, SharedPointersToOneObjectLoadAsOne)
{
    const auto object = boost::make_shared<VGO>();
    object->SetObjPos(7, -3);
    object->m_id = 42;
    const std::vector<boost::shared_ptr<VGO>> saved = {object, object, nullptr};

    const auto loaded = LoadedFromText<std::vector<boost::shared_ptr<VGO>>>(SaveToText(saved));
    ASSERT_EQ(loaded.size(), 3u);
    ASSERT_TRUE(loaded[0]);
    EXPECT_EQ(loaded[0], loaded[1]);
    EXPECT_EQ(loaded[0].use_count(), 2);
    EXPECT_EQ(loaded[0]->GetPos(), sf::Vector2i(7, -3));
    EXPECT_EQ(loaded[0]->m_id, 42);
    EXPECT_FALSE(loaded[2]);
}

TEST(TextArchive, ExportedClassLoadsThroughItsBaseAsItself)
{
    EXPECT_NE(boost::serialization::extended_type_info::find("VGO"), nullptr)
        << "the library's own registration is there";

    auto torch = boost::make_shared<TestTorch>();
    torch->m_fuel = 30;
    torch->SetObjPos(2, 5);
    const boost::shared_ptr<VGO> base = torch;
    const std::string text = SaveToText(base);
    EXPECT_NE(text.find(" TestTorch "), std::string::npos) << "named by its exact class name";

    const auto loaded = LoadedFromText<boost::shared_ptr<VGO>>(text);
    const auto asTorch = boost::dynamic_pointer_cast<TestTorch>(loaded);
    ASSERT_TRUE(asTorch);
    EXPECT_EQ(asTorch->m_fuel, 30);
    EXPECT_EQ(asTorch->GetPos(), sf::Vector2i(2, 5));
}

TEST(TextArchive, WindowLibraryValuesAreSavedItemByItem)
{
    const std::string out =
        SaveToText(sf::Color(10, 20, 30, 255), sf::Vector2f(1.5f, -2.f), sf::Vector2i(3, -4));
    const unsigned r = 10, g = 20, b = 30, a = 255;
    const float x = 1.5f, y = -2.f;
    const int column = 3, row = -4;
    const std::string expected = SaveToText(r, g, b, a, x, y, column, row);
    // No class record, no format number: the bare numbers, as if written one by one.
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.substr(Header().size(), 14), " 10 20 30 255 ");

    sf::Color color;
    sf::Vector2f point;
    sf::Vector2i cell;
    LoadFromText(out, color, point, cell);
    EXPECT_EQ(color, sf::Color(10, 20, 30, 255));
    EXPECT_EQ(point, sf::Vector2f(1.5f, -2.f));
    EXPECT_EQ(cell, sf::Vector2i(3, -4));
}

TEST(TextArchive, NonFiniteNumbersRoundTrip)
{
    testing_support::TempWorkDir dir;
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> floats = {
        std::numeric_limits<float>::quiet_NaN(), inf, -inf, 0.1f, -0.f, 3e38f};
    const std::vector<double> doubles = {std::numeric_limits<double>::quiet_NaN(),
                                         -std::numeric_limits<double>::infinity(), 1e-300};
    {
        std::ofstream out = OpenArchiveOut("nums.txt");
        boost::archive::text_oarchive ar(out);
        ar << floats << doubles;
    }
    std::vector<float> f;
    std::vector<double> d;
    {
        const std::unique_ptr<ArchiveIn> in = OpenArchiveIn("nums.txt");
        SaveIn ar(*in);
        ar >> f >> d;
    }
    ASSERT_EQ(f.size(), floats.size());
    EXPECT_TRUE(std::isnan(f[0]));
    for (std::size_t i = 1; i < f.size(); ++i)
        EXPECT_EQ(f[i], floats[i]) << i;
    EXPECT_TRUE(std::signbit(f[4]));
    ASSERT_EQ(d.size(), doubles.size());
    EXPECT_TRUE(std::isnan(d[0]));
    EXPECT_EQ(d[1], doubles[1]);
    EXPECT_EQ(d[2], doubles[2]);
}

TEST(TextArchive, DamagedInputFailsWithAnException)
{
    auto torch = boost::make_shared<TestTorch>();
    const std::string good = SaveToText(boost::shared_ptr<VGO>(torch));
    std::string unknownKey = good;
    unknownKey.replace(unknownKey.find("TestTorch"), 9, "TestTorcX");

    const std::pair<const char*, std::string> cases[] = {
        {"foreign file", "<?xml version=\"1.0\"?><options/>"},
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() - 6)},
        {"unknown export key", unknownKey},
        {"edited number",
         [&] {
             std::string edited = good;
             edited.replace(edited.size() - 3, 2, "x!");
             return edited;
         }()},
    };
#if defined(__SANITIZE_ADDRESS__)
    // The library leaks an object whose load through a pointer throws: it has already let go of
    // the allocation, and delete_created_pointers would free objects that shared pointers own.
    __lsan::ScopedDisabler libraryLeaksTheHalfLoadedObject;
#endif
    for (const auto& c : cases)
        EXPECT_THROW(LoadedFromText<boost::shared_ptr<VGO>>(c.second), std::exception) << c.first;
}

namespace {

// Reads the text into a fresh value of the type; the stream's count fault, "" when it threw for
// another reason or not at all.
template <class T> std::string CountFault(const std::string& text)
{
    ArchiveIn in(text);
    T value;
    try {
        SaveIn archive(in);
        archive >> value;
    } catch (const boost::archive::archive_exception&) {
        return in.CountFault();
    }
    return "";
}

// The saved text with the count that begins `at` (the count and the items after it) replaced.
std::string WithCount(std::string text, const std::string& at, const std::string& count)
{
    const std::size_t start = text.find(at, text.find("archive 18 ") + 11);
    return text.replace(start, at.find(' '), count);
}

// Every archive's header holds the library's signature, "serialization::archive", a string of
// 22 characters: bytes no later size may claim.
const std::size_t kSignature = 22;

// A saved value whose size (a collection's count or a string's length) is damaged.
struct Sized {
    const char* what;
    std::string text;
    std::string size; // where the size stands: it and what follows it
    std::string (*fault)(const std::string&);
    std::size_t before = 0; // bytes the sizes read before it claimed: 2 an item, 1 a character
};

} // namespace

// Every collection the archives load reads its size through the stream's check, which refuses a
// size that the rest of a file of that many bytes cannot hold before the loader allocates for it.
// The cap turns a missing check into a quick failure rather than a machine out of memory.
TEST(TextArchive, CountsAboveTheBytesOfTheFileAreRefusedBeforeAnythingIsAllocated)
{
    MemoryCap cap(std::size_t(512) << 20);
    const Sized loaders[] = {
        {"list", SaveToText(std::list<int>{7, 8, 9}), "3 0 7", CountFault<std::list<int>>},
        {"vector", SaveToText(std::vector<int>{7, 8, 9}), "3 0 7", CountFault<std::vector<int>>},
        {"map", SaveToText(std::map<int, int>{{7, 8}}), "1 0 0 0 7",
         CountFault<std::map<int, int>>},
        {"bits", SaveToText(std::vector<bool>{true, false}), "2 1 0",
         CountFault<std::vector<bool>>},
        {"grid", SaveToText(std::vector<std::vector<int>>{{7}}), "1 0 7",
         CountFault<std::vector<std::vector<int>>>, 2}, // the inner size, after the outer
    };
    const std::pair<const char*, const char*> counts[] = {{"-1", "18446744073709551615"},
                                                          {"4294967295", "4294967295"},
                                                          {"1000000000000", "1000000000000"},
                                                          {"400000000", "400000000"}};
    for (const Sized& loader : loaders) {
        for (const auto& [count, read] : counts) {
            const std::string damaged = WithCount(loader.text, loader.size, count);
            // Half the bytes that neither the signature holds nor the sizes before claimed may
            // be items.
            EXPECT_EQ(loader.fault(damaged),
                      "count " + std::string(read) + " above the " +
                          std::to_string((damaged.size() - kSignature - loader.before) / 2) +
                          " items the rest of the file could hold")
                << loader.what << " " << count;
        }
        // A count the file can hold is no fault of the check, even where the items run short.
        EXPECT_EQ(loader.fault(WithCount(loader.text, loader.size, "5")), "") << loader.what;
        EXPECT_EQ(loader.fault(loader.text), "") << loader.what;
    }
}

// A string's length is held to the bytes that neither the signature nor the sizes and strings
// read before it claimed, before the loader allocates its characters; so are the class names
// of exported classes, which the archive reads as strings.
TEST(TextArchive, StringLengthsAboveTheBytesLeftAreRefusedBeforeAnythingIsAllocated)
{
    MemoryCap cap(std::size_t(512) << 20);
    const Sized loaders[] = {
        {"string", SaveToText(std::string("Oak")), "3 Oak", CountFault<std::string>},
        {"second string of a list", SaveToText(std::list<std::string>{"Ash", "Elm"}), "3 Elm",
         CountFault<std::list<std::string>>, 2 * 2 + 3},
        {"key of a map", SaveToText(std::map<std::string, int>{{"Yew", 1}}), "3 Yew",
         CountFault<std::map<std::string, int>>, 2},
        {"class name", SaveToText(boost::shared_ptr<VGO>(boost::make_shared<TestTorch>())),
         "9 TestTorch", CountFault<boost::shared_ptr<VGO>>},
    };
    for (const Sized& loader : loaders) {
        const std::size_t free = loader.text.size() - kSignature - loader.before;
        for (const std::string& length : {std::string("2147483647"), std::string("4294967295"),
                                          std::string("1000000000000"), std::to_string(free + 9)}) {
            const std::string damaged = WithCount(loader.text, loader.size, length);
            const std::size_t left = damaged.size() - kSignature - loader.before;
            EXPECT_EQ(loader.fault(damaged), "string length " + length + " above the " +
                                                 std::to_string(left) +
                                                 " bytes the rest of the file could hold")
                << loader.what << " " << length;
        }
        // A length the file can hold is no fault of the check, even where the text runs short.
        EXPECT_EQ(loader.fault(WithCount(loader.text, loader.size, "9")), "") << loader.what;
        EXPECT_EQ(loader.fault(loader.text), "") << loader.what;
    }
    // Such a length still fails the read where the characters run out, as does a length with
    // nothing after it.
    const std::string oak = SaveToText(std::string("Oak"));
    EXPECT_EQ(LoadedFromText<std::string>(WithCount(oak, "3 Oak", "4")), "Oak\n");
    for (const char* length : {"5", "9"}) {
        EXPECT_THROW(LoadedFromText<std::string>(WithCount(oak, "3 Oak", length)),
                     boost::archive::archive_exception)
            << length;
    }
    EXPECT_THROW(LoadedFromText<std::string>(oak.substr(0, oak.rfind("Oak") - 1)),
                 boost::archive::archive_exception);
}

namespace {

struct Guarded {
    int m_value = 0;

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        GuardSerialize("ALERT: Exception caught", [&] { ar& m_value; });
    }
};

} // namespace

TEST(TextArchive, GuardLogsAndRethrows)
{
    testing_support::TempWorkDir dir;
    Guarded saved;
    saved.m_value = 7;
    const std::string text = SaveToText(saved);
    ASSERT_EQ(text.substr(text.size() - 2), "7\n");
    // Cut before the guarded item: the stream error reaches the caller after the alert.
    EXPECT_THROW(LoadedFromText<Guarded>(text.substr(0, text.size() - 2)),
                 boost::archive::archive_exception);
    EXPECT_EQ(dir.ReadFile("log.txt").rfind("\nALERT: Exception caught: ", 0), 0u)
        << dir.ReadFile("log.txt");

    int reported = 0;
    EXPECT_THROW(GuardSerializeReport([] { throw std::runtime_error("broken"); },
                                      [&](const std::exception& e) {
                                          ++reported;
                                          EXPECT_STREQ(e.what(), "broken");
                                      }),
                 std::runtime_error);
    EXPECT_EQ(reported, 1);
}

// Map objects hold themselves, so a load refused after reading them would leave them for good;
// in a load's release scope they are let go. Without the scope they stay (the control).
TEST(TextArchive, ARefusedLoadLetsGoOfTheObjectsThatHoldThemselves)
{
    std::vector<boost::shared_ptr<VGO>> saved;
    for (int i = 0; i < 20; ++i) {
        saved.push_back(boost::make_shared<CountedTorch>());
        saved.back()->m_ownPtr = saved.back();
    }
    const int trailer = 7;
    const std::string text = SaveToText(saved, trailer);
    for (const boost::shared_ptr<VGO>& object : saved)
        object->m_ownPtr.reset();
    saved.clear();
    ASSERT_EQ(CountedTorch::s_alive, 0);
    const std::string cut = text.substr(0, text.rfind('7'));

    auto refusedLoad = [&] {
        std::vector<boost::shared_ptr<VGO>> loaded;
        int read = 0;
        EXPECT_THROW(LoadFromText(cut, loaded, read), boost::archive::archive_exception);
    };
    {
        ReleaseOnRefusal release;
        refusedLoad();
    }
    EXPECT_EQ(CountedTorch::s_alive, 0);

    {
        ReleaseOnRefusal accepted;
        std::vector<boost::shared_ptr<VGO>> loaded;
        int read = 0;
        LoadFromText(text, loaded, read);
        accepted.Accept();
        ASSERT_EQ(loaded.size(), 20u);
        EXPECT_EQ(loaded.front()->m_ownPtr, loaded.front()); // an accepted load keeps its hold
        for (const boost::shared_ptr<VGO>& object : loaded)
            object->m_ownPtr.reset();
    }
    EXPECT_EQ(CountedTorch::s_alive, 0);

#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler theControlLeaksOnPurpose;
#endif
    refusedLoad();
    EXPECT_EQ(CountedTorch::s_alive, 20);
}

// A thing reached from several records registers its release under its own key, once; one
// that found an owner during the load (Forget) is left to that owner. An accepted load runs
// nothing, and outside a scope nothing registers.
TEST(TextArchive, AKeyedReleaseRunsOnceUnlessItsThingFoundAnOwner)
{
    std::map<std::string, int> runs;
    const int shared = 0;
    const int owned = 0;
    const auto add = [&](const char* name, const void* key) {
        ReleaseOnRefusal::Add([&runs, name] { ++runs[name]; }, key);
    };
    {
        ReleaseOnRefusal refused;
        add("shared", &shared);
        add("shared again", &shared);
        add("owned", &owned);
        ReleaseOnRefusal::Forget(&owned);
        add("plain", nullptr);
    }
    EXPECT_EQ(runs, (std::map<std::string, int>{{"plain", 1}, {"shared", 1}}));

    runs.clear();
    {
        ReleaseOnRefusal accepted;
        add("shared", &shared);
        accepted.Accept();
    }
    add("outside", &shared);
    ReleaseOnRefusal::Forget(&shared);
    EXPECT_TRUE(runs.empty());
}

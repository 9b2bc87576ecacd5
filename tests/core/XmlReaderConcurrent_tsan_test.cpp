/*
 * Checks that two threads can read one newly made store at once, through many of the path and
 * record readers, and get equal results. Both threads run the same lambda: they meet at a counter,
 * join the values of one round of reads into a text, and compare each later round with it. The
 * main thread looks at the two texts only after joining both threads, so the texts need no lock.
 */
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

// The store primes each document after loading; without that, the first reads of both threads
// would decode names, texts and attribute values in place at the same time.
TEST(XmlReaderConcurrent, TwoThreadsReadEveryPathOfAFreshStore)
{
    testing_support::TempWorkDir dir;
    dir.WriteFile("data/item.xml", R"(<items>
      <Wood type="obj">
        <category>Wo&#111;d</category>
        <stats><weight> 200 </weight></stats>
        <Twig type="obj" note="a&amp;b">
          <image><animate>t1</animate><animate>t&amp;2</animate></image>
          <craft><material><type>Wood</type><name>Log</name><amount>2</amount></material>
            <time>300</time></craft>
        </Twig>
        <Log type="obj"><stats><weight>3&#48;00</weight></stats></Log>
      </Wood>
    </items>)");
    dir.WriteFile("data/localmap.xml", R"(<localmap>
      <waterUpdateFrequency>30</waterUpdateFrequency>
      <gen><Default group="biome"><temperature><base>1&#48;</base>
        <hourlyMN>1/2/3</hourlyMN><hourlySD>1</hourlySD><dayMN>4/5</dayMN><daySD>2</daySD>
      </temperature></Default></gen>
    </localmap>)");
    XMLStore store;

    // The first reads are the ones that have to overlap, so each thread counts itself in and spins
    // until both have. A reader started alone would spin forever.
    std::atomic<int> ready{0};
    auto reader = [&](std::string* out) {
        ++ready;
        while (ready < 2)
            std::this_thread::yield();
        for (int i = 0; i < 50; ++i) {
            std::string s;
            s += ReadCCCString(store.m_itemSheet, "Wood", "Twig", "category");
            s +=
                std::to_string(ReadCCCCFloat(store.m_itemSheet, "Wood", "Twig", "stats", "weight"));
            s += std::to_string(ReadCCCCFloat(store.m_itemSheet, "Wood", "Log", "stats", "weight"));
            for (const std::string& name : StringElemReaderObj(store.m_itemSheet, "Wood"))
                s += name;
            // The sheet writes the ampersand as an entity, so Twig is found only by the decoded
            // value. front() relies on that match, as an empty list has no first element.
            s += ReadCCValuesGivenAtt(store.m_itemSheet, "Wood", "note", "a&b").front();
            std::vector<std::string> frames;
            ReadAnimateImages(store.m_itemSheet, ObjInfo("Wood", "Twig"), frames);
            for (const std::string& f : frames)
                s += f;
            s += BuildRecipeText(store.m_itemSheet, ObjInfo("Wood", "Twig"), "craft", "Craft");
            s += ReadCCValuesGivenAtt(store.m_localMapSheet, "gen", "group", "biome").front();
            s += std::to_string(ReadCInt("waterUpdateFrequency", store.m_localMapSheet));
            s += std::to_string(
                ReadCCCCFloat(store.m_localMapSheet, "gen", "Default", "temperature", "base"));
            for (float v : ReadCCCCFloatSeries(store.m_localMapSheet, "gen", "Default",
                                               "temperature", "hourlyMN"))
                s += std::to_string(v);
            s += store.GetSheetForInfo(ObjInfo("Wood", "Log")) == store.m_itemSheet ? "item" : "";
            // Round 0 sets the text. A later round that differs leaves "changed", which the rounds
            // after it do not equal either, so the mark stays. If both threads ended that way the
            // texts would be equal, but the find checks below would fail.
            if (i == 0)
                *out = s;
            else if (s != *out)
                *out = "changed";
        }
    };
    std::string first, second;
    std::thread a(reader, &first), b(reader, &second);
    a.join();
    b.join();

    EXPECT_EQ(first, second);
    // Twig has neither category nor weight, so both come from Wood: the decoded text, then " 200 "
    // as std::to_string prints it, with six decimals.
    EXPECT_NE(first.find("Wood200.000000"), std::string::npos) << first;
    EXPECT_NE(first.find("t1t&2"), std::string::npos) << first;
    EXPECT_NE(first.find("Default30"), std::string::npos) << first;
}

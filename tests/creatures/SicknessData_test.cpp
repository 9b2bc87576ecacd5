// The shipped sicknesses and symptoms hold together, and in a seeded world a tribe member falls
// ill from the cold and from bad air and recovers, sooner with a healing herb.

#include "CreatureKit.h"

#include "core/Telegram.h"
#include "objects/resources/Resource.h"
#include "support/AssetManifest.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <map>
#include <set>

using namespace creatures_test;

namespace {

using tinyxml2::XMLElement;

std::vector<const XMLElement*> Children(const XMLElement* parent)
{
    // The pointers belong to the parsed document, so it must outlive the returned list. A null
    // parent gives an empty list, which lets callers pass the result of a failed lookup straight
    // in.
    std::vector<const XMLElement*> children;
    for (const XMLElement* e = parent ? parent->FirstChildElement() : nullptr; e != nullptr;
         e = e->NextSiblingElement())
        children.push_back(e);
    return children;
}

std::string Text(const XMLElement* e)
{
    // tinyxml2 gives a null text for an element without any, and a std::string made from null is
    // undefined; a missing element and an empty one both come back as "".
    return e != nullptr && e->GetText() != nullptr ? e->GetText() : "";
}

} // namespace

TEST(SicknessData, TheShippedSicknessesAndSymptomsHoldTogether)
{
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((testing_support::GameDataDir() + "/localmap.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    const XMLElement* sicknesses = doc.RootElement()->FirstChildElement("sickness");
    const XMLElement* symptoms = doc.RootElement()->FirstChildElement("symptom");
    ASSERT_TRUE(sicknesses && symptoms);

    const std::set<std::string> keys{"motorEffect", "Immunity", "Hunger",
                                     "Thirst",      "Stamina",  "Pain"};
    const std::set<std::string> assets = testing_support::ManifestNames();
    std::map<std::string, float> motor; // each symptom's "motorEffect"
    // Symptoms go first because the sickness loop below adds up the motor effects gathered here.
    for (const XMLElement* symptom : Children(symptoms)) {
        const std::string name = symptom->Name();
        SCOPED_TRACE(name);
        std::vector<std::string> parts;
        for (const XMLElement* part : Children(symptom))
            parts.push_back(part->Name());
        // Comparing whole vectors fixes the order and number of the parts as well as their names.
        EXPECT_EQ(parts, (std::vector<std::string>{"activate", "continuous", "sound", "animate"}));
        for (const char* kind : {"activate", "continuous"}) {
            for (const XMLElement* key : Children(symptom->FirstChildElement(kind))) {
                EXPECT_TRUE(keys.count(key->Name())) << key->Name();
                // Both kinds add to one sum: -0.2 under "activate" and -0.1 under "continuous"
                // make -0.3.
                if (std::string(key->Name()) == "motorEffect")
                    motor[name] += key->FloatText();
            }
        }
        const std::string sound = Text(symptom->FirstChildElement("sound"));
        EXPECT_TRUE(sound.empty() || assets.count("effects " + sound)) << sound;
        const std::string animate = Text(symptom->FirstChildElement("animate"));
        EXPECT_TRUE(animate.empty() || animate == "activateshivering") << animate;
    }

    std::map<std::string, std::string> modes;
    std::set<std::string> signed_;
    for (const XMLElement* sickness : Children(sicknesses)) {
        const std::string name = sickness->Name();
        SCOPED_TRACE(name);
        // This has to stop the test, since the next line builds a string from the attribute.
        ASSERT_NE(sickness->Attribute("mode"), nullptr); // nothing stands under the group
        modes[name] = sickness->Attribute("mode");
        // The game cuts durations to whole numbers, so anything below 1 would become 0.
        EXPECT_GE(sickness->FirstChildElement("duration")->FloatText(), 1.f);
        for (const char* flag : {"immunity", "shamanHelp"})
            EXPECT_NE(sickness->FirstChildElement(flag), nullptr) << flag;
        float mobility = 0.f;
        int signs = 0;
        for (const XMLElement* sign = sickness->FirstChildElement("sign"); sign != nullptr;
             sign = sign->NextSiblingElement("sign")) {
            ++signs;
            EXPECT_NE(symptoms->FirstChildElement(Text(sign).c_str()), nullptr) << Text(sign);
            signed_.insert(Text(sign));
            // Mobility is 1 in health, so the effects must add up to more than -1: -0.4 and -0.5
            // pass, -0.6 and -0.5 fail. A symptom without a motor effect is not in the map and
            // counts as 0.
            if (Text(sign) != "Coma")
                mobility += motor[Text(sign)];
        }
        EXPECT_GT(signs, 0);
        // The signs short of a coma never stop it moving.
        EXPECT_GT(mobility, -1.f);
    }
    std::set<std::string> covered;
    for (const auto& [name, mode] : modes)
        covered.insert(mode);
    // Equality works both ways: a mode that no sickness uses fails, and so does a mode not listed
    // here.
    EXPECT_EQ(covered, (std::set<std::string>{"infection", "air", "water", "cold", "hot", "hungry",
                                              "thirsty", "shamanInit"}));
    EXPECT_EQ(modes["Hypothermia"], "cold");
    EXPECT_EQ(modes["Hyperthermia"], "hot");
    EXPECT_NE(symptoms->FirstChildElement("Coma"), nullptr);
    EXPECT_TRUE(signed_.count("Coma"));
}

namespace {

// Whole ticks until the creature's next hourly step has run, with the work done before each.
void RunHour(CreatureKit& kit, const VGO& creature, const std::function<void()>& eachTick)
{
    // The body runs before the test, so a call made right after an hourly step goes on to the next
    // one. By the time of the test the clock has moved on, hence the seed less one.
    do {
        eachTick();
        kit.Tick();
    } while (!kit.Clock().IsDayFractionTick(24, creature.GetRandSeed() - 1));
}

void Feed(const std::vector<boost::shared_ptr<Human>>& people)
{
    // Full needs keep hunger, thirst and tiredness from interfering with the sickness under test.
    for (const auto& person : people)
        person->m_needs.m_food = person->m_needs.m_water = person->m_needs.m_sleep = 100.f;
}

} // namespace

TEST(SicknessInTheWorld, AMemberFallsIllFromColdAndBadAirAndAHerbHastensRecovery)
{
    CreatureKit kit;

    // Kept cold but above freezing, a member catches a cold sickness at an hourly step;
    // hypothermia goes at the first hour it is warm again.
    boost::shared_ptr<Human> cold = kit.Member(2, 2);
    int hours = 0;
    // The sickness is tested first, so hours counts only the hours run without it; giving up
    // leaves it at 2001.
    while (!cold->m_diseaseM.HasSickness("Hypothermia") && hours++ < 2000) {
        RunHour(kit, *cold, [&] {
            // Set again before each tick, because the world's own step may move the body's
            // temperature.
            cold->m_bodyTemp = 34.f;
            Feed({cold});
        });
    }
    ASSERT_TRUE(cold->m_diseaseM.HasSickness("Hypothermia")) << hours;
    RunHour(kit, *cold, [&] {
        cold->m_bodyTemp = 37.f;
        Feed({cold});
    });
    EXPECT_FALSE(cold->m_diseaseM.HasSickness("Hypothermia"));

    // Two members of little immunity beside a marsh catch its ague.
    auto marsh = boost::dynamic_pointer_cast<Resource>(kit.Create("Marsh", "Miasma", 10, 4));
    ASSERT_TRUE(marsh);
    const std::vector<boost::shared_ptr<Human>> pair{kit.Member(10, 4), kit.Member(10, 4)};
    // Lowered only until each falls ill; the loop puts it back to 0 so that both recover under the
    // same conditions.
    for (const auto& person : pair)
        person->m_diseaseM.m_immunityMod = -200.f;
    // -1 stands for "not yet"; otherwise these hold the tick at which the change was first seen.
    std::vector<int> caughtAt(2, -1);
    std::vector<int> recoveredAt(2, -1);
    // The second member, without a herb, should recover last, so its recovery ends the loop;
    // twenty days is the limit.
    for (int tick = 0; tick < 20 * kit.Clock().GetTicksPerDay() && recoveredAt[1] < 0; ++tick) {
        Feed(pair);
        kit.Tick();
        for (std::size_t i = 0; i < 2; ++i) {
            const bool sick = pair[i]->m_diseaseM.HasSickness("Ague");
            if (sick && caughtAt[i] < 0) {
                caughtAt[i] = tick;
                pair[i]->m_diseaseM.m_immunityMod = 0.f;
                // The first eats a herb at once.
                if (i == 0) {
                    const boost::shared_ptr<VGO> yarrow = kit.Create("Herb", "Yarrow", 10, 4);
                    ASSERT_TRUE(yarrow);
                    pair[0]->HandleMessage(
                        Telegram(yarrow->m_id, pair[0]->m_id, MsgType::eUsed, -1));
                }
            }
            // Being well counts as recovery only after a catch, and only the first recovery is
            // kept.
            if (!sick && caughtAt[i] >= 0 && recoveredAt[i] < 0)
                recoveredAt[i] = tick;
        }
        // The marsh has to last until both are ill. IsDead keeps later ticks from killing it
        // again.
        if (caughtAt[0] >= 0 && caughtAt[1] >= 0 && !marsh->IsDead())
            marsh->Die(2);
    }
    // A -1 left in either list would make the differences below meaningless, so these stop the
    // test first.
    ASSERT_GE(caughtAt[0], 0);
    ASSERT_GE(caughtAt[1], 0);
    ASSERT_GE(recoveredAt[0], 0);
    ASSERT_GE(recoveredAt[1], 0);
    // Ague lasts 60: fifteen two-hour steps, of which the herb's 8 remedy points save two.
    const int step = kit.Clock().GetTicksPerDay() / 12;
    EXPECT_LE(recoveredAt[0] - caughtAt[0], 13 * step);
    EXPECT_GT(recoveredAt[1] - caughtAt[1], 14 * step);
}

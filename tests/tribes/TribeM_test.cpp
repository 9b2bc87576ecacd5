// The tribes manager: ids, names, tattoos and species of a new game's tribes, the lookups, the
// hostility factor, the discovery effects, the hourly steps at each tribe's phase, and the same
// tribes from the same seed.

#include "support/TestWorld.h"

#include "core/HexGeometry.h"
#include "support/ArchiveText.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using testing_support::CountLines;
using testing_support::TestWorld;

// Builds worlds with a handful of tribes and checks what the tribes manager makes of them. Most
// tests pass the settings below through Create and read the result back through the manager, the
// player's tribe, the log or a saved text. Tests that need missing or scanty data replace the
// sheets first, because the lists are read while the tribes are made. Counts of draws on the
// world's random generators show how much chance a creation used. Tests that count messages from
// later calls clear the log after creation.
TribeData Settings(int foreign)
{
    TribeData data;
    data.SetName("Ours");
    data.SetNumForeignTribes(foreign);
    data.SetAvgProsperity(2500.f);
    data.SetTattoo("TattooSpiral");
    return data;
}

// A world whose tribes are made by the test.
struct TribeMKit : TestWorld {
    explicit TribeMKit(int width = 30, int height = 30) : TestWorld(ObjectsStart(width, height)) {}
    TribeM& Tribes() const { return Gom().m_tribeM; }
    // InitTribes runs first, so that DistributePointers works on a manager that already holds the
    // tribes made from the settings.
    void Create(const TribeData& data)
    {
        Gom().InitTribes(data);
        Tribes().DistributePointers();
    }
};

} // namespace

TEST(TribeM, ForeignTribesTakeTheFirstIdsAndTheHistoryBegins)
{
    TribeMKit kit;
    kit.Create(Settings(3));
    TribeM& tribes = kit.Tribes();
    const auto foreign = tribes.GetForeignTribes();
    ASSERT_EQ(foreign.size(), 3u);
    int id = 1;
    std::set<std::string> names;
    std::set<std::string> tattoos;
    for (const auto& tribe : foreign) {
        // Ids follow the order of the list: 1, 2, 3 for the foreign tribes, which leaves 4 for the
        // player's tribe, made after them.
        EXPECT_EQ(tribe->GetID(), id++);
        names.insert(tribe->GetName());
        tattoos.insert(tribe->GetTattoo());
        EXPECT_EQ(tribe->GetSpecies(), ObjInfo("Homo", "Nomad"));
        EXPECT_FALSE(tribe->GetSpeciesDescription().empty());
        EXPECT_EQ(tribes.GetTribe(tribe->GetID()), tribe);
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(tribes.m_userTribe->GetID(), 4);
    EXPECT_EQ(tribes.GetLastTribeID(), 4);
    EXPECT_EQ(tribes.GetTribe(4), tribes.m_userTribe);
    // The player's tattoo and the foreign ones left the free list; three of six stay free.
    EXPECT_EQ(tribes.m_userTribe->GetTattoo(), "TattooSpiral");
    std::vector<std::string> free = tribes.GetFreeTattoos();
    EXPECT_EQ(std::count(free.begin(), free.end(), "TattooSpiral"), 0);
    for (const std::string& taken : tattoos)
        EXPECT_EQ(std::count(free.begin(), free.end(), taken), 0) << taken;
    // Free and taken tattoos must add up to six without counting one twice, so the player's is
    // added only if no foreign tribe has it. Three other foreign tattoos leave 6 - 3 - 1 = 2 free;
    // if one of the three is the player's, 3 stay free.
    EXPECT_EQ(free.size() + tattoos.size() + (tattoos.count("TattooSpiral") ? 0 : 1), 6u);

    const std::list<TimelineEvent> history = kit.Events().m_timeline.GetEvents();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.front().m_day, 1);
    EXPECT_EQ(history.front().m_text, "The people of Ours are formed");

    // The copy starts as an empty manager. Saving it again and comparing the texts covers whatever
    // the archive holds, not just the fields that have a getter.
    TribeM loaded;
    testing_support::SaveAndLoad(tribes, loaded);
    EXPECT_EQ(loaded.GetLastTribeID(), 4);
    EXPECT_EQ(testing_support::SaveToText(loaded), testing_support::SaveToText(tribes));
}

TEST(TribeM, WithoutForeignTribesNothingIsDrawnAndLookupsMiss)
{
    TribeMKit kit;
    // The count is taken before creation, so the comparison below sees only the draws that Create
    // itself makes on the object generator.
    const int before = kit.Rand().m_objRand.GetCalls();
    kit.Create(Settings(0));
    TribeM& tribes = kit.Tribes();
    // The player's tattoo is no draw; nothing else was made.
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), before);
    EXPECT_EQ(tribes.m_userTribe->GetID(), 1);
    // Clearing here drops the messages of creation, so the counts below belong to the failing
    // lookups alone.
    kit.ClearLog();
    EXPECT_EQ(tribes.GetRandomForeignTribeID(7), -1);
    EXPECT_EQ(tribes.GetHighestForeignProsperity(), 0);
    EXPECT_FALSE(tribes.GetTribe(9));
    EXPECT_FALSE(tribes.GetForeignTribe(0));
    // A miss gives 0, the same factor as a neutral relation would. Only the alert naming id 2
    // tells the two apart.
    EXPECT_FLOAT_EQ(tribes.GetHostilityFactor(2), 0.f);
    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "ERROR: No foreign tribes"), 1) << log;
    EXPECT_EQ(CountLines(log, "ERROR: No tribe found with highest prosperity"), 1) << log;
    EXPECT_EQ(CountLines(log, "ALERT: No tribe with this id: 9"), 1) << log;
    EXPECT_EQ(CountLines(log, "ALERT: No foreign tribe with this id: 2"), 1) << log;
}

TEST(TribeM, OneEntryPerNamePartGivesOneTribeAfterAHundredAttempts)
{
    TribeMKit kit;
    // One entry in each of the three lists allows a single name, 1 * 1 * 1. Names may not repeat,
    // so after the first tribe further attempts fail, and creation has to give up rather than loop
    // for ever.
    testing_support::LoadText(kit.Store().m_tribesSheet,
                              "<tribes><allNames><tribeNames><one>Kin</one><two>of the</two>"
                              "<three>Hills</three></tribeNames></allNames></tribes>");
    // A hundred attempts of three name parts make 300 draws. The check below asks for at least
    // that many, as the tribe's own draws come on top and their number is left open.
    const int before = kit.Rand().m_objRand.GetCalls();
    kit.Tribes().CreateForeignTribes(3);
    ASSERT_EQ(kit.Tribes().GetForeignTribes().size(), 1u);
    EXPECT_EQ(kit.Tribes().GetForeignTribes().front()->GetName(), "Kin of the Hills");
    // 300 name draws, then the one tribe's own draws.
    EXPECT_GE(kit.Rand().m_objRand.GetCalls() - before, 300);
    // Without tattoos, species, hair or discovery types the tribe still comes, with blanks.
    const auto tribe = kit.Tribes().GetForeignTribes().front();
    EXPECT_EQ(tribe->GetTattoo(), "");
    EXPECT_EQ(tribe->GetSpecies(), ObjInfo());
    // The shortage of types does not shorten the list: the tribe still gets its three discoveries,
    // and the alert comes once for the tribe, not once per discovery.
    EXPECT_EQ(tribe->GetDiscoveries().size(), 3u);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Not enough discovery types"), 1);
}

TEST(TribeM, AMissingListIsReportedOnceAtCreation)
{
    TribeMKit kit;
    // Both sheets must be emptied before Create, which is when the lists are looked up and their
    // absence is reported.
    testing_support::LoadText(kit.Store().m_tribesSheet, "<tribes/>");
    testing_support::LoadText(kit.Store().m_localMapSheet, "<localmap/>");
    kit.Create(Settings(1));
    const std::string log = kit.Log();
    for (const char* path :
         {"allNames/tribeNames", "tattoos/select", "foreignTribes/tribe", "tribeRelation", "hair"})
        EXPECT_EQ(CountLines(log, std::string("ALERT: Tribe data missing: ") + path), 1) << path;
    const auto tribe = kit.Tribes().GetForeignTribes().front();
    // Three empty name parts joined by two spaces, just as "Kin", "of the" and "Hills" join to
    // "Kin of the Hills".
    EXPECT_EQ(tribe->GetName(), "  ");
    EXPECT_EQ(tribe->GetHairColour(), sf::Color::Black);
}

TEST(TribeM, TheHostilityFactorIsMinusTheRelationOverTwoHundred)
{
    TribeMKit kit;
    kit.Create(Settings(1));
    const auto tribe = kit.Tribes().GetForeignTribes().front();
    const int player = kit.Tribe().GetID();
    for (float relation : {-50.f, -200.f, 200.f, -450.f}) {
        // ChangeRelation adds to the present value, so the difference is passed to land on the
        // wanted relation. At -50 the factor is 0.25, at 200 it is -1, and at -450 it is 2.25, so
        // the factor is not cut off at 1.
        tribe->ChangeRelation(player, relation - tribe->GetRelation(player));
        EXPECT_FLOAT_EQ(kit.Tribes().GetHostilityFactor(tribe->GetID()), -relation / 200.f);
    }
}

TEST(TribeM, DiscoveryEffectsMeasureThePlayersTribe)
{
    TribeMKit kit(40, 40);
    kit.Create(Settings(1));
    TribeM& tribes = kit.Tribes();
    UserTribe& ours = kit.Tribe();
    // The measure is picked by name. The tribe id stays -1 for measures of the player's tribe
    // alone; the size effect compares with a foreign tribe and needs a real id.
    const auto measure = [&tribes](const char* name, int tribeID = -1) {
        TribeDiscoverData record;
        record.m_measure = name;
        record.m_tribeID = tribeID;
        return tribes.GetDiscoveryEffect(record);
    };
    // An area of 1 + 3r(r + 1) cells: 169, 217, 271.
    const float expected[] = {0.f, std::sqrt(17.f / 40.f), std::sqrt(71.f / 40.f)};
    // The effect is the root of the area's excess over 200 cells, divided by 40. Radius 7 gives
    // 169 cells and so 0, radius 8 gives 217 and sqrt(17 / 40), about 0.65, and radius 9 gives 271
    // and sqrt(71 / 40), about 1.33. The same centre is used throughout, so each larger area
    // swallows the one before.
    for (int r = 7; r <= 9; ++r) {
        ours.ExpandInfluence(20, 20, r, false);
        EXPECT_FLOAT_EQ(measure("InfluenceEffect"), expected[r - 7]) << r;
    }
    kit.Place(ObjType::eFire, 20, 20);
    kit.Place(ObjType::eFire, 21, 20);
    kit.Place(ObjType::eFire, 21, 20); // one cell counts once
    kit.Place(ObjType::eFire, 1, 1);   // outside the area
    // Of the four fires, two cells count, (20, 20) and (21, 20), and the effect for two is
    // sqrt(5), about 2.24.
    EXPECT_FLOAT_EQ(measure("FireEffect"), std::sqrt(5.f));
    EXPECT_FLOAT_EQ(measure("HuntEffect"), 0.f);
    EXPECT_FLOAT_EQ(measure("FoodSizeEffect"), 0.f); // no members
    EXPECT_FLOAT_EQ(measure("TribeSizeEffect", 1), 0.f);
    EXPECT_FLOAT_EQ(measure("TRAITLIKABLE"), 0.f);
    kit.ClearLog();
    // An unknown measure yields 0 and a warning, so a discovery with an odd name changes nothing
    // but can be found in the log.
    EXPECT_FLOAT_EQ(measure("CharmEffect"), 0.f);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Discovery effect not accounted for: CharmEffect"), 1);
}

TEST(TribeM, TheSizeEffectComparesBothTribesAndAnEmptyForeignTribeGivesNothing)
{
    TribeMKit kit;
    kit.Create(Settings(1));
    const auto tribe = kit.Tribes().GetForeignTribes().front();
    TribeDiscoverData record;
    record.m_measure = "TribeSizeEffect";
    record.m_tribeID = tribe->GetID();
    for (int id = 1; id <= 6; ++id)
        kit.Tribe().AddMember(100 + id);
    // AddPopulation takes a difference: removing the present population and adding 8 leaves
    // exactly 8, whatever creation drew. With six members against 8 the effect is sqrt(6 / 8 * 12)
    // = sqrt(9) = 3.
    tribe->AddPopulation(-tribe->GetPopulation() + 8);
    EXPECT_FLOAT_EQ(kit.Tribes().GetDiscoveryEffect(record), std::sqrt(6.f / 8.f * 12.f));
    // 8 - 100 would be -92; the population stops at 0.
    tribe->AddPopulation(-100);
    EXPECT_EQ(tribe->GetPopulation(), 0);
    // The foreign population is the divisor, so at 0 the plain formula would give infinity. The
    // effect has to be 0 here, as an infinite one would spoil any relation it is added to.
    const float effect = kit.Tribes().GetDiscoveryEffect(record);
    EXPECT_TRUE(std::isfinite(effect));
    EXPECT_FLOAT_EQ(effect, 0.f);
}

TEST(TribeM, EachForeignTribeStepsAtItsOwnPhaseOfTheHour)
{
    TribeMKit kit;
    TribeData data = Settings(2);
    // The trait has to be in the settings before Create. Its value of 1 makes TRAITLIKABLE the one
    // modifier measure that is not 0 in this world.
    data.AddTrait("TRAITLIKABLE", 1.f);
    kit.Create(data);
    TribeM& tribes = kit.Tribes();
    kit.Tribe().SetDiplomacyUnlocked(true);
    const auto first = tribes.GetForeignTribes().front();
    const int player = kit.Tribe().GetID();
    first->AddKnowledge(1.f);
    // The tick at which the first tribe's hour comes.
    Counter& clock = kit.Clock();
    const int hour = clock.GetTicksPerHour();
    // The hour comes when ticks plus offset divide by the hour's length. With an hour of 10 ticks
    // and an offset of 3, for example, the phase is 7, since 7 + 3 = 10. A phase of 0 is replaced
    // by a whole hour so that the clock does move.
    const int phase = (hour - first->GetHourOffset() % hour) % hour;
    clock.Advance(phase == 0 ? hour : phase);
    ASSERT_TRUE(clock.IsDayFractionTick(24, first->GetHourOffset()));
    // The modifiers are copied before the update, so the expected change rests on the state the
    // step starts from.
    const auto modifiers = first->GetRelationModifiers();
    // Every measure but the trait is 0 in a world without an area, members or hunts.
    float expected = 0.f;
    for (const auto& m : modifiers)
        expected += m.m_measure == "TRAITLIKABLE" ? m.m_value / 24.f : 0.f;
    // Colour and hair similarity count like the modifiers: a daily amount, of which one hour adds
    // a twenty-fourth.
    expected += first->GetColourSimilarity() / 24.f + first->GetHairSimilarity() / 24.f;
    const float before = first->GetRelation(player);
    tribes.Update();
    EXPECT_NEAR(first->GetRelation(player) - before, expected, 1e-4f);
    // The step must write the relation on both sides; a change to one tribe alone would leave the
    // two disagreeing.
    EXPECT_FLOAT_EQ(kit.Tribe().GetRelation(first->GetID()), first->GetRelation(player));
    // One tick on, nothing moves.
    clock.Advance(1);
    const float after = first->GetRelation(player);
    // If the next tick were again the tribe's hour, a change would be right, so the check is made
    // only when it is not.
    if (!clock.IsDayFractionTick(24, first->GetHourOffset())) {
        tribes.Update();
        EXPECT_FLOAT_EQ(first->GetRelation(player), after);
    }
}

TEST(TribeDeterminism, OneSeedGivesTheSameTribesAndAnotherOtherTribes)
{
    const auto record = [](int seed) {
        TribeMKit kit;
        // Seeding must come before Create, which makes the draws; a later seed would leave the
        // tribes as they were.
        kit.Rand().Seed(seed);
        kit.Create(Settings(4));
        const RandGen& rand = kit.Rand();
        // The draw counts go with the saved text because an extra draw can leave these tribes
        // unchanged and still shift everything drawn after them.
        return std::make_pair(testing_support::SaveToText(kit.Tribes()),
                              std::vector<int>{rand.m_baseRand.GetCalls(),
                                               rand.m_objRand.GetCalls(),
                                               rand.m_mapRand.GetCalls()});
    };
    const auto first = record(11);
    const auto again = record(11);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    // Only the texts are compared for another seed, since the numbers of draws may well agree.
    EXPECT_NE(record(12).first, first.first);
}

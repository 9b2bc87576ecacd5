// A foreign tribe: its generation in draw order, knowledge and its thresholds, revealed
// relations, the likeness terms, the people that never go below 0, and raids.

#include "support/TestWorld.h"

#include "core/HexGeometry.h"
#include "creatures/Homo.h"
#include "support/ArchiveText.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

#include <boost/serialization/base_object.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

using testing_support::CountLines;
using testing_support::TestWorld;

// The world starts without foreign tribes, so a test that needs one makes it with Make and knows
// which it is. The average prosperity is set before any such tribe is made, because generation
// draws around it.
struct ForeignKit : TestWorld {
    ForeignKit() : TestWorld(ObjectsStart(30, 30))
    {
        TribeData data;
        data.SetName("Ours");
        data.SetNumForeignTribes(0);
        Gom().InitTribes(data);
        Gom().m_tribeData.SetAvgProsperity(6000.f);
        Gom().m_tribeM.DistributePointers();
    }
    // Relies on the manager appending each new tribe to the end of its list.
    boost::shared_ptr<HomoTribe> Make(const std::string& name)
    {
        Gom().m_tribeM.CreateForeignTribe(name);
        return Gom().m_tribeM.GetForeignTribes().back();
    }
    // Returns just the keys, in the order the events are held. It hides the base class's function
    // of the same name, which is why the tests write TestWorld::Events() when they need whole
    // events.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> keys;
        for (const EventGeneric& event : TestWorld::Events().GetEvents())
            keys.push_back(event.m_key);
        return keys;
    }
};

// A fully saturated colour whose hue reads back exactly, found along the colour wheel's edges.
sf::Color OfHue(int hue)
{
    // Each step tries one colour on each of the six edges: one channel full, one at zero, the
    // third running from 0 to 255. The hue is compared as RGBToHSV returns it, so -20 looks for a
    // colour whose hue reads as negative.
    for (int step = 0; step < 256; ++step) {
        const auto s = static_cast<sf::Uint8>(step);
        for (const sf::Color& colour :
             {sf::Color(255, s, 0), sf::Color(s, 255, 0), sf::Color(0, 255, s),
              sf::Color(0, s, 255), sf::Color(s, 0, 255), sf::Color(255, 0, s)}) {
            if (RGBToHSV(colour).h == hue)
                return colour;
        }
    }
    // This marks the test as failed but lets it run on, so a colour must still be returned.
    ADD_FAILURE() << "no colour of hue " << hue;
    return sf::Color::Black;
}

} // namespace

TEST(ForeignTribe, GenerationDrawsLooksProsperityAndPhaseInOrder)
{
    ForeignKit kit;
    // The copy is taken before the tribe is made, so it repeats the draws that generation takes
    // from the real unit. Each expectation below that calls it moves it on, so their order is the
    // order of generation and cannot be changed freely.
    RandUnit oracle = kit.Rand().m_objRand;
    const boost::shared_ptr<HomoTribe> tribe = kit.Make("Kin of the Hills");
    const sf::Color hair[] = {
        {24, 20, 18}, {60, 40, 26}, {106, 72, 44}, {140, 62, 30}, {196, 164, 108}};
    EXPECT_EQ(tribe->GetColour(), HSVToRGB(oracle.Next() % 255, 128, 255));
    EXPECT_EQ(tribe->GetTattooColour(), HSVToRGB(oracle.Next() % 255, 192, 255));
    EXPECT_EQ(tribe->GetHairColour(), hair[oracle.Next() % 5]);
    // The cast drops the fraction, and the population then follows by whole division: a prosperity
    // of 6000 gives 24 people, and 6249 still gives 24.
    const int prosperity = static_cast<int>(oracle.Normal(6000.f, 1200.f));
    EXPECT_EQ(tribe->GetProsperity(), prosperity);
    EXPECT_EQ(tribe->GetPopulation(), prosperity / 250);
    EXPECT_NEAR(tribe->GetPopulation(), 24, 12);
    // The raw draw is kept as it is, and it comes straight after the one for prosperity.
    EXPECT_EQ(tribe->GetHourOffset(), oracle.Next());
    EXPECT_FLOAT_EQ(tribe->GetKnowledge(), 0.f);
    // Three different discoveries, each bringing its relation type with a weight of 1 or 2.
    const auto discoveries = tribe->GetDiscoveries();
    ASSERT_EQ(discoveries.size(), 3u);
    std::set<std::string> types;
    for (const TribeDiscoverData& d : discoveries) {
        types.insert(d.m_type);
        EXPECT_EQ(d.m_tribeID, tribe->GetID());
        EXPECT_FALSE(d.m_measure.empty());
    }
    // A set drops repeats, so three entries mean three different types.
    EXPECT_EQ(types.size(), 3u);
    const auto modifiers = tribe->GetRelationModifiers();
    ASSERT_EQ(modifiers.size(), 3u);
    // Modifiers and discoveries are matched by position, so both lists must keep the order in
    // which they were made. The sign of the weight is left open.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(modifiers[i].m_type, discoveries[i].m_leadsTo);
        EXPECT_EQ(std::abs(modifiers[i].m_value) == 1.f || std::abs(modifiers[i].m_value) == 2.f,
                  true);
    }
}

TEST(ForeignTribe, ALikableTribeGetsItsTraitRelation)
{
    ForeignKit kit;
    // The trait goes in before the tribe is made, since the relation is expected from generation
    // itself. It comes after the ordinary modifiers, hence the look at the last one.
    kit.Gom().m_tribeData.AddTrait("TRAITLIKABLE", 1.f);
    const auto tribe = kit.Make("Kin of the Hills");
    const auto modifiers = tribe->GetRelationModifiers();
    ASSERT_FALSE(modifiers.empty());
    EXPECT_EQ(modifiers.back().m_type, "TraitRela");
    EXPECT_EQ(modifiers.back().m_measure, "TRAITLIKABLE");
    EXPECT_FLOAT_EQ(modifiers.back().m_value, 1.f);
    EXPECT_EQ(CountLines(kit.Log(), "Devav is likeable, adding trait"), 1);
}

TEST(ForeignTribe, KnowledgeShowsTheNameAndMakesItWellKnown)
{
    ForeignKit kit;
    const auto tribe = kit.Make("Kin of the Hills");
    struct Case {
        float knowledge;
        const char* name;
        bool wellKnown;
    };
    // The two limits differ at their edges: the name shows from exactly 0.25, while well known
    // needs more than 0.5.
    for (const Case& c :
         {Case{0.24f, "Unknown", false}, Case{0.25f, "Kin of the Hills", false},
          Case{0.5f, "Kin of the Hills", false}, Case{0.51f, "Kin of the Hills", true}}) {
        // Knowledge is only added to, so the difference brings it to the value wanted: from 0.24
        // to 0.25 the step is 0.01.
        tribe->AddKnowledge(c.knowledge - tribe->GetKnowledge());
        EXPECT_EQ(tribe->GetKnownName(), c.name) << c.knowledge;
        EXPECT_EQ(tribe->IsWellKnown(), c.wellKnown) << c.knowledge;
    }
}

TEST(ForeignTribe, AKnowledgeJumpRevealsOneRelationPerCheck)
{
    ForeignKit kit;
    const auto tribe = kit.Make("Kin of the Hills");
    const std::size_t held = tribe->GetRelationModifiers().size();
    // One jump passes every threshold at once, yet each check below handles a single one. The
    // first three checks give events 1, 2 and 3, and the fourth finds nothing left and stays at 3.
    tribe->AddKnowledge(5.5f);
    for (std::size_t check = 1; check <= 4; ++check) {
        tribe->CheckKnowledgeThresholds();
        const std::size_t revealed = std::min<std::size_t>(check, 3);
        EXPECT_EQ(kit.Events().size(), revealed) << check;
        // This is only an upper bound, because a reveal may find no new relation to add and still
        // post its event.
        EXPECT_LE(tribe->GetRelationModifiers().size(), held + revealed) << check;
    }
    for (const std::string& key : kit.Events())
        EXPECT_EQ(key, "RandomRelation");
    const EventGeneric event = kit.TestWorld::Events().GetEvents().front();
    EXPECT_EQ(event.m_kind, 3);
    EXPECT_NE(event.m_mainText.find("Kin of the Hills"), std::string::npos) << event.m_mainText;
    EXPECT_EQ(event.GetColour(), sf::Color(204, 204, 0));
    EXPECT_EQ(kit.TestWorld::Events().m_timeline.GetEvents().back().m_text,
              "You have discovered a new relation with Kin of the Hills");
}

TEST(ForeignTribe, ARevealWithNothingNewLeftStillTellsThePlayer)
{
    ForeignKit kit;
    const auto tribe = kit.Make("Kin of the Hills");
    // The sheet now offers one relation type with one measure, and the tribe is given that type
    // next, so whatever is drawn is already held. Loading it after Make leaves generation with the
    // usual sheet.
    testing_support::LoadText(kit.Store().m_tribesSheet,
                              "<tribes><tribeRelation><Only type=\"relations\"><measure>"
                              "FireEffect</measure></Only></tribeRelation></tribes>");
    tribe->AddRelationModifier("Only", 1.f);
    const std::size_t held = tribe->GetRelationModifiers().size();
    const int before = kit.Rand().m_objRand.GetCalls();
    tribe->DiscoverRelation();
    // The search gives up after a fixed number of draws. Changing that number would shift every
    // later draw from the same unit.
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - before, 20);
    EXPECT_EQ(tribe->GetRelationModifiers().size(), held);
    EXPECT_EQ(kit.Events(), std::vector<std::string>{"RandomRelation"});
    EXPECT_EQ(kit.TestWorld::Events().m_timeline.GetEvents().back().m_text,
              "You have discovered a new relation with Kin of the Hills");
}

TEST(ForeignTribe, LikenessOfHuesFollowsTheFoldedDistance)
{
    ForeignKit kit;
    const auto tribe = kit.Make("Kin of the Hills");
    struct Case {
        int ours, theirs;
        float term;
    };
    // The terms fit 3.15 less 0.05 for each step of distance, with large distances folded as 255
    // minus the distance. Hues -20 and 210 lie 230 apart, which folds to 25 and gives 3.15 - 1.25
    // = 1.9. A distance of 127 folds to 128 and gives -3.25, and 63 gives 0.
    for (const Case& c :
         {Case{40, 40, 3.15f}, Case{0, 127, -3.25f}, Case{-20, 210, 1.9f}, Case{0, 63, 0.f}}) {
        kit.Tribe().SetColour(OfHue(c.ours));
        tribe->SetColour(OfHue(c.theirs));
        // The hair takes the same two hues with the sides swapped, so the shared expected term
        // also shows that it does not matter whose hue is whose.
        kit.Tribe().SetHairColour(OfHue(c.theirs));
        tribe->SetHairColour(OfHue(c.ours));
        EXPECT_NEAR(tribe->GetColourSimilarity(), c.term, 1e-5f) << c.ours << " " << c.theirs;
        EXPECT_NEAR(tribe->GetHairSimilarity(), c.term, 1e-5f) << c.ours << " " << c.theirs;
    }
}

TEST(ForeignTribe, ThePeopleNeverGoBelowZeroAndTheHourStillDraws)
{
    ForeignKit kit;
    const auto tribe = kit.Make("Kin of the Hills");
    // The loss is far larger than any generated population, so the result shows the floor and not
    // a subtraction that happens to fit.
    tribe->AddPopulation(-10000);
    EXPECT_EQ(tribe->GetPopulation(), 0);
    tribe->SetProsperity(1000);
    Counter& clock = kit.Clock();
    clock.Advance(clock.GetTicksPerHour());
    // Counted after the clock has moved, so the difference holds only the update's own draws. Both
    // are taken even with no people left.
    const int before = kit.Rand().m_objRand.GetCalls();
    tribe->PeriodicUpdate();
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - before, 2);
    EXPECT_EQ(tribe->GetProsperity(), 950); // the target is 0: 5 per cent goes
    EXPECT_EQ(tribe->GetPopulation(), 0);
    EXPECT_EQ(tribe->GetPopulationHistory()->GetPoints().back().second, 0.f);
}

TEST(ForeignTribe, ARaidBringsArmedWarriorsAtOneEdgeCellAndANotice)
{
    ForeignKit kit;
    const auto tribe = kit.Make("Kin of the Hills");
    const int people = tribe->GetPopulation();
    kit.ClearLog();
    tribe->LaunchRaid(3);
    const std::list<int> members = tribe->GetMembers();
    ASSERT_EQ(members.size(), 3u);
    // A negative x means that no cell is known yet. The first raider sets it and the others must
    // match it.
    sf::Vector2i cell(-1, -1);
    for (int id : members) {
        const auto raider = boost::dynamic_pointer_cast<Homo>(kit.Gom().GetObject(id));
        ASSERT_TRUE(raider);
        EXPECT_TRUE(raider->IsWarrior());
        EXPECT_EQ(raider->m_tribe, tribe);
        if (cell.x < 0)
            cell = raider->GetPos();
        EXPECT_EQ(raider->GetPos(), cell);
    }
    // Only the top and bottom rows count as edges for a raid's arrival.
    EXPECT_TRUE(cell.y == 0 || cell.y == kit.Height() - 1) << cell.y;
    // Raiders become members without being taken out of the population number.
    EXPECT_EQ(tribe->GetPopulation(), people);
    EXPECT_EQ(CountLines(kit.Log(), "Launching raid"), 1);
    std::list<News> popups = kit.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front().m_text, "Kin of the Hills is launching a raid!");
    EXPECT_EQ(popups.front().m_countdown, 480);
    EXPECT_EQ(popups.front().m_pos, cell);

    // A raid of nobody adds no members and leaves the three from before in place.
    tribe->LaunchRaid(0);
    EXPECT_EQ(tribe->GetMembers().size(), 3u);
    EXPECT_EQ(kit.Popups().size(), 1u); // the same key replaces the notice
}

namespace {

// A damaged save's tribe base, written item by item in today's layout.
struct DamagedBase {
    std::list<int> members;
    std::string name = "Kin";
    int id = 1;
    // One relation is broken and one is sound, to show that mending the first leaves the second at
    // 12.
    std::map<int, float> relations{{2, std::numeric_limits<float>::quiet_NaN()}, {3, 12.f}};

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        int format = 4;
        sf::Color colour;
        int prosperity = 10;
        Histogram history;
        std::string tattoo;
        // The archive holds values by position, without names, so this order must match what the
        // tribe base reads. One colour and one history stand in for several fields, since their
        // contents do not matter here.
        ar& format& members& name& id& relations& colour& prosperity& history& tattoo& colour;
        ar& colour& history;
    }
};

// A damaged save's foreign tribe: negative people, knowledge that is no number.
struct DamagedForeign : DamagedBase {
    // Writes the base first and then the foreign tribe's own items, in the order HomoTribe reads
    // them. The empty record list is written twice, once for each of two lists.
    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        int format = 0;
        float knowledge = std::numeric_limits<float>::infinity();
        std::vector<TribeDiscoverData> records;
        int population = -7;
        std::vector<float> thresholds{2.f};
        int hourOffset = 17;
        Species species;
        ar& format& boost::serialization::base_object<DamagedBase>(*this);
        ar& knowledge& records& records& population& thresholds& hourOffset& species;
    }
};

// The tribes manager's record with an id counter behind its tribes.
struct DamagedManager {
    // The counter says 1 while the tribe put into the list by the test has id 2, so loading has to
    // raise it.
    std::list<boost::shared_ptr<HomoTribe>> foreign;
    boost::shared_ptr<UserTribe> user;

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        int format = 0;
        int lastID = 1;
        float threshold = -50.f;
        std::vector<std::string> tattoos;
        ar& format& foreign& user& lastID& threshold& tattoos;
    }
};

} // namespace

TEST(ForeignTribe, ADamagedRecordLoadsMendedAndSaysSo)
{
    ForeignKit kit;
    kit.ClearLog();
    HomoTribe tribe;
    // Saving one type and loading another works because the text carries only the values in order.
    testing_support::LoadFromText(testing_support::SaveToText(DamagedForeign()), tribe);
    EXPECT_EQ(tribe.GetPopulation(), 0);
    EXPECT_FLOAT_EQ(tribe.GetKnowledge(), 0.f);
    EXPECT_FLOAT_EQ(tribe.GetRelation(2), 0.f);
    EXPECT_FLOAT_EQ(tribe.GetRelation(3), 12.f);
    EXPECT_EQ(tribe.GetHourOffset(), 17);
    const std::string log = kit.Log();
    // The number at the end differs by message: here it is the bad value itself, for knowledge it
    // is the tribe's own id, and for a relation it is the id of the other tribe.
    EXPECT_EQ(CountLines(log, "ALERT: Saved tribe population below 0, set to 0: -7"), 1) << log;
    EXPECT_EQ(CountLines(log, "ALERT: Saved tribe knowledge not a number, set to 0: 1"), 1) << log;
    EXPECT_EQ(CountLines(log, "ALERT: Saved relation not a number, set to 0: 2"), 1) << log;

    DamagedManager manager;
    // The list is copied before the new tribe is made. Copied afterwards, it would already hold
    // that tribe, and the next line would add it a second time.
    manager.foreign = kit.Gom().m_tribeM.GetForeignTribes();
    manager.foreign.push_back(kit.Make("Kin of the Hills"));
    manager.user = kit.Gom().m_tribeM.m_userTribe;
    TribeM loaded;
    kit.ClearLog();
    testing_support::LoadFromText(testing_support::SaveToText(manager), loaded);
    EXPECT_EQ(loaded.GetLastTribeID(), 2);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Saved last tribe id below the largest id, raised: 1 2"),
              1)
        << kit.Log();
}

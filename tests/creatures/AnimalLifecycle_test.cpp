// A creature's life as a class: the order of its set-up, its family at creation, what its stats
// give it, its health, enmity and fitness rules, its walking frame and its saved record.

#include "CreatureKit.h"

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace creatures_test;

namespace {

// A Mammal that notes each set-up step of its factory.
class Recorder : public Mammal {
public:
    // This and the next two overrides run the Mammal step first and note it afterwards, so the
    // list shows the order in which the steps finished.
    void InitPtrs(const EnginePtrs& ptrs) override
    {
        Mammal::InitPtrs(ptrs);
        m_steps.push_back("InitPtrs");
    }
    void LoadStats(const ObjInitParams& params, const FamilyParams& family) override
    {
        Mammal::LoadStats(params, family);
        m_steps.push_back("LoadStats");
    }
    void Load() override
    {
        Mammal::Load();
        m_steps.push_back("Load");
    }

    std::vector<std::string> m_steps;

private:
    // Registered and holding itself, and nothing handed over yet.
    void MakeBrain() override
    {
        const bool ready = m_id > 0 && m_ownPtr && m_enginePtrs.m_gom == nullptr;
        // A wrong state is noted as a different word, so it shows up in the comparison of steps
        // and needs no assertion here.
        m_steps.push_back(ready ? "brain" : "brain out of order");
        // The base version is not called, so the brain has to be made here; the factory test later
        // asks it for its owner.
        m_brain = new MammalGoalThink();
    }
};

} // namespace

TEST(AnimalLifecycle, FactoriesSetUpInOrderAndFoundOrJoinFamilies)
{
    CreatureKit kit;
    boost::shared_ptr<Recorder> first = kit.Make<Recorder>("Bear", "Brown", 2, 2);
    ASSERT_TRUE(first);
    // The brain comes first, before the engine pointers are handed over, and the stats are read
    // before Load runs.
    EXPECT_EQ(first->m_steps, (std::vector<std::string>{"brain", "InitPtrs", "LoadStats", "Load"}));
    EXPECT_EQ(first->GetBrain()->GetOwner(), first);

    // No family given: the only member of a new one, numbered from 1.
    ASSERT_NE(first->m_family, nullptr);
    EXPECT_EQ(first->m_family->m_id, 1);
    EXPECT_EQ(first->m_family->m_members, std::list<int>{first->m_id});
    boost::shared_ptr<Mammal> loner = kit.Make("Bear", "Black", 3, 2);
    EXPECT_EQ(loner->m_family->m_id, 2);
    // A family given: appended once.
    boost::shared_ptr<Mammal> cub =
        kit.Make("Bear", "Brown", 2, 3, FamilyParams{first->m_family, 1, false});
    EXPECT_EQ(cub->m_family, first->m_family);
    EXPECT_EQ(first->m_family->m_members, (std::list<int>{first->m_id, cub->m_id}));
    // Three creatures but two families, because the cub joined the first bear's.
    EXPECT_EQ(kit.Gom().m_familyM.m_families.size(), 2u);
}

TEST(AnimalLifecycle, StatsGiveTheStartingState)
{
    CreatureKit kit;
    // The object unit as the creature's set-up will use it: its phase, its needs (sleep, food,
    // water), then its weight draw.
    RandUnit copy = kit.Rand().m_objRand;
    // The copy is taken before the creature is made and leaves the kit's own unit where it was, so
    // both give the same numbers. The draws must be repeated in exactly the creature's order; one
    // more or less would shift those after it.
    copy.Next();
    copy.Next();
    // Food starts between 50 and 99: a draw of 123 gives 50 + 23 = 73.
    const float food = 50.f + static_cast<float>(copy.Next() % 50);
    // The draw for water is used up only to reach the weight.
    copy.Next();
    // The weight varies around the sheet's 100 and is cut to a whole number, so a factor of 1.057
    // gives 105.
    const int adultWeight = static_cast<int>(100.f * copy.Normal(1.f, 0.1f));
    boost::shared_ptr<Mammal> cub =
        kit.Make("Bear", "Brown", 4, 4, FamilyParams{nullptr, 2, false});

    EXPECT_EQ(cub->GetAdultWeight(), adultWeight);
    // The current weight is the adult weight scaled by age: an adult weight of 104 gives 65 at a
    // multiplier of 0.625.
    EXPECT_FLOAT_EQ(cub->GetWeight(), adultWeight * cub->m_age.GetAgeMultiplier());
    // The cub is 2 and bears grow up at 4, so the multiplier is 0.25 + 0.75 x 0.5 = 0.625.
    EXPECT_FLOAT_EQ(cub->m_age.GetAgeMultiplier(), 0.25f + 0.75f * 2.f / 4.f);
    EXPECT_EQ(cub->GetHealth(), 100);
    EXPECT_FLOAT_EQ(cub->m_bodyTemp, 37.f);
    EXPECT_EQ(cub->GetCauseOfDeath(), "Unknown");
    EXPECT_EQ(cub->m_partnerID, -1);
    EXPECT_EQ(cub->m_chatCounter, 0);
    EXPECT_EQ(cub->GetBleeding(), 0);
    EXPECT_EQ(cub->m_pregnancy, 0);
    EXPECT_FALSE(cub->m_isHerbivore);
    EXPECT_EQ(cub->m_faction, "Bear");
    EXPECT_EQ(cub->m_animalSound, "sfxBearRoar");
    EXPECT_EQ(cub->GetName(), "Brown Bear");
    EXPECT_FLOAT_EQ(cub->m_needs.m_food, food);
    EXPECT_FLOAT_EQ(cub->m_motor.m_landSpeed, 10.f);
    EXPECT_FLOAT_EQ(cub->m_motor.m_stamina, 25.f);
    EXPECT_EQ(cub->m_fight.m_aggression, 50);
    // The young hit more weakly: 10 x 0.625 = 6.25, cut to 6.
    EXPECT_EQ(cub->m_fight.m_melee, static_cast<int>(10 * cub->m_age.GetAgeMultiplier()));
    EXPECT_FLOAT_EQ(cub->m_body.m_baseDefense, 4.f);
    EXPECT_EQ(cub->m_category, ObjType::eMammal);
    EXPECT_FALSE(cub->IsPlayerTribe());

    // A kind without a cooldown gets one, with a warning at every load.
    kit.ClearLog();
    boost::shared_ptr<Mammal> pike = kit.Make("Fish", "Pike", 5, 4);
    EXPECT_FLOAT_EQ(pike->m_fight.GetCoolDown(), 20.f);
    // No warning yet, so this cooldown comes from the data. The fallback is also 20, which means
    // that only the log can tell the two apart.
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Animal cooldown not set"), 0);
    // The new sheet names no cooldown, and loading the fight module again by hand makes it fall
    // back.
    kit.UseSheet(kit.Store().m_animalSheet, kit.Store().m_animalEntries,
                 R"(<animals><Fish type="obj"><category>Mammal</category><Pike type="obj"/>
                    </Fish></animals>)");
    pike->m_fight.Load();
    EXPECT_FLOAT_EQ(pike->m_fight.GetCoolDown(), 20.f);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Animal cooldown not set: " + pike->GetPosText()), 1);
}

TEST(AnimalLifecycle, MaximumHealthEnmityAndFitness)
{
    CreatureKit kit;
    // The trait adds half to a tribe member's maximum, 100 x 1.5 = 150, and nothing to a
    // stranger's.
    kit.Gom().m_tribeData.AddTrait("TRAITCONSTITUTION", 0.5f);
    boost::shared_ptr<Human> member = kit.Member(2, 2);
    boost::shared_ptr<Homo> stranger =
        kit.Make<Homo>("Homo", "Nomad", 3, 2, FamilyParams{nullptr, 20, false});
    ASSERT_TRUE(member && stranger);
    EXPECT_TRUE(member->IsPlayerTribe());
    EXPECT_EQ(member->GetMaxHealth(), 150);
    EXPECT_EQ(member->GetHealth(), 100); // no bonus at the start
    EXPECT_EQ(stranger->GetMaxHealth(), 100);
    // The maximum is worked out when asked for, so clearing the flag lowers it from 150 to 100 at
    // once.
    member->m_isTribeMember = false;
    EXPECT_EQ(member->GetMaxHealth(), 100);

    boost::shared_ptr<Mammal> a = kit.Make("Bear", "Brown", 4, 4);
    boost::shared_ptr<Mammal> b = kit.Make("Bear", "Brown", 5, 4);
    struct Faction {
        const char* a;
        const char* b;
        bool enemies;
    };
    for (const Faction& c :
         {Faction{"", "Wolf", true}, Faction{"Wolf", "", true}, Faction{"Wolf", "Wolf", false},
          Faction{"Wolf", "Bear", true}, Faction{"", "", true}}) {
        a->m_faction = c.a;
        b->m_faction = c.b;
        // Only two equal, non-empty factions are at peace. Two creatures without a faction are
        // enemies, so a plain comparison for equality would not do.
        EXPECT_EQ(a->IsEnemy(b), c.enemies) << "'" << c.a << "' against '" << c.b << "'";
    }

    struct Hurt {
        int bruise, cut;
        float efficiency;
    };
    // (100 - bruise) / 100 times (100 - cut) / 100, each factor at least 0.
    for (const Hurt& c : {Hurt{0, 0, 1.f}, Hurt{50, 0, 0.5f}, Hurt{50, 50, 0.25f},
                          Hurt{150, 0, 0.f}, Hurt{150, 150, 0.f}, Hurt{100, 10, 0.f}}) {
        // A new bear for each case, so that no injury carries over from the one before.
        boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Black", 6, 6);
        bear->m_body.AddPartBruise(BodyPart::eRightLeg, c.bruise);
        bear->m_body.AddPartCut(BodyPart::eRightLeg, c.cut);
        // The floor applies to each factor before they are multiplied. With a bruise and a cut of
        // 150 the product of the raw factors would be -0.5 x -0.5 = 0.25, and a ruined leg would
        // seem to work.
        EXPECT_FLOAT_EQ(bear->GetPartEfficiency(BodyPart::eRightLeg), c.efficiency)
            << c.bruise << " " << c.cut;
        EXPECT_FLOAT_EQ(bear->GetPartEfficiency(BodyPart::eLeftLeg), 1.f);
    }
    boost::shared_ptr<Mammal> lame = kit.Make("Bear", "Black", 7, 6);
    lame->m_body.AddPartBruise(BodyPart::eRightLeg, 50);
    lame->m_body.AddPartCut(BodyPart::eLeftLeg, 50);
    // The legs multiply and are not averaged: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(lame->GetLegEfficiency(), 0.25f);
}

TEST(AnimalLifecycle, SoundsAtMostOnceIn120Ticks)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    // Playing sets the wait to 120; a call during the wait leaves it running.
    bear->MakeSound();
    EXPECT_EQ(bear->m_soundCooldown, 120);
    kit.Tick();
    bear->MakeSound();
    // The tick took one off the wait, and the second call neither played nor set it back to 120.
    EXPECT_EQ(bear->m_soundCooldown, 119);
    // One of the 120 ticks has passed, so 119 more bring the wait to exactly 0.
    kit.Run(119);
    EXPECT_EQ(bear->m_soundCooldown, 0);
    bear->MakeSound();
    EXPECT_EQ(bear->m_soundCooldown, 120);
}

TEST(AnimalLifecycle, AWalkingCreatureIsDrawnMovedByItsStep)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    const Animate still = bear->GetAnimate();
    EXPECT_EQ(still.m_offset, sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(still.m_inset, sf::Vector2f(0.f, 0.f));

    // Halfway through a step: f 0.5, n = |trunc(0.5 x 4 x pi)| = 6, a bob of 0.5 x 4 x sin(6).
    bear->m_motor.m_progress = 450;
    const Animate step = bear->GetAnimate();
    // sin(6) is about -0.279, so the offset is about -0.56.
    EXPECT_FLOAT_EQ(step.m_offset.y, 2.f * std::sin(6.f));
    EXPECT_EQ(step.m_pixelPos, bear->GetPixelPos()); // the position stays the object's
    // The drawn rectangle follows the bob although the position does not.
    EXPECT_FLOAT_EQ(bear->GetDrawRect().top, bear->GetPixelPos().y + 2.f * std::sin(6.f));

    // The young are drawn smaller.
    boost::shared_ptr<Mammal> cub =
        kit.Make("Bear", "Brown", 5, 4, FamilyParams{nullptr, 1, false});
    EXPECT_EQ(cub->GetAnimate().m_inset, sf::Vector2f(10.f, 10.f));
}

// Gives a bear unusual values, saves it, changes the data sheet and loads the save again. Saved
// values must come back, values from the sheet must be read anew, and a second save must equal the
// first.
TEST(AnimalLifecycle, RecordLoadsBackAndSavesTheSameAndReadsItsDataAgain)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    bear->AddBleeding(12);
    bear->AddHealth(-30);
    // This and the values below differ from those of a new creature, where the partner is -1 and
    // the counters are 0, so a field lost in the save would show.
    bear->m_partnerID = 77;
    bear->m_chatCounter = 100;
    bear->m_isMigrant = true;
    bear->m_pregnancy = 3;
    bear->m_bodyTemp = 36.5f;
    bear->SetCauseOfDeath("Thirst");
    bear->m_needs.m_sleep = 12.f;
    bear->m_motor.m_stamina = 7.f;
    bear->m_fight.Engage(999); // an id that names nothing is kept
    // The cut also makes the bear bleed, by 4 on top of the 12 given above.
    bear->m_body.AddPartCut(BodyPart::eHead, 20);
    bear->m_age.SetAge(11.5f);
    boost::shared_ptr<Mammal> away = kit.Make("Bear", "Black", 6, 4);
    // The creature is both marked as inside a building and taken off its cell. Loading must keep
    // the mark and must not put the creature back on the cell.
    away->SetInBuilding(true);
    kit.Cell(6, 4).UnaddObject(away->m_id);
    // The ids are noted now because the pointers are let go before the reload.
    const int bearID = bear->m_id;
    const int awayID = away->m_id;
    const int family = bear->m_family->m_id;

    // The data changed since the save: what is not saved is read again.
    const std::string first = testing_support::SaveToText(&kit.Gom());
    std::string changed = kCreatureSheet;
    // 13 is the length of "<faction>Bear", so only that text is exchanged and the tag's end stays.
    changed.replace(changed.find("<faction>Bear"), 13, "<faction>Ursa");
    kit.UseSheet(kit.Store().m_animalSheet, kit.Store().m_animalEntries, changed);
    // The test lets go of its own references, so they do not keep the old creatures alive beside
    // the loaded ones.
    bear.reset();
    away.reset();
    // Clearing the log here makes the counts below cover only what comes after this point.
    kit.ClearLog();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));

    auto back = boost::dynamic_pointer_cast<Mammal>(kit.Gom().GetObject(bearID));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetHealth(), 70);
    EXPECT_EQ(back->GetMaxHealth(), 100);
    // The 4 from the head cut was part of the saved value; loading the cut must not add it a
    // second time.
    EXPECT_EQ(back->GetBleeding(), 12 + 4);
    EXPECT_EQ(back->m_partnerID, 77);
    EXPECT_EQ(back->m_chatCounter, 100);
    EXPECT_TRUE(back->m_isMigrant);
    EXPECT_EQ(back->m_pregnancy, 3);
    EXPECT_FLOAT_EQ(back->m_bodyTemp, 36.5f);
    EXPECT_EQ(back->GetCauseOfDeath(), "Thirst");
    EXPECT_FLOAT_EQ(back->m_needs.m_sleep, 12.f);
    EXPECT_FLOAT_EQ(back->m_motor.m_stamina, 7.f);
    EXPECT_EQ(back->m_fight.GetTargetID(), 999);
    EXPECT_EQ(back->m_body.GetPartCut(BodyPart::eHead), 20);
    EXPECT_FLOAT_EQ(back->m_age.GetAge(), 11.5f);
    ASSERT_NE(back->m_family, nullptr);
    EXPECT_EQ(back->m_family->m_id, family);
    // The brain must come back as the right class and be tied to the loaded creature, not to the
    // one that was saved.
    EXPECT_TRUE(dynamic_cast<MammalGoalThink*>(back->GetBrain()));
    EXPECT_EQ(back->GetBrain()->GetOwner(), back);
    // The faction is not part of the record, so it follows the changed sheet.
    EXPECT_EQ(back->m_faction, "Ursa");
    EXPECT_EQ(back->m_animalSound, "sfxBearRoar");
    EXPECT_FLOAT_EQ(back->m_motor.m_landSpeed, 10.f);
    EXPECT_TRUE(kit.Gom().m_bodyVertex.HasBody(bearID));
    const std::vector<int> onCell = kit.IdsOn(4, 4);
    // Exactly one, since a creature entered on its cell twice would also be found there.
    EXPECT_EQ(std::count(onCell.begin(), onCell.end(), bearID), 1);
    // The away creature stays off its cell.
    auto gone = boost::dynamic_pointer_cast<Mammal>(kit.Gom().GetObject(awayID));
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->IsInBuilding());
    EXPECT_TRUE(kit.IdsOn(6, 4).empty());
    EXPECT_EQ(CountLines(kit.Log(), "ALERT"), 0) << kit.Log();
    EXPECT_EQ(CountLines(kit.Log(), "WARNING"), 0) << kit.Log();

    // What was loaded saves as it was saved, the data's faction aside.
    std::string again = testing_support::SaveToText(&kit.Gom());
    // The whole texts are compared, so a field that changes between saving and loading shows up
    // even if no check above names it.
    EXPECT_EQ(again, first);
}

TEST(AnimalLifecycle, ALoadedCreatureWithoutAFamilyFoundsOne)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    const int id = bear->m_id;
    // Leaving the family before the save gives a record that names none, which loading has to
    // repair.
    bear->RemoveFromFamily();
    ASSERT_EQ(bear->m_family, nullptr);
    bear.reset();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    auto back = boost::dynamic_pointer_cast<Mammal>(kit.Gom().GetObject(id));
    ASSERT_TRUE(back);
    ASSERT_NE(back->m_family, nullptr);
    // The new family must hold the creature's old id, and the repair is logged just once.
    EXPECT_EQ(back->m_family->m_members, std::list<int>{id});
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Loaded creature without family: " + std::to_string(id)),
              1);
}

TEST(AnimalLifecycle, BareCreaturesKeepTheirKindAndTickAndGoSafely)
{
    CreatureKit kit;
    // Made without their stats, as the object tests make them.
    boost::shared_ptr<Mammal> deer = kit.Place<Mammal>(ObjType::eMammal, 1, 1);
    boost::shared_ptr<Homo> homo = kit.Place<Homo>(ObjType::eHomo, 2, 1);
    boost::shared_ptr<Human> human = kit.Place<Human>(ObjType::eHuman, 3, 1);
    // A Human belongs to the player's tribe by its class alone, as no stats have been loaded; a
    // Homo does not.
    EXPECT_TRUE(human->IsPlayerTribe());
    EXPECT_FALSE(homo->IsPlayerTribe());
    EXPECT_TRUE(human->m_motor.m_canMove);
    EXPECT_FLOAT_EQ(human->GetPartEfficiency(BodyPart::eRightHand), 1.f);
    for (const boost::shared_ptr<VGO>& object :
         {boost::shared_ptr<VGO>(deer), boost::shared_ptr<VGO>(homo),
          boost::shared_ptr<VGO>(human)}) {
        boost::shared_ptr<VGO> loaded = SaveAndLoad(object);
        ASSERT_TRUE(loaded);
        // typeid on the objects themselves gives their real class, so a Human that came back as a
        // Homo would fail although both are held through the base pointer.
        EXPECT_EQ(typeid(*loaded), typeid(*object));
        EXPECT_EQ(loaded->m_category, object->m_category);
        loaded->Remove(); // never placed in a world
    }
    // Without health they die at the end of their first tick, and go.
    boost::weak_ptr<Mammal> ended = deer;
    // The weak pointer can only expire once this last reference in the test is gone too.
    deer.reset();
    kit.Run(2);
    EXPECT_TRUE(ended.expired());
    // The test still holds the other two creatures, so those objects live on, but their ids must
    // have left the world's list as well.
    EXPECT_EQ(kit.Gom().GetAnimalIDs().size(), 0u);
}

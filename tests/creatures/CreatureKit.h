#pragma once

// The creature tests' world: the test world with the player's tribe on a 16 x 8 map, with the
// path search engine's grids and a fixture animal sheet in place of the shipped one, and the
// creatures made as their factories make them.

#include "objects/ObjectRoundTrip.h"
#include "support/ArchiveText.h"
#include "support/TestWorld.h"

#include "creatures/CreatureFactory.h"
#include "creatures/FamilyUnit.h"
#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "world/paths/PathM.h"

#include <string>

namespace creatures_test {

using objects_test::SaveAndLoad;
using testing_support::CountLines;
using testing_support::TestWorld;

// Bears walk but cannot swim; pike swim but cannot walk; the Homo group's two entries are a
// foreign tribe member and a tribe member, of two factions; a girl has no cover of her own.
// Brown bears leave the first of two corpse kinds, black ones have none (and leave the default).
const char* const kCreatureSheet = R"(<animals>
  <Bear type="obj">
    <category>Mammal</category>
    <stats>
      <weight>100</weight><health>100</health><ageAdult>4</ageAdult><ageDeath>30</ageDeath>
      <landSpeed>10</landSpeed><waterSpeed>0</waterSpeed><sprint>1</sprint>
      <volume>6</volume><herdMax>10</herdMax>
    </stats>
    <combat><coolDown>20</coolDown><melee>10</melee><def>4</def><aggression>50</aggression></combat>
    <faction>Bear</faction><animalSound>sfxBearRoar</animalSound>
    <image><default>BearBrown</default></image>
    <Brown type="obj">
      <corpse>
        <material><type>Carcass</type><name>Bear</name></material>
        <material><type>Carcass</type><name>Wolf</name></material>
      </corpse>
    </Brown>
    <Black type="obj"/>
  </Bear>
  <Fish type="obj">
    <category>Mammal</category>
    <stats>
      <weight>5</weight><health>30</health><ageAdult>1</ageAdult><ageDeath>5</ageDeath>
      <waterSpeed>8</waterSpeed>
    </stats>
    <combat><coolDown>20</coolDown></combat>
    <image><default>FishPike</default></image>
    <Pike type="obj"/>
  </Fish>
  <Homo type="obj">
    <category>Homo</category>
    <stats>
      <weight>60</weight><health>100</health><ageAdult>16</ageAdult><ageDeath>70</ageDeath>
      <landSpeed>12</landSpeed><waterSpeed>4</waterSpeed>
    </stats>
    <combat><coolDown>40</coolDown></combat>
    <faction>Homo</faction>
    <image>
      <default>HomoNomad</default>
      <defaultCover>CoverDefault</defaultCover><mCover>CoverMan</mCover><fCover>CoverWoman</fCover>
      <cmCover>CoverBoy</cmCover><cfCover></cfCover>
      <defaultHair>HairDefault</defaultHair><fHair>HairWoman</fHair>
    </image>
    <Human type="obj"><category>Human</category><faction>Radiru</faction></Human>
    <Nomad type="obj"><faction>Nomad</faction></Nomad>
  </Homo>
</animals>)";

struct CreatureKit : TestWorld {
    // With `sounds`, the world records its sound requests.
    explicit CreatureKit(int width = 16, int height = 8, bool sounds = false)
        : TestWorld(WithSounds(TribesStart(width, height), sounds))
    {
        Paths().ResizeGrids();
        UseSheet(Store().m_animalSheet, Store().m_animalEntries, kCreatureSheet);
        ClearLog();
    }

    // A creature of the kind on the cell, as its factory makes it: an adult male of age 10 by
    // default, founding its own family unless given one.
    template <class T = Mammal>
    boost::shared_ptr<T> Make(const std::string& group, const std::string& name, int x, int y,
                              FamilyParams family = FamilyParams{nullptr, 10, true})
    {
        return CreateCreature<T>(ObjInitParams(x, y, group, name, Ptrs()), family);
    }
    boost::shared_ptr<Human> Member(int x, int y)
    {
        return Human::Create(ObjInitParams(x, y, "Homo", "Human", Ptrs()),
                             FamilyParams{nullptr, 20, true});
    }

    // Whole ticks of the world: objects, removals, clock.
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            Tick();
    }
    // Ticks until the creature's next tick of its n-times-a-day period has run.
    void RunPeriod(const VGO& creature, int n)
    {
        do {
            Tick();
        } while (!Clock().IsDayFractionTick(n, creature.GetRandSeed() - 1));
    }
    // Moves the creature's phase so that its n-times-a-day work falls on the current tick.
    void PhaseNow(VGO& creature, int n)
    {
        const int period = Clock().GetTicksPerDay() / n;
        creature.SetRandSeed(period + (period - Clock().GetTick() % period) % period);
    }
    static Start WithSounds(Start start, bool sounds)
    {
        start.sounds = sounds;
        return start;
    }
    // Moves the creature's phase so that its n-times-a-day work falls on the next tick.
    void PhaseTo(VGO& creature, int n)
    {
        const int period = Clock().GetTicksPerDay() / n;
        creature.SetRandSeed(period - Clock().GetTick() % period);
    }
};

} // namespace creatures_test

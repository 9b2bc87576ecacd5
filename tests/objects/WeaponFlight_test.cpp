// Weapons: their numbers, the aim and flight of a thrown or shot object, the strike on landing,
// and a world saved with an object in the air (with clothing and a plain item beside it).

#include "ItemsKit.h"

#include "support/HitDraws.h"

#include "core/HexGeometry.h"
#include "objects/items/Storage.h"
#include "objects/items/Weapon.h"
#include "objects/items/Wearable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace objects_test;
using namespace testing_support;

namespace {

// Creates an object and casts it to Weapon; the result is null if nothing was created or the
// object is of another class, so the callers that could be misled assert on it first. With the
// default container of -1 the weapon lies on cell (x, y); a creature's id puts it in that
// creature's hands instead.
boost::shared_ptr<Weapon> MakeWeapon(TestWorld& kit, const std::string& group,
                                     const std::string& name, int x, int y, int container = -1)
{
    return boost::dynamic_pointer_cast<Weapon>(kit.Create(group, name, x, y, container));
}

bool InProjectileList(TestWorld& kit, const boost::shared_ptr<VGO>& object)
{
    for (const auto& projectile : kit.Gom().GetProjectiles()) {
        if (projectile == object)
            return true;
    }
    return false;
}

// Ticks the object until it has landed; the number of ticks it took.
int FlyUntilLanded(const boost::shared_ptr<Weapon>& weapon)
{
    int ticks = 0;
    // The cap of 100 ticks keeps a weapon that never lands from hanging the run: the loop ends and
    // the caller's exact tick count then fails.
    while (weapon->IsInFlight() && ticks < 100) {
        weapon->Update();
        ++ticks;
    }
    return ticks;
}

// Deer that always and never dodge, with a little health.
const char* kTargetSheet = R"(<animals>
  <Deer type="obj">
    <category>Mammal</category>
    <stats><health>50</health><landSpeed>10</landSpeed><weight>40</weight></stats>
    <combat><coolDown>20</coolDown></combat>
    <Sure type="obj"><combat><dodgeChance>100</dodgeChance></combat></Sure>
    <Slow type="obj"><combat><dodgeChance>0</dodgeChance></combat></Slow>
  </Deer>
</animals>)";

// The stick has damage but no cooldown entry, which is what sets off the warning when it loads.
const char* kStickSheet = R"(<items>
  <Weapon type="obj"><category>Weapon</category>
    <Stick type="obj"><ability><Damage>1</Damage></ability></Stick>
  </Weapon>
</items>)";

} // namespace

TEST(WeaponFlight, AimAndPathTable)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<Weapon> spear = MakeWeapon(kit, "Weapon", "Spear", 4, 4);
    ASSERT_TRUE(spear);
    struct Case {
        const char* what;
        int c, d; // target pixel from (100, 200)
        float heading;
        std::size_t points;
    };
    // Headings are in degrees clockwise from straight up, with y growing downwards, and lie
    // between -180 and 180. The number of points is the distance divided by 30, with the fraction
    // dropped: 64 pixels give 2 points, 90 give exactly 3, and (48, 32) is 57.7 pixels away and
    // gives 1. On the diagonal, the heading is 90 degrees plus the 33.69 by which the line dips
    // below the horizontal.
    const Case cases[] = {
        {"own cell", 100, 200, 0.f, 0},
        {"cell below", 100, 264, 180.f, 2},
        {"straight up", 100, 100, 0.f, 3},
        {"diagonal neighbour", 148, 232, 123.690068f, 1}, // 57 pixels
        {"due right", 190, 200, 90.f, 3},
        {"due left", 10, 200, -90.f, 3},
        {"up and left", 40, 140, -45.f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AimHeading(100, 200, c.c, c.d), c.heading, 1e-4) << c.what;
        spear->AimProjectile(100, 200, c.c, c.d);
        const auto& path = spear->GetFlightPath();
        EXPECT_EQ(path.size(), c.points) << c.what;
        // SFML keeps a sprite's rotation within 0 to 360, so the expected heading is brought into
        // that range first: -45 becomes 315, while 0 becomes 360 and then 0 again.
        const float rotation = std::fmod(c.heading + 360.f, 360.f);
        EXPECT_NEAR(spear->m_sprite.GetSprite().getRotation(), rotation, 1e-3) << c.what;
        // Every point is 30 pixels further along the line to the target.
        float along = 0.f;
        // For an empty path, as on the thrower's own cell, this loop checks nothing; the size
        // check above covers that case.
        for (const sf::Vector2f& point : path) {
            along += 30.f;
            const sf::Vector2f from = point - sf::Vector2f(100.f, 200.f);
            EXPECT_NEAR(std::sqrt(from.x * from.x + from.y * from.y), along, 1e-3) << c.what;
        }
    }
}

TEST(WeaponFlight, DamageAbilitiesCooldownAndHolder)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<Weapon> bow = MakeWeapon(kit, "Weapon", "Bow", 4, 4);
    boost::shared_ptr<Weapon> spear = MakeWeapon(kit, "Weapon", "Spear", 4, 4);
    EXPECT_FLOAT_EQ(bow->GetDamage("Damage"), 52.f);
    EXPECT_FLOAT_EQ(spear->GetDamage("Damage"), 4.f);
    EXPECT_FLOAT_EQ(spear->GetDamage("Hunting"), 2.f);
    EXPECT_EQ(spear->m_throwRange, 4);
    EXPECT_FLOAT_EQ(spear->GetCooldown(), 40.f);
    // An unknown name answers 0 and stays listed, as the weapon saves it.
    EXPECT_FLOAT_EQ(spear->GetDamage("Digging"), 0.f);
    EXPECT_EQ(spear->GetAbilities().count("Digging"), 1u);

    // Who strikes: the weapon alone, its holder, or nobody known.
    boost::shared_ptr<Human> hunter = MakeCreature<Human>(kit, 5, 5);
    // The knife is made inside the hunter, so the blow below has two different ids: the attacker
    // is the holder and the source is the knife. The spear lies on the ground and fills both
    // places itself.
    boost::shared_ptr<Weapon> knife = MakeWeapon(kit, "Knife", "Stone", 5, 5, hunter->m_id);
    AttackPower blow = spear->GetAttackPower();
    EXPECT_EQ(blow.attackerId, spear->m_id);
    EXPECT_EQ(blow.sourceId, spear->m_id);
    EXPECT_FLOAT_EQ(blow.power, 4.f);
    blow = knife->GetAttackPower();
    EXPECT_EQ(blow.attackerId, hunter->m_id);
    EXPECT_EQ(blow.sourceId, knife->m_id);
    EXPECT_FLOAT_EQ(blow.efficiency, 1.f);
    // No object has this id, so the holder can't be found and the attacker becomes 0 rather than
    // the knife.
    knife->m_containerID = 987654;
    EXPECT_EQ(knife->GetAttackPower().attackerId, 0);

    // A weapon without a cooldown says so at every load and keeps it.
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, kStickSheet);
    // Cleared after the sheet is swapped and before the stick is made, so the count of 1 below
    // covers the stick's creation alone.
    kit.ClearLog();
    boost::shared_ptr<Weapon> stick = MakeWeapon(kit, "Weapon", "Stick", 2, 3);
    EXPECT_FLOAT_EQ(stick->GetCooldown(), 0.f);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Weapon cooldown is zero: Stick Weapon " +
                                        std::to_string(stick->m_id) + " (2, 3)"),
              1)
        << kit.Log();
    // The log is not cleared before this second load, so the expected 2 is one warning from
    // creation and one from here.
    stick->Load();
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Weapon cooldown is zero"), 2);
}

TEST(WeaponFlight, LandingStrikesOrIsDodgedAndLands)
{
    TestWorld kit(TestWorld::ObjectsStart());
    // The sheet has to be in place before the first deer is created, since the deer takes its
    // health and dodge chance from it.
    kit.UseSheet(kit.Store().m_animalSheet, kit.Store().m_animalEntries, kTargetSheet);
    struct Case {
        const char* deer; // its dodge chance: "Sure" 100, "Slow" 0
        bool creature;    // else a stone lies there instead
    };
    // Three rounds: a deer that can't dodge is hit, a deer that always dodges is missed, and a
    // stone on the cell gives the arrow no creature to strike.
    for (const Case c : {Case{"Slow", true}, Case{"Sure", true}, Case{"Slow", false}}) {
        boost::shared_ptr<Mammal> deer =
            Mammal::Create(ObjInitParams(4, 7, "Deer", c.deer, kit.Ptrs()), FamilyParams{});
        ASSERT_TRUE(deer);
        boost::shared_ptr<Weapon> bow = MakeWeapon(kit, "Weapon", "Bow", 4, 4);
        boost::shared_ptr<VGO> stone;
        if (!c.creature) {
            // The deer leaves the cell but goes on existing, so the health check below also shows
            // that a creature elsewhere is not hurt by the landing.
            kit.Cell(4, 7).UnaddObject(deer->m_id);
            stone = kit.Create("Chunk", "Stone", 4, 7);
        }

        // The shot puts a separate arrow object in the air. It is the arrow that flies and lands,
        // so the checks below follow it through the projectile list and not through the bow.
        bow->Shoot(4, 7);
        ASSERT_EQ(kit.Gom().GetProjectiles().size(), 1u);
        auto arrow = boost::dynamic_pointer_cast<Weapon>(kit.Gom().GetProjectiles().front());
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(bow->GetContents().empty());
        EXPECT_FALSE(arrow->IsInContainer());
        EXPECT_EQ(arrow->GetName(), "Arrow Projectile");
        EXPECT_EQ(arrow->GetFlightPath().size(), 6u); // 192 pixels down

        // The landing draws the creature struck and its dodge before the hit.
        const int loss = testing_support::DrawnHealthLoss(kit.Rand().m_objRand, 3.f, 1.f,
                                                          deer->m_body.m_baseDefense, 2);
        // Three cells of 64 pixels are 192, which gives 6 points at 30 pixels each; one tick goes
        // to each point and a seventh to the landing.
        EXPECT_EQ(FlyUntilLanded(arrow), 7);
        EXPECT_TRUE(kit.Gom().GetProjectiles().empty());
        // Landing undoes the turn and the shifted origin of the flight, so the arrow is drawn
        // upright on its cell like an item lying there.
        EXPECT_FLOAT_EQ(arrow->m_sprite.GetSprite().getRotation(), 0.f);
        EXPECT_EQ(arrow->m_sprite.GetSprite().getOrigin(), sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(arrow->GetPos(), sf::Vector2i(4, 7));
        const std::vector<int> ids = kit.IdsOn(4, 7);
        // The cell may also hold the deer or the stone, so only the arrow's own id is counted: it
        // must be added exactly once.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), arrow->m_id), 1);
        EXPECT_FLOAT_EQ(arrow->m_durability, 95.f); // "decay"/"default" 5

        // The arrow's power 3 against the deer's defence; a killing blow would name the arrow.
        const bool struck = c.creature && std::string(c.deer) == "Slow";
        EXPECT_EQ(deer->GetHealth(), struck ? 50 - loss : 50);
        EXPECT_EQ(deer->GetCauseOfDeath(), "Unknown");
        // The next round shoots at the same cell, so the target and the arrow must be gone by
        // then. The stone is null in the first two rounds, hence the check inside the loop.
        // RemoveObject is followed by ProcessRemovals, which carries the removals out.
        for (const boost::shared_ptr<VGO>& gone :
             {boost::shared_ptr<VGO>(deer), stone, boost::static_pointer_cast<VGO>(arrow)})
            if (gone)
                kit.Gom().RemoveObject(gone->m_id);
        kit.Gom().ProcessRemovals();
    }
}

TEST(WeaponFlight, AThrowOnItsOwnCellLandsNextTickAndOneEndingInFlightLeavesTheList)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<Weapon> spear = MakeWeapon(kit, "Weapon", "Spear", 6, 6);
    kit.Cell(6, 6).UnaddObject(spear->m_id); // held, as a thrower's spear is
    spear->Throw(6, 6);
    // A distance of zero gives no points, yet the spear still joins the projectile list and needs
    // one tick to land, which is the landing tick without any steps before it.
    EXPECT_TRUE(spear->GetFlightPath().empty());
    EXPECT_TRUE(InProjectileList(kit, spear));
    EXPECT_EQ(FlyUntilLanded(spear), 1);
    // The spear was taken off this cell before the throw, so finding it here, once, shows that the
    // landing put it back.
    EXPECT_EQ(kit.IdsOn(6, 6), std::vector<int>{spear->m_id});

    spear->Throw(6, 10);
    // Four cells are 256 pixels, or 8 points, so a single tick leaves the spear well short of its
    // target when it is removed.
    spear->Update();
    ASSERT_TRUE(spear->IsInFlight());
    kit.Gom().RemoveObject(spear->m_id);
    kit.Gom().ProcessRemovals();
    // The removal has to clear both the projectile list and the object table. The local pointer
    // keeps the spear itself alive, so its id can still be read for the last check.
    EXPECT_TRUE(kit.Gom().GetProjectiles().empty());
    EXPECT_FALSE(kit.Gom().GetObject(spear->m_id));
}

TEST(WeaponFlight, AWorldSavedWithAWeaponInTheAirGoesOn)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<Weapon> spear = MakeWeapon(kit, "Weapon", "Spear", 3, 2);
    kit.Cell(3, 2).UnaddObject(spear->m_id);
    // Asking for an unknown ability adds it to the spear's table with 0, so the comparison of
    // abilities after loading also covers such an entry.
    spear->GetDamage("Digging");
    spear->Throw(3, 9); // 448 pixels: 14 points
    for (int tick = 0; tick < 4; ++tick)
        spear->Update();
    auto tunic = boost::dynamic_pointer_cast<Wearable>(kit.Create("Tunic", "Hide", 5, 5));
    tunic->m_bodyPart = BodyPart::eHead; // the save keeps the part...
    tunic->m_armor = 99.f;               // ...but the sheet gives the numbers
    boost::shared_ptr<Item> flint =
        Item::Create(ObjInitParams(6, 6, "Chunk", "Flint", kit.Ptrs()), "Flint");

    // Both worlds live side by side, and objects keep their ids across the reload, so each loaded
    // object is looked up by the id of its original.
    TestWorld loaded(TestWorld::ObjectsStart());
    loaded.ReloadObjects(&kit.Gom());
    auto back = boost::dynamic_pointer_cast<Weapon>(loaded.Gom().GetObject(spear->m_id));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsInFlight());
    EXPECT_EQ(back->GetTargetCell(), sf::Vector2i(3, 9));
    EXPECT_EQ(back->GetFlightPath(), spear->GetFlightPath());
    EXPECT_EQ(back->GetAbilities(), spear->GetAbilities());
    EXPECT_EQ(back->m_throwRange, 4);
    EXPECT_FLOAT_EQ(back->GetCooldown(), 40.f);
    ASSERT_EQ(loaded.Gom().GetProjectiles().size(), 1u);
    // Compares pointers: the projectile list must hold the very object that the lookup by id
    // returns, not a second copy of it.
    EXPECT_EQ(loaded.Gom().GetProjectiles().front(), back);
    EXPECT_TRUE(loaded.IdsOn(3, 2).empty()); // in the air, on no cell
    // The whole flight takes 15 ticks, 14 points and the landing. Four were flown before the save,
    // so 11 are left; a flight that started over would take 15 again.
    EXPECT_EQ(FlyUntilLanded(back), 11);
    EXPECT_EQ(loaded.IdsOn(3, 9), std::vector<int>{back->m_id});
    EXPECT_TRUE(loaded.IdsOn(3, 2).empty());
    EXPECT_TRUE(loaded.Gom().GetProjectiles().empty());

    auto tunicBack = boost::dynamic_pointer_cast<Wearable>(loaded.Gom().GetObject(tunic->m_id));
    ASSERT_TRUE(tunicBack);
    EXPECT_EQ(tunicBack->GetBodyPart(), BodyPart::eHead);
    // The 99 written before the save is gone and the sheet's 4 is back, while the changed body
    // part above was kept.
    EXPECT_FLOAT_EQ(tunicBack->GetArmor(), 4.f);
    EXPECT_FLOAT_EQ(tunicBack->GetInsulation(), 0.8f);

    auto flintBack = boost::dynamic_pointer_cast<Item>(loaded.Gom().GetObject(flint->m_id));
    ASSERT_TRUE(flintBack);
    EXPECT_FLOAT_EQ(flintBack->m_matter.m_factor, 1.5f);
    EXPECT_EQ(flintBack->m_matter.m_material, "Flint");
    EXPECT_EQ(flintBack->m_itemInt, 10);
    // Scaling the value again while loading would show here as a number other than 4.
    EXPECT_EQ(flintBack->GetValue(), 4); // scaled once, at creation
    EXPECT_EQ(loaded.IdsOn(6, 6), std::vector<int>{flint->m_id});
}

// How creatures act on the world and the world on them: telegrams, drinking and grazing, using
// what lies on their cell, buildings, the enemy and free-cell searches, and the hits they take.

#include "CreatureKit.h"
#include "objects/ItemsKit.h"

#include "objects/buildings/Building.h"
#include "objects/items/Storage.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using namespace creatures_test;
using objects_test::Receiver;

namespace {

// Berries that tell what they give.
const char* const kFood = R"(<items>
  <Berries type="obj">
    <category>Edible</category>
    <stats><hungerRev>8</hungerRev><thirstRev>4</thirstRev></stats>
    <Red type="obj"/>
  </Berries>
</items>)";

AttackPower Blow(float power, int attackerID)
{
    AttackPower blow;
    blow.power = power;
    blow.sourceId = attackerID;
    blow.attackerId = attackerID;
    return blow;
}

} // namespace

TEST(CreatureInteractions, Telegrams)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
    boost::shared_ptr<Mammal> wolf = kit.Make("Bear", "Black", 3, 2);
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 3, 3);
    boost::shared_ptr<VGO> plant = kit.Place(ObjType::ePlant, 2, 3);
    boost::shared_ptr<VGO> stone = kit.Create("Chunk", "Stone", 2, 3);
    struct Case {
        const char* what;
        int sender;
        int type;
        bool handled;
        int target; // the bear's target afterwards
        int partner;
    };
    const Case cases[] = {
        {"chat", nomad->m_id, 9, true, -1, nomad->m_id},
        {"attack by a plant", plant->m_id, 11, true, -1, nomad->m_id},
        {"attack by an item", stone->m_id, 11, true, -1, nomad->m_id},
        {"attack by one gone", 99999, 11, true, -1, nomad->m_id},
        {"attack by a creature", wolf->m_id, 11, true, wolf->m_id, nomad->m_id},
        {"attack by a Homo", nomad->m_id, 11, true, nomad->m_id, nomad->m_id},
        {"unknown", nomad->m_id, 7, false, nomad->m_id, nomad->m_id},
        {"use", nomad->m_id, 2, false, nomad->m_id, nomad->m_id},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bear->HandleMessage(Telegram(c.sender, bear->m_id, c.type, -1)), c.handled)
            << c.what;
        EXPECT_EQ(bear->m_fight.GetTargetID(), c.target) << c.what;
        EXPECT_EQ(bear->m_partnerID, c.partner) << c.what;
    }
    // The latest attacker is the one engaged: the wolf left behind no longer lists the bear.
    EXPECT_TRUE(wolf->m_fight.GetAttackers().empty());
    EXPECT_EQ(nomad->m_fight.GetAttackers(), std::list<int>{bear->m_id});

    // A fire sets the creature burning, once.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(bear->HandleMessage(Telegram(plant->m_id, bear->m_id, 4, -1)));
    EXPECT_EQ(std::count(bear->m_status.begin(), bear->m_status.end(), ObjectStatus::eBurning), 1);
}

TEST(CreatureInteractions, AnEatenFoodFeedsHerdAnimalsAndTwoLeggedOnes)
{
    CreatureKit kit;
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, kFood);
    boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 2, 2);
    ASSERT_TRUE(berries);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 2, 2);
    for (Animal* eater : {static_cast<Animal*>(bear.get()), static_cast<Animal*>(nomad.get())}) {
        eater->m_needs.m_food = 95.f;
        eater->m_needs.m_water = 0.f;
        kit.Gom().m_messenger.Dispatch(-1, berries->m_id, eater->m_id, 3);
        kit.Gom().m_messenger.Dispatch(-1, berries->m_id, eater->m_id, 3);
        EXPECT_FLOAT_EQ(eater->m_needs.m_food, 111.f); // not clamped
        EXPECT_FLOAT_EQ(eater->m_needs.m_water, 8.f);
        // A food that is gone feeds nothing but is still answered.
        EXPECT_TRUE(eater->HandleMessage(Telegram(999999, eater->m_id, 3, -1)));
        EXPECT_FLOAT_EQ(eater->m_needs.m_food, 111.f);
    }
}

TEST(CreatureInteractions, DrinkingAndGrazing)
{
    CreatureKit kit;
    LayerWater& water = kit.Map().m_waterLayer;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    bear->m_needs.m_water = 10.f;

    // Its own cell first.
    water.AddWater(4, 4, 1);
    EXPECT_EQ(bear->DrinkFromCell(), sf::Vector2i(4, 4));
    EXPECT_EQ(water.GetWater(4, 4), 0);
    EXPECT_FLOAT_EQ(bear->m_needs.m_water, 60.f);
    // Dry all around: nothing.
    EXPECT_EQ(bear->DrinkFromCell(), sf::Vector2i(-1, -1));
    EXPECT_FLOAT_EQ(bear->m_needs.m_water, 60.f);
    // A wet neighbour.
    const sf::Vector2i neighbour = kit.Map().GetNeighbourCells(4, 4).front();
    water.AddWater(neighbour.x, neighbour.y, 3);
    EXPECT_EQ(bear->DrinkFromCell(), neighbour);
    EXPECT_EQ(water.GetWater(neighbour.x, neighbour.y), 2);
    EXPECT_FLOAT_EQ(bear->m_needs.m_water, 110.f);

    // A container gives water only while it has some.
    auto skin = boost::dynamic_pointer_cast<Storage>(kit.Create("Bag", "Waterskin", 4, 4));
    ASSERT_TRUE(skin);
    skin->FillAqua(1, true);
    EXPECT_TRUE(bear->DrinkFromContainer(skin));
    EXPECT_FLOAT_EQ(bear->m_needs.m_water, 160.f);
    EXPECT_FALSE(bear->DrinkFromContainer(skin));
    EXPECT_FLOAT_EQ(bear->m_needs.m_water, 160.f);

    // Edible ground feeds; other ground does not (the shipped ground types of a new world).
    kit.Map().m_mapData.m_biome = "Default";
    kit.Map().m_groundLayer.LoadXML(kit.Ptrs());
    bear->m_needs.m_food = 0.f;
    for (const GroundData& ground : kit.Map().m_groundLayer.GetGroundDataList()) {
        const float before = bear->m_needs.m_food;
        EXPECT_EQ(bear->EatGround(ground.GetGroundID()), ground.IsEdible())
            << ground.GetGroundType();
        EXPECT_FLOAT_EQ(bear->m_needs.m_food, before + (ground.IsEdible() ? 50.f : 0.f));
    }
    EXPECT_GT(bear->m_needs.m_food, 0.f); // the shipped ground has edible kinds
}

TEST(CreatureInteractions, UsingWhatLiesOnTheCell)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 5);
    boost::shared_ptr<Receiver> onCell = kit.Place<Receiver>(ObjType::eEdible, 5, 5);
    boost::shared_ptr<Receiver> elsewhere = kit.Place<Receiver>(ObjType::eEdible, 6, 5);
    boost::shared_ptr<VGO> basket = kit.Create("Bag", "Basket", 5, 5);
    boost::shared_ptr<Receiver> inBasket = kit.Place<Receiver>(ObjType::eEdible, 5, 5);
    kit.Cell(5, 5).UnaddObject(inBasket->m_id);
    basket->AddContent(inBasket->m_id);
    boost::shared_ptr<VGO> hut = kit.Create("Pit", "Storage", 5, 5);
    boost::shared_ptr<Receiver> stored = kit.Place<Receiver>(ObjType::eEdible, 5, 5);
    kit.Cell(5, 5).UnaddObject(stored->m_id);
    hut->AddContent(stored->m_id);
    boost::shared_ptr<Receiver> gone = kit.Place<Receiver>(ObjType::eEdible, 5, 5);
    kit.Cell(5, 5).UnaddObject(gone->m_id);
    hut->AddContent(gone->m_id);
    kit.Gom().RemoveObject(gone->m_id);
    kit.Gom().ProcessRemovals();
    hut->m_contents.push_back(gone->m_id); // the store's list still names it

    struct Case {
        const char* what;
        boost::shared_ptr<Receiver> target;
        bool used;
    };
    for (const Case& c :
         {Case{"on the cell", onCell, true}, Case{"in a basket", inBasket, true},
          Case{"stored in the building", stored, true}, Case{"stored and gone", gone, false},
          Case{"on another cell", elsewhere, false}}) {
        EXPECT_EQ(bear->UseOnTop(c.target), c.used) << c.what;
        EXPECT_EQ(c.target->m_msgs, c.used ? std::vector<int>{2} : std::vector<int>()) << c.what;
        EXPECT_EQ(c.target->m_senders, c.used ? std::vector<int>{bear->m_id} : std::vector<int>())
            << c.what;
    }
    kit.ClearLog();
    EXPECT_FALSE(bear->UseOnTop(nullptr));
    EXPECT_EQ(CountLines(kit.Log(), "Could not UseOnTop since pVGO = SNULL"), 1);
    EXPECT_TRUE(bear->Harvest(99999).empty());
    EXPECT_TRUE(bear->Harvest(onCell->m_id).empty()); // nothing to gather
    EXPECT_EQ(CountLines(kit.Log(), "Couldn't find object for harvest!"), 2);
}

TEST(CreatureInteractions, EnteringAndLeavingBuildings)
{
    CreatureKit kit;
    boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", 5, 4);
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 7, 4);
    EXPECT_TRUE(kit.Gom().m_bodyVertex.IsBodyShown(nomad->m_id));
    EXPECT_FALSE(nomad->EnterBuilding(hut)); // two steps away
    EXPECT_FALSE(nomad->IsDead());
    kit.ClearLog();
    nomad->ExitBuilding();
    EXPECT_EQ(CountLines(kit.Log(), "Cannot exit building; not currently in building"), 1);

    nomad->PlaceOnCell(7, 4, 6, 4); // one step away
    EXPECT_TRUE(nomad->EnterBuilding(hut));
    EXPECT_TRUE(nomad->IsDead());
    EXPECT_EQ(nomad->GetContainerID(), hut->m_id);
    EXPECT_TRUE(kit.IdsOn(6, 4).empty());
    EXPECT_FALSE(kit.Gom().m_bodyVertex.IsBodyShown(nomad->m_id));
    EXPECT_FALSE(nomad->IsInBuilding()); // the away flag is another matter

    nomad->ExitBuilding();
    EXPECT_FALSE(nomad->IsDead());
    EXPECT_FALSE(nomad->IsInContainer());
    EXPECT_EQ(kit.IdsOn(6, 4), std::vector<int>{nomad->m_id});
    EXPECT_TRUE(kit.Gom().m_bodyVertex.IsBodyShown(nomad->m_id));

    // Standing on the building's cell counts too.
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 4);
    EXPECT_TRUE(bear->EnterBuilding(hut));
}

TEST(CreatureInteractions, TheNearestEnemyAndAFreeCellNearby)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    boost::shared_ptr<Mammal> friendBear = kit.Make("Bear", "Black", 4, 5);
    EXPECT_FALSE(bear->IsHostileNear()); // the same faction
    boost::shared_ptr<Homo> a = kit.Make<Homo>("Homo", "Nomad", 4, 6);
    boost::shared_ptr<Homo> b = kit.Make<Homo>("Homo", "Nomad", 4, 2);
    boost::shared_ptr<Homo> far = kit.Make<Homo>("Homo", "Nomad", 9, 4);
    // Two at two steps: the one the segments list later wins.
    const std::vector<int> near = kit.Map().GetAnimalsNear(4, 4);
    const auto at = [&near](int id) { return std::find(near.begin(), near.end(), id); };
    ASSERT_TRUE(at(a->m_id) != near.end() && at(b->m_id) != near.end());
    const int later = at(a->m_id) > at(b->m_id) ? a->m_id : b->m_id;
    boost::shared_ptr<VGO> enemy = bear->IsHostileNear();
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->m_id, later);
    EXPECT_NE(enemy->m_id, far->m_id);

    // A one-cell island: every candidate is water, so the centre after 21 tries of two draws.
    LayerWater& water = kit.Map().m_waterLayer;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            if (!(x == 8 && y == 4))
                water.AddWater(x, y, 1);
    int draws = kit.Rand().m_objRand.GetCalls();
    EXPECT_EQ(bear->RandomCellNear(8, 4, 2), sf::Vector2i(8, 4));
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws + 42);
    // No radius to draw from: the cell itself, without a draw.
    draws = kit.Rand().m_objRand.GetCalls();
    EXPECT_EQ(bear->RandomCellNear(8, 4, 0), sf::Vector2i(8, 4));
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws);
    // A dry map: a cell within the square, never the centre.
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            water.AddWater(x, y, -water.GetWater(x, y));
    for (int i = 0; i < 20; ++i) {
        const sf::Vector2i cell = bear->RandomCellNear(8, 4, 2);
        EXPECT_NE(cell, sf::Vector2i(8, 4));
        EXPECT_TRUE(cell.x >= 6 && cell.x <= 9 && cell.y >= 2 && cell.y <= 5) << cell.x;
    }
}

// The segments list their creatures by id, so equally near enemies are met in the same order
// after a load as in the straight run, whatever order the creatures last moved in.
TEST(CreatureInteractions, TheNearestEnemyIsTheSameAfterALoad)
{
    CreatureKit kit;
    const int bear = kit.Make("Bear", "Brown", 4, 4)->m_id;
    const boost::shared_ptr<Homo> first = kit.Make<Homo>("Homo", "Nomad", 4, 1);
    kit.Make<Homo>("Homo", "Nomad", 4, 2);
    first->PlaceOnCell(4, 1, 4, 6); // moves last: two steps away like the other
    const auto nearestTo = [&kit](int id) {
        return dynamic_cast<Animal&>(*kit.Gom().GetObject(id)).IsHostileNear()->m_id;
    };
    const int straight = nearestTo(bear);
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    EXPECT_EQ(nearestTo(bear), straight);
}

TEST(CreatureInteractions, SearchesForWaterAndThingsStartFromTheCellAhead)
{
    CreatureKit kit;
    kit.Map().m_waterLayer.AddWater(9, 4, 2);
    boost::shared_ptr<VGO> stone = kit.Create("Chunk", "Stone", 6, 6);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    boost::shared_ptr<Human> member = kit.Member(4, 5);
    EXPECT_EQ(bear->m_motor.GetCellAhead(), sf::Vector2i(4, 4));
    EXPECT_EQ(bear->FindDrinkingWater(), sf::Vector2i(9, 4));
    // A tribe member drinks only at the tribe's water supply, of which there is none yet.
    EXPECT_TRUE(member->GetWaterSupplyCells().empty());
    EXPECT_EQ(member->FindDrinkingWater(), sf::Vector2i(-1, -1));
    kit.Tribe().AddWaterSupplyCell(9, 4);
    kit.Tribe().AddWaterSupplyCell(9, 4); // listed once
    EXPECT_EQ(member->GetWaterSupplyCells(), std::list<sf::Vector2i>{sf::Vector2i(9, 4)});
    EXPECT_EQ(member->FindDrinkingWater(), sf::Vector2i(9, 4));
    EXPECT_TRUE(bear->GetWaterSupplyCells().empty());
    kit.Tribe().RemoveWaterSupplyCell(9, 4);
    EXPECT_EQ(member->FindDrinkingWater(), sf::Vector2i(-1, -1));
    EXPECT_EQ(bear->FindNearest(ObjInfo("Chunk", "Stone")), stone);
    EXPECT_FALSE(bear->FindNearest(ObjInfo("Chunk", "Flint")));
}

// A step towards the map's edge ends where it began, so the searches start where the creature
// stands, never off the map.
TEST(CreatureInteractions, SearchesAheadOfAStepOffTheMapStartWhereTheCreatureStands)
{
    CreatureKit kit;
    boost::shared_ptr<VGO> stone = kit.Create("Chunk", "Stone", 3, 3);
    const struct {
        sf::Vector2i at;
        int direction;
    } cases[] = {{{4, 0}, 1}, {{0, 5}, 5}, {{0, 0}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + " " + std::to_string(c.at.y));
        boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", c.at.x, c.at.y);
        bear->m_motor.m_direction = c.direction;
        bear->m_motor.m_progress = 300;
        EXPECT_EQ(bear->m_motor.GetCellAhead(), c.at);
        kit.ClearLog();
        EXPECT_EQ(bear->FindNearest(ObjInfo("Chunk", "Stone")), stone);
        EXPECT_EQ(CountLines(kit.Log(), "ERROR: Path search starts off the grid"), 0) << kit.Log();
    }
}

TEST(CreatureInteractions, HitsMakeCloudsFaceTheAttackerAndCountAKillOnce)
{
    CreatureKit kit;
    boost::shared_ptr<Human> hunter = kit.Member(3, 4);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    EffectVertex& clouds = kit.Map().m_objectEffects;
    bear->m_health = 1000;
    for (float power : {45.f, 19.f, 90.f}) {
        const int before = clouds.GetEffectCount();
        const int health = bear->GetHealth();
        // The hit text goes back to the attacker; a whole blow's net damage is the health
        // lost, and each full 20 of it makes a cloud.
        const std::string text = bear->ReceiveAttack(Blow(power, hunter->m_id));
        EXPECT_EQ(text.rfind("Damage to " + bear->GetName() + ":\n", 0), 0u) << text;
        EXPECT_EQ(clouds.GetEffectCount() - before, (health - bear->GetHealth()) / 20) << power;
    }
    EXPECT_EQ(bear->m_sprite.GetFacing(), 2);  // the hunter stands to its left
    EXPECT_FALSE(bear->IsAnimateQueueEmpty()); // the hit shows
    EXPECT_EQ(bear->m_soundCooldown, 120);     // one sound for the three hits

    // The blow that takes the last health counts one kill; later blows do not.
    const Histogram& hunts = *kit.Tribe().m_tracker.GetHuntHistory();
    bear->m_health = 1;
    bear->ReceiveAttack(Blow(400.f, hunter->m_id));
    bear->ReceiveAttack(Blow(400.f, hunter->m_id));
    EXPECT_FLOAT_EQ(hunts.GetAccumulator(), 1.f);
    EXPECT_EQ(bear->GetCauseOfDeath(), "Killed by " + hunter->GetName());

    // An attacker that is gone leaves "Killed in action"; a wild killer counts no hunt.
    boost::shared_ptr<Mammal> other = kit.Make("Bear", "Black", 6, 4);
    other->ReceiveAttack(Blow(400.f, 99999));
    EXPECT_EQ(other->GetCauseOfDeath(), "Killed in action");
    boost::shared_ptr<Mammal> prey = kit.Make("Bear", "Black", 7, 4);
    prey->ReceiveAttack(Blow(400.f, other->m_id));
    EXPECT_FLOAT_EQ(hunts.GetAccumulator(), 1.f);
}

TEST(CreatureInteractions, DodgingFollowsTheDodgeChance)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    bear->m_fight.m_dodgeChance = 40;
    EXPECT_EQ(bear->GetDodgeText(), "Dodge Chance: 40%");
    EXPECT_TRUE(bear->m_fight.RollDodge(120000)); // 0 mod 100
    EXPECT_TRUE(bear->m_fight.RollDodge(39));
    EXPECT_FALSE(bear->m_fight.RollDodge(40));
    bear->m_motor.m_stamina = 0.f; // exhausted: half the chance
    EXPECT_EQ(bear->m_fight.GetDodgeChance(), 20);
    // The creature's own roll takes one draw of the object unit.
    RandUnit copy = kit.Rand().m_objRand;
    EXPECT_EQ(bear->RollDodge(), copy.Next() % 100 < 20);
}

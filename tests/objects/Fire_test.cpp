// Fires on a small map: fuel and the camp fire's bar and stoking, heat given and taken back,
// water and rain, spreading, the burn exchange, burn products and a fire that went out.

#include "support/TestWorld.h"

#include "core/Conversions.h"
#include "objects/buildings/Building.h"
#include "objects/fire/Fire.h"
#include "support/ArchiveText.h"

#include <gtest/gtest.h>

#include <sstream>

using testing_support::CountLines;
using testing_support::LoadFromText;
using testing_support::SaveToText;
using testing_support::TestWorld;

namespace {

class Fires : public testing::Test {
protected:
    Fires() : kit(TestWorld::TribesStart(16, 8)) { kit.Map().m_weather.m_kind = 1; }

    boost::shared_ptr<Fire> Light(const std::string& name, int x, int y)
    {
        return boost::dynamic_pointer_cast<Fire>(kit.Create("Fire", name, x, y));
    }

    // Fires listed on the cell.
    int FiresOn(int x, int y)
    {
        int fires = 0;
        for (int id : kit.IdsOn(x, y)) {
            boost::shared_ptr<VGO> object = kit.Gom().GetObject(id);
            fires += object && object->m_category == ObjType::eFire ? 1 : 0;
        }
        return fires;
    }

    TestWorld kit;
};

} // namespace

TEST_F(Fires, SetUpFromTheSheetWithItsCellHotAndSlow)
{
    const float cost = kit.Cell(4, 4).GetMoveCost();
    boost::shared_ptr<Fire> camp = Light("Camp", 4, 4);
    ASSERT_TRUE(camp);
    EXPECT_EQ(camp->GetFuel(), 300);
    EXPECT_TRUE(camp->IsSustain());
    EXPECT_TRUE(camp->IsAutoCook());
    EXPECT_TRUE(camp->CanCookMeat());
    EXPECT_FALSE(camp->m_isOnGround);
    EXPECT_EQ(camp->m_burnTimer, 3600);
    EXPECT_EQ(camp->m_threshold, 50);
    EXPECT_EQ(kit.Map().m_weather.GetTemperature(4, 4), 100.f);
    EXPECT_EQ(kit.Cell(4, 4).GetMoveCost(), cost + 1.f);
    EXPECT_EQ(camp->GetAnimateQueue().size(), 0u); // no appearance animation

    boost::shared_ptr<Fire> wild = Light("Wild", 9, 4);
    EXPECT_EQ(wild->GetFuel(), 25);
    EXPECT_FALSE(wild->IsSustain());
    EXPECT_TRUE(wild->m_isOnGround);

    kit.Gom().RemoveObject(camp->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_EQ(kit.Cell(4, 4).GetMoveCost(), cost);
}

TEST_F(Fires, HeatIsGivenAroundAndTakenBackExactly)
{
    boost::shared_ptr<Fire> fire = Light("Wild", 8, 4);
    fire->SetCellHeat(false);
    fire->m_firepower = 20;
    fire->SetCellHeat(true);
    const Weather& weather = kit.Map().m_weather;
    EXPECT_EQ(weather.GetHeat(8, 4), 100.f);
    for (const auto& [steps, heat] :
         {std::pair<int, float>{1, 16.f}, {2, 12.f}, {4, 4.f}, {5, 0.f}, {7, 0.f}}) {
        EXPECT_EQ(weather.GetHeat(8, 4 - steps), heat) << steps;
        EXPECT_EQ(weather.GetHeat(8 - steps, 4), heat) << steps;
    }
    kit.Gom().RemoveObject(fire->m_id);
    kit.Gom().ProcessRemovals();
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(weather.GetHeat(x, y), 0.f) << x << "," << y;
}

TEST_F(Fires, CampFireOnATemperatureTickByFuel)
{
    struct Case {
        int fuel;
        bool humid;
        bool stoke;
        float progress; // -1 without a bar
        bool dies;
    };
    const Case cases[] = {
        {100, false, false, -1.f, false},
        {60, false, true, -1.f, false},
        {30, false, true, 60.f, false},
        {1, true, true, 2.f, true},
    };
    int x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        kit.Create("Meeting", "Main", x, 2);
        boost::shared_ptr<Fire> fire = Light("Camp", x, 2);
        x += 3;
        fire->m_fuel = c.fuel;
        if (c.humid)
            fire->AddStatus(ObjectStatus::eHumid);
        // A stoke request takes a task id, found fuel or not.
        const int requests = kit.Tasks().GetNextTaskID();
        fire->Update();
        EXPECT_EQ(kit.Tasks().GetNextTaskID() - requests, c.stoke ? 1 : 0);
        EXPECT_EQ(fire->m_progress, c.progress);
        EXPECT_EQ(fire->HasStatus(ObjectStatus::eDead), c.dies);
        if (c.dies)
            EXPECT_TRUE(fire->GetFuel() == 0 || fire->GetFuel() == -1) << fire->GetFuel();
        else
            EXPECT_EQ(fire->GetFuel(), c.fuel - 1);
    }
    // Without its meeting place a camp fire is taken away at the end of the tick.
    boost::shared_ptr<Fire> stray = Light("Camp", 14, 6);
    stray->Update();
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(stray->m_id));
}

TEST_F(Fires, WaterPutsItOutAndTellsThePlayer)
{
    boost::shared_ptr<Fire> fire = Light("Wild", 5, 3);
    kit.Map().m_waterLayer.AddWater(5, 3, 1);
    EXPECT_FALSE(fire->Update());
    EXPECT_TRUE(fire->HasStatus(ObjectStatus::eDead));
    const std::vector<std::string> texts = kit.EventTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(PointToString(5, 3)), std::string::npos) << texts[0];
    EXPECT_EQ(kit.Events().GetEvents().front().m_title, "Fire put out");

    // Gone out, it does nothing more while its death animation plays.
    const int fuel = fire->GetFuel();
    fire->m_burnTimer = 0;
    for (int i = 0; i < 3; ++i)
        fire->Update();
    EXPECT_EQ(fire->GetFuel(), fuel);
    EXPECT_EQ(fire->m_burnTimer, 0);
    EXPECT_EQ(kit.EventTexts().size(), 1u);
}

TEST_F(Fires, InTheRainAWildFireUsesNoFuelButItsTimersRun)
{
    kit.Clock().Init(kit.Store().m_localMapSheet); // temperature every 30 ticks
    kit.Map().m_weather.m_kind = 3;
    boost::shared_ptr<Fire> fire = Light("Wild", 7, 4);
    fire->m_burnTimer = 40;
    for (int i = 0; i < 31; ++i) {
        fire->Update();
        kit.Clock().Tick();
        if (fire->HasStatus(ObjectStatus::eDead))
            break;
    }
    EXPECT_EQ(fire->GetFuel(), 25);
    // Ticks 0 and 30 were temperature ticks, which end at the rain.
    ASSERT_FALSE(fire->HasStatus(ObjectStatus::eDead));
    EXPECT_EQ(fire->m_burnTimer, 40 - 29);
}

TEST_F(Fires, SpreadsOnlyToBurnableThingsOnCellsWithoutAFire)
{
    Weather& weather = kit.Map().m_weather;
    weather.m_airTemperature = 99.f; // both draws always pass
    weather.m_humidity = 0.f;
    boost::shared_ptr<Fire> fire = Light("Wild", 8, 4);
    kit.Create("Wood", "Twig", 8, 3);  // burnable: catches
    kit.Place(ObjType::eMammal, 9, 4); // a creature: never
    kit.Create("Wood", "Twig", 7, 4);  // already burning there
    Light("Wild", 7, 4);
    kit.Create("Chunk", "Flint", 8, 5); // does not burn
    kit.Create("Wood", "Twig", 8, 1);   // three steps: too far
    fire->Update();
    EXPECT_EQ(FiresOn(8, 3), 1);
    EXPECT_EQ(FiresOn(9, 4), 0);
    EXPECT_EQ(FiresOn(7, 4), 1);
    EXPECT_EQ(FiresOn(8, 5), 0);
    EXPECT_EQ(FiresOn(8, 1), 0);
}

// The tribe's food lying about is no fuel: a wild fire passing over a heap of berries leaves
// them, and they carry it no further, so one lightning strike does not take a winter's store.
TEST_F(Fires, AWildFireNeitherBurnsNorRunsOnBerries)
{
    Weather& weather = kit.Map().m_weather;
    weather.m_airTemperature = 99.f; // both draws always pass
    weather.m_humidity = 0.f;
    boost::shared_ptr<Fire> fire = Light("Wild", 8, 4);
    const boost::shared_ptr<VGO> under = kit.Create("Berries", "Red", 8, 4);
    kit.Create("Berries", "Blue", 8, 3); // berries alone: no fuel to catch
    kit.Create("Wood", "Twig", 9, 4);    // beside it, a twig does catch
    fire->Update();
    EXPECT_FALSE(under->HasStatus(ObjectStatus::eDead));
    EXPECT_EQ(fire->GetFuel(), 25 - 1);
    EXPECT_EQ(FiresOn(8, 3), 0);
    EXPECT_EQ(FiresOn(9, 4), 1);
}

TEST_F(Fires, BurnsOneThingOnItsCellIntoFuelOnce)
{
    boost::shared_ptr<Fire> fire = Light("Wild", 3, 5);
    boost::shared_ptr<VGO> twig = kit.Create("Wood", "Twig", 3, 5);
    ASSERT_GT(twig->GetFlammable(), 0);
    fire->Update();
    EXPECT_TRUE(twig->HasStatus(ObjectStatus::eDead));
    EXPECT_EQ(fire->GetFuel(), 25 + twig->GetFlammable() - 1);
    fire->Update(); // the dying twig is not burnt again
    EXPECT_EQ(fire->GetFuel(), 25 + twig->GetFlammable() - 2);

    // A camp fire does not burn creatures, and one before the fuel shields it this tick.
    kit.Create("Meeting", "Main", 12, 5);
    boost::shared_ptr<Fire> camp = Light("Camp", 12, 5);
    kit.Place(ObjType::eMammal, 12, 5);
    boost::shared_ptr<VGO> log = kit.Create("Wood", "Twig", 12, 5);
    camp->Update();
    EXPECT_FALSE(log->HasStatus(ObjectStatus::eDead));
    EXPECT_EQ(camp->GetFuel(), 299);
}

TEST_F(Fires, LeavesItsBurnProductsBesideItEveryHalfDay)
{
    boost::shared_ptr<Fire> fire = Light("Wild", 6, 4);
    fire->m_burnTimer = 0;
    fire->Update();
    EXPECT_EQ(fire->m_burnTimer, 3600);
    int ash = 0;
    for (const sf::Vector2i& cell : kit.Map().GetNeighbourCells(6, 4))
        for (int id : kit.IdsOn(cell.x, cell.y))
            ash += kit.Gom().GetObject(id)->GetObjInfo() == ObjInfo("Ash", "Charcoal") ? 1 : 0;
    EXPECT_EQ(ash, 1);
}

TEST_F(Fires, ASheetWithoutGroundBurningOrWithUnknownProductsIsHandled)
{
    // A saved fire loads back with its fuel and switches; what the sheet no longer states
    // reads false.
    boost::shared_ptr<Fire> fire = Light("Wild", 4, 4);
    fire->m_fuel = 77;
    fire->SetSustain(true);
    const std::string text = SaveToText(boost::shared_ptr<VGO>(fire));
    kit.UseSheet(kit.Store().m_resourcesSheet, kit.Store().m_resourcesEntries, R"(<resources>
  <Fire type="obj">
    <category>Fire</category>
    <stats><firepower>10</firepower><startingFuel>5</startingFuel></stats>
    <Wild type="obj">
      <burn><material><type>Nothing</type><name>Known</name></material></burn>
    </Wild>
  </Fire>
</resources>)");
    boost::shared_ptr<VGO> loaded;
    LoadFromText(text, loaded);
    auto again = boost::dynamic_pointer_cast<Fire>(loaded);
    ASSERT_TRUE(again);
    again->InitPtrs(kit.Ptrs());
    again->Load();
    EXPECT_EQ(again->GetFuel(), 77);
    EXPECT_TRUE(again->IsSustain());
    EXPECT_FALSE(again->m_isOnGround);
    EXPECT_EQ(again->m_firepower, 10);
    again->Remove();

    // Burn products of a kind no sheet holds come out as plain items, with the error.
    boost::shared_ptr<Fire> odd = Light("Wild", 10, 4);
    kit.ClearLog();
    odd->m_burnTimer = 0;
    odd->Update();
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Create object type not defined"), 1);
}

// Making on a tile: the recipe's time against the calls it takes, the fail roll, a task taken
// up part way, a missing tool, a making that makes nothing, and the Store tasks of its products.

#include "TaskKit.h"

#include "ai/goals/GoalCreateOnTop.h"
#include "core/RandGen.h"
#include "events/EventsM.h"

#include <gtest/gtest.h>

#include <memory>

namespace ai_test {
namespace {

// The catch recipe, read from "Ground"/"Fishing" of the resources sheet.
std::string Recipe(const std::string& keys)
{
    return "<resources><Ground><Fishing><extract>" + keys +
           "</extract></Fishing></Ground></resources>";
}

struct MakingKit : TaskKit {
    explicit MakingKit(const std::string& keys, TaskState::State type = TaskState::eExtractGround)
    {
        UseSheet(Store().m_resourcesSheet, Store().m_resourcesEntries, Recipe(keys));
        task = Give(type, {3, 3});
        task->m_makeList = {ObjInfo("Wood", "Log")};
        ClearLog();
    }
    std::unique_ptr<GoalCreateOnTop> Making(float speed = 1.f)
    {
        auto make = std::make_unique<GoalCreateOnTop>(member);
        make->SetPositions(3, 3, 3, 3);
        make->SetSection("extract");
        make->SetCreateFrom(CreateFrom::eFishing);
        make->SetSpeed(speed);
        return make;
    }
    // The calls until the making leaves eActive; 0 when it never does within the limit.
    static int CallsToFinish(GoalCreateOnTop& make, int limit)
    {
        for (int call = 1; call <= limit; ++call) {
            if (make.Process() != eActive)
                return call;
        }
        return 0;
    }
    int LogsOn(sf::Vector2i cell) const
    {
        int n = 0;
        for (int id : IdsOn(cell.x, cell.y)) {
            const boost::shared_ptr<VGO> o = Gom().GetObject(id);
            n += o && o->GetObjInfo() == ObjInfo("Wood", "Log") ? 1 : 0;
        }
        return n;
    }
    boost::shared_ptr<Task> task;
};

TEST(AiMaking, TheRecipesTimeSetsTheCallOnWhichTheWorkIsDone)
{
    struct Row {
        const char* name;
        std::string keys;
        float speed;
        bool cold;
        bool axe;
        int calls; // the call on which the work finishes: the first with more work than time
        bool crazy;
    };
    const std::vector<Row> rows = {
        {"plain", "<time>600</time>", 1.f, false, false, 601, false},
        {"cold halves the work", "<time>600</time>", 1.f, true, false, 1201, false},
        {"speed 2", "<time>600</time>", 2.f, false, false, 301, false},
        {"tool of 2", "<time>600</time><ability>Chopping</ability>", 1.f, false, true, 301, false},
        {"fraction cut", "<time>12.7</time>", 1.f, false, false, 13, false},
        {"zero", "<time>0</time>", 1.f, false, false, 11, true},
        {"absent", "", 1.f, false, false, 11, true},
        {"not a number", "<time>soon</time>", 1.f, false, false, 11, true},
    };
    for (const Row& row : rows) {
        MakingKit kit(row.keys);
        if (row.axe)
            kit.member->CreateAndHold(ObjInfo("Weapon", "Axe"));
        if (row.cold) {
            Weather& weather = kit.Map().m_weather;
            weather.m_coldEffects.resize(static_cast<size_t>(kit.Width() * kit.Height()), 0);
            weather.m_coldEffects[3 + 3 * kit.Width()] = 1;
        }
        auto make = kit.Making(row.speed);
        const int calls = MakingKit::CallsToFinish(*make, row.calls - 1);
        EXPECT_EQ(calls, 0) << row.name << ": done early";
        EXPECT_FLOAT_EQ(kit.member->GetProgressFraction(), 1.f) << row.name;
        EXPECT_EQ(make->Process(), eCompleted) << row.name;
        EXPECT_EQ(kit.LogsOn({3, 3}), 1) << row.name;
        EXPECT_EQ(kit.Lines("ERROR: Total time is crazy"), row.crazy ? 1 : 0) << row.name;
        EXPECT_EQ(kit.Lines("ERROR: For objInfo"), row.crazy ? 1 : 0) << row.name;
        EXPECT_EQ(kit.Lines("ERROR: ValidateFloatText not valid"),
                  row.keys.find("soon") != std::string::npos ? 1 : 0)
            << row.name;
    }
}

// A saved making whose recipe source is none of the known ones reads no recipe: the work takes
// the default 5000.
TEST(AiMaking, AnUnknownRecipeSourceReadsNothingAndTakesTheDefaultTime)
{
    MakingKit kit("<time>5</time>");
    auto make = kit.Making();
    make->SetCreateFrom(static_cast<CreateFrom::Type>(9));
    EXPECT_EQ(MakingKit::CallsToFinish(*make, 6000), 5001);
    EXPECT_FLOAT_EQ(make->GetTotalTime(), 5000.f);
    EXPECT_EQ(kit.Lines("ERROR: CreateFrom not set"), 0);
}

// The raw draw (1..120000) against "failChance": the draw is read ahead from a copy of the
// object unit, so the chance can sit just below and at it.
TEST(AiMaking, OneDrawPerWorkDecidesAgainstTheFailChance)
{
    struct Row {
        const char* name;
        int offset; // failChance = draw + offset
        bool made;
    };
    for (const Row& row :
         {Row{"chance below the draw", -1, true}, Row{"chance at the draw", 0, false},
          Row{"chance above the draw", 1, false}}) {
        MakingKit kit("<time>5</time>");
        const boost::shared_ptr<VGO> source = kit.Put("Tree", "Pine", {3, 3});
        kit.task->SetTaskObjectID(source->m_id, kit.Gom());
        RandUnit probe = kit.Rand().m_objRand;
        const int draw = probe.Next();
        kit.UseSheet(kit.Store().m_resourcesSheet, kit.Store().m_resourcesEntries,
                     Recipe("<time>5</time><failChance>" + std::to_string(draw + row.offset) +
                            "</failChance>"));
        const int extractions = source->m_extractAvailable;
        auto make = kit.Making();
        const int before = kit.Rand().m_objRand.GetCalls();
        ASSERT_EQ(MakingKit::CallsToFinish(*make, 10), 6) << row.name;
        // The roll is the only draw when nothing is made (making an object draws its own).
        if (!row.made) {
            EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - before, 1) << row.name;
        }
        EXPECT_EQ(kit.LogsOn({3, 3}), row.made ? 1 : 0) << row.name;
        // A failed roll still uses up an extraction.
        EXPECT_EQ(source->m_extractAvailable, extractions - 1) << row.name;
    }
}

TEST(AiMaking, AFailChanceOfHalfTheRangeFailsAboutHalfTheTime)
{
    MakingKit kit("<time>0.5</time><failChance>60000</failChance>");
    int made = 0;
    const int works = 400;
    for (int i = 0; i < works; ++i) {
        kit.task->m_taskProgress = 0;
        auto make = kit.Making();
        MakingKit::CallsToFinish(*make, 20);
        made = kit.LogsOn({3, 3});
    }
    EXPECT_GT(made, works * 4 / 10);
    EXPECT_LT(made, works * 6 / 10);
}

TEST(AiMaking, ATaskLeftPartWayResumesAtItsShareOfTheNewTotal)
{
    MakingKit kit("<time>600</time>");
    kit.task->m_taskProgress = 40;
    auto make = kit.Making();
    // 40 % of 600 is 240 done: 361 calls more finish it.
    EXPECT_EQ(MakingKit::CallsToFinish(*make, 400), 361);
}

// A recipe's ability that the member's tools lack, or that no tool has, makes nothing, even in
// one tick: the member notes the need and the event names it.
TEST(AiMaking, WithoutTheToolNothingIsMadeEvenByAOneTickRecipe)
{
    for (const char* ability : {"Chopping", "Juggling"}) {
        SCOPED_TRACE(ability);
        MakingKit kit(std::string("<time>1</time><ability>") + ability + "</ability>");
        if (std::string(ability) == "Juggling")
            kit.member->CreateAndHold(ObjInfo("Weapon", "Axe"));
        auto make = kit.Making();
        EXPECT_EQ(make->Process(), eCompleted);
        EXPECT_EQ(make->Process(), eCompleted);
        EXPECT_EQ(kit.LogsOn({3, 3}), 0);
        EXPECT_EQ(kit.task->m_taskProgress, 0);
        const std::vector<Thought> thoughts = kit.member->GetThoughts();
        ASSERT_FALSE(thoughts.empty());
        EXPECT_EQ(thoughts.back().GetText(), "Need tools");
        const std::vector<std::string> texts = kit.EventTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(kit.member->GetName()), std::string::npos);
        EXPECT_NE(texts[0].find(ObjInfo("Wood", "Log").GetDesc()), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(ability), std::string::npos) << texts[0];
        EXPECT_TRUE(kit.Holds(*kit.task)); // the parent decides
    }
}

// A task with required materials whose making makes nothing: removed with "MakeFail", or, for
// the kinds that keep their task, the work starts again.
TEST(AiMaking, AMakingThatMakesNothingFailsOrStartsAgainByTheTaskType)
{
    struct Row {
        TaskState::State type;
        bool restarts;
    };
    for (const Row& row : {Row{TaskState::eCook, false}, Row{TaskState::eStartFire, true},
                           Row{TaskState::eStokeFire, true}, Row{TaskState::eCraft, true},
                           Row{TaskState::eConstruct, true}}) {
        MakingKit kit("<time>3</time>", row.type);
        kit.task->m_makeList[0].m_chance = 0.f;
        const boost::shared_ptr<VGO> twig = kit.Put("Wood", "Twig", {3, 3});
        kit.task->AddRequiredMaterial(ObjInfo("Wood", "Twig"));
        kit.task->AddMaterial(twig->m_id, kit.Gom());
        auto make = kit.Making();
        const int status = MakingKit::CallsToFinish(*make, 4) == 0 ? eActive : make->GetStatus();
        EXPECT_EQ(kit.LogsOn({3, 3}), 0) << row.type;
        if (row.restarts) {
            EXPECT_EQ(status, eActive) << row.type;
            EXPECT_TRUE(kit.Holds(*kit.task)) << row.type;
            EXPECT_EQ(kit.task->m_taskProgress, 0) << row.type;
        } else {
            EXPECT_EQ(status, eEpicFailed) << row.type;
            EXPECT_FALSE(kit.Filed(*kit.task)) << row.type;
            ASSERT_EQ(kit.EventTexts().size(), 1u) << row.type;
        }
    }
}

TEST(AiMaking, AutoStoreOpensAStoreTaskForEachProductWithSomewhereToGo)
{
    MakingKit kit("<time>2</time><autoStore>1</autoStore>");
    kit.Stockpile({{1, 1}, {2, 1}}, ObjInfo("Wood", "Log"));
    const sf::Vector2i out{12, 6};
    kit.member->m_pos = out; // away from the stockpile
    kit.task->SetCell(out.x, out.y);
    kit.task->m_makeList = {ObjInfo("Wood", "Log"), ObjInfo("Wood", "Log")};
    auto make = kit.Making();
    make->SetPositions(out.x, out.y, out.x, out.y);
    ASSERT_EQ(MakingKit::CallsToFinish(*make, 5), 3);
    std::vector<int> stored;
    for (int id = 1; id <= kit.Tasks().GetNextTaskID(); ++id) {
        const boost::shared_ptr<Task> t = kit.Tasks().GetTask(id);
        if (t && t->m_taskType == TaskState::eStore)
            stored.push_back(t->taskObjectID);
    }
    int expected = 0;
    for (int id : kit.IdsOn(out.x, out.y)) {
        const boost::shared_ptr<VGO> o = kit.Gom().GetObject(id);
        if (o && o->GetObjInfo() == ObjInfo("Wood", "Log")) {
            ++expected;
            EXPECT_NE(std::find(stored.begin(), stored.end(), id), stored.end());
        }
    }
    EXPECT_EQ(expected, 2);
    EXPECT_EQ(stored.size(), 2u);
}

TEST(AiMaking, AProductRecipeWithoutAProductEndsWithItsError)
{
    MakingKit kit("<time>5</time>", TaskState::eCraft);
    kit.task->m_makeList.clear();
    GoalCreateOnTop make(kit.member);
    make.SetPositions(3, 3, 3, 3);
    make.SetCreateFrom(CreateFrom::eTaskProduct);
    EXPECT_EQ(make.Process(), eCompleted);
    EXPECT_EQ(kit.Lines("ERROR: No product for recipe"), 1);
    EXPECT_TRUE(kit.Holds(*kit.task));
}

} // namespace
} // namespace ai_test

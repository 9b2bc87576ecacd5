/*
 * Runs a creature's brain: the root goal that picks one top-level goal and steps it each tick.
 * Process counts the cooldowns down, arbitrates when the brain is inactive, runs the front subgoal
 * and publishes the result. In arbitration the winning evaluator calls back through the creature
 * into an add operation, which swaps the whole plan. The goal tree belongs to the logic thread;
 * the main thread reads just the published atomics and the debug text under its mutex. InitPtrs
 * has to supply the owner and engine pointers before a brain built without them can run.
 */
#include "ai/framework/GoalThink.h"

#include "ai/framework/GoalEvaluator.h"
#include "ai/goals/CGoalDCombat.h"
#include "ai/goals/CGoalMigrate.h"
#include "ai/goals/CGoalTreatPain.h"
#include "ai/goals/GoalAvoidDanger.h"
#include "ai/goals/GoalCleanWater.h"
#include "ai/goals/GoalEquip.h"
#include "ai/goals/GoalFightOrFlight.h"
#include "ai/goals/GoalGetSpouse.h"
#include "ai/goals/GoalGoToLeader.h"
#include "ai/goals/GoalHide.h"
#include "ai/goals/GoalHumanIdle.h"
#include "ai/goals/GoalIdle.h"
#include "ai/goals/GoalJoinTribe.h"
#include "ai/goals/GoalProcreate.h"
#include "ai/goals/GoalRampage.h"
#include "ai/goals/GoalSatisfyHunger.h"
#include "ai/goals/GoalSatisfySleep.h"
#include "ai/goals/GoalSatisfyThirst.h"
#include "ai/goals/GoalSatisfyWarmth.h"
#include "ai/goals/GoalTask.h"
#include "ai/goals/GoalWear.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "shell/ArtManager.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <boost/serialization/base_object.hpp>

namespace {

constexpr unsigned kDebugTextSize = 14;
const sf::Vector2f kDebugOffset(32.f, 32.f); // from the cell's corner

} // namespace

GoalThink::GoalThink()
{
    m_type = GoalType::eThink;
}

GoalThink::GoalThink(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eThink;
}

// The subgoals go first, while the members of this class still exist for their Terminates; the
// base destructor then finds an empty list. The evaluators are owned here.
GoalThink::~GoalThink()
{
    RemoveAllSubgoals();
    for (GoalEvaluator* evaluator : m_evaluators)
        delete evaluator;
}

// Sets what the save record doesn't hold. Without an art manager the font stays null and
// DrawDebugText draws nothing.
void GoalThink::InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    m_owner = owner;
    m_enginePtrs = ptrs;
    m_showDebug.store(false, std::memory_order_relaxed);
    const sf::Font* font =
        ptrs.m_artManager != nullptr ? &ptrs.m_artManager->GetFont("FONT3") : nullptr;
    {
        std::lock_guard<std::mutex> lock(m_debugMutex);
        m_debugFont = font;
        m_debugText.clear();
    }
    Publish();
}

// ---------------------------------------------------------------------------------------------
// Choosing and running

void GoalThink::Arbitrate()
{
    const int id = m_owner ? m_owner->m_id : -1;
    if (m_evaluators.empty())
        Log("ERROR: No evaluators for animal", id);
    GoalEvaluator* chosen = nullptr;
    // Starting at 0 shuts out the -1 scores, and >= lets a later evaluator win a tie: 5, 20, 20,
    // -1 picks the third. Each evaluator is asked on every pass, and asking can change the
    // creature, as JoinTribeEvaluator does with the role.
    int best = 0;
    for (GoalEvaluator* evaluator : m_evaluators) {
        const int score = evaluator->CalculateDesirability(m_owner);
        if (score >= best) {
            best = score;
            chosen = evaluator;
        }
    }
    if (chosen != nullptr) {
        chosen->SetGoal(m_owner);
        return;
    }
    Log("WARNING: Most desirable not found", m_owner ? m_owner->GetName() : std::string());
    Log("ID", id);
}

void GoalThink::Activate()
{
    // Even when nothing was chosen the status becomes active; ProcessSubgoals then finds an empty
    // list, reports completion, and the next tick arbitrates again.
    Arbitrate();
    m_status = eActive;
}

int GoalThink::Process()
{
    // Runs before arbitration, so evaluators see this tick's values. A cooldown of 2 goes to 1,
    // then 0, and the third tick erases it; at 0 it no longer blocks.
    for (auto it = m_goalCooldowns.begin(); it != m_goalCooldowns.end();) {
        if (it->second <= 0) {
            it = m_goalCooldowns.erase(it);
        } else {
            --it->second;
            ++it;
        }
    }
    ActivateIfInactive();
    const int result = ProcessSubgoals();
    // Going inactive makes the next Process arbitrate. An epic failure isn't caught here: the next
    // tick's ProcessSubgoals drops the plan and returns eCompleted, so arbitration comes one tick
    // later.
    if (result == eCompleted || result == eFailed)
        m_status = eInactive;
    Publish();
    if (IsDebugShown())
        UpdateDebugText();
    // The brain reports itself active whatever became of its plan.
    return eActive;
}

int GoalThink::GetType() const
{
    if (!m_owner)
        return GoalComposite::GetType();
    // Walking down the tree is saved while the creature's change count stands still. Composites at
    // any depth report their list changes to that count, so a new step deep in the plan also
    // renews the cached type.
    const std::uint64_t changes = m_owner->GetGoalTreeChanges();
    if (changes != m_typeTreeChanges) {
        m_runningType = GoalComposite::GetType();
        m_typeTreeChanges = changes;
    }
    return m_runningType;
}

bool GoalThink::IsNotPursuing(int type) const
{
    // Compares the top-level goal's own type, not the step running inside it.
    return m_subgoals.empty() || m_subgoals.front()->GetOwnType() != type;
}

int GoalThink::GetTopGoalType() const
{
    return m_subgoals.empty() ? static_cast<int>(GoalType::eBusy)
                              : m_subgoals.front()->GetOwnType();
}

// ---------------------------------------------------------------------------------------------
// Cooldowns

void GoalThink::SetGoalCooldown(int type, int ticks)
{
    m_goalCooldowns.emplace(type, ticks); // an entry already there keeps its ticks
}

bool GoalThink::IsGoalOnCooldown(int type)
{
    // The emplace returns the entry already there or a new one at 0, so an unlisted type isn't on
    // cooldown. The next Process erases such a zero entry.
    return m_goalCooldowns.emplace(type, 0).first->second > 0;
}

int GoalThink::GetGoalCooldown(int type) const
{
    const auto it = m_goalCooldowns.find(type);
    // Here -1 means no entry, while 0 is one that has run out but isn't erased yet.
    return it == m_goalCooldowns.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------------------------
// The add operations

template <class G> void GoalThink::AddTopGoal(int guardType)
{
    // A goal of the same type keeps its progress: adding hunger while hunger runs changes nothing.
    // The guard must therefore be the type that G gives itself.
    if (!IsNotPursuing(guardType))
        return;
    // The old plan is terminated and deleted before the new goal is built, so its clean-up can't
    // undo what the new one sets up. Earlier pointers to the old goals are dead from here on.
    RemoveAllSubgoals();
    AddSubgoal(new G(m_owner));
    Publish();
}

void GoalThink::AddGoalSatisfyHunger()
{
    AddTopGoal<GoalSatisfyHunger>(GoalType::eSatisfyHunger);
}
void GoalThink::AddGoalSatisfyThirst()
{
    AddTopGoal<GoalSatisfyThirst>(GoalType::eSatisfyThirst);
}
void GoalThink::AddGoalSatisfySleep()
{
    AddTopGoal<GoalSatisfySleep>(GoalType::eSatisfySleep);
}
void GoalThink::AddGoalSatisfyWarmth()
{
    AddTopGoal<GoalSatisfyWarmth>(GoalType::eSatisfyWarmth);
}
void GoalThink::AddGoalIdle()
{
    AddTopGoal<GoalIdle>(GoalType::eIdle);
}
void GoalThink::AddGoalHumanIdle()
{
    AddTopGoal<GoalHumanIdle>(GoalType::eHumanIdle);
}
void GoalThink::AddGoalTask()
{
    AddTopGoal<GoalTask>(GoalType::eTask);
}
void GoalThink::AddGoalAvoidDanger()
{
    AddTopGoal<GoalAvoidDanger>(GoalType::eAvoidDanger);
}
void GoalThink::AddGoalFightOrFlight()
{
    AddTopGoal<GoalFightOrFlight>(GoalType::eFightOrFlight);
}
void GoalThink::AddGoalDirectCombat()
{
    AddTopGoal<CGoalDCombat>(GoalType::eDirectCombat);
}
void GoalThink::AddGoalMigrate()
{
    AddTopGoal<CGoalMigrate>(GoalType::eMigrate);
}
void GoalThink::AddGoalGoToLeader()
{
    AddTopGoal<GoalGoToLeader>(GoalType::eGoToLeader);
}
void GoalThink::AddGoalJoinTribe()
{
    AddTopGoal<GoalJoinTribe>(GoalType::eJoinTribe);
}
void GoalThink::AddGoalGetSpouse()
{
    AddTopGoal<GoalGetSpouse>(GoalType::eGetSpouse);
}
void GoalThink::AddGoalProcreate()
{
    AddTopGoal<GoalProcreate>(GoalType::eProcreate);
}
void GoalThink::AddGoalRampage()
{
    AddTopGoal<GoalRampage>(GoalType::eRampage);
}
void GoalThink::AddGoalEquip()
{
    AddTopGoal<GoalEquip>(GoalType::eEquip);
}
void GoalThink::AddGoalWear()
{
    AddTopGoal<GoalWear>(GoalType::eWear);
}
void GoalThink::AddGoalCleanWater()
{
    AddTopGoal<GoalCleanWater>(GoalType::eCleanWater);
}
void GoalThink::AddGoalTreatPain()
{
    AddTopGoal<CGoalTreatPain>(GoalType::eTreatPain);
}
void GoalThink::AddGoalHide()
{
    AddTopGoal<GoalHide>(GoalType::eHide);
}

// ---------------------------------------------------------------------------------------------
// What the main thread reads

void GoalThink::Publish()
{
    // The two stores are separate, so a reader may briefly pair a new front with an old top. With
    // no subgoal the front reads eThink and the top eBusy.
    m_publishedFront.store(GetFrontType(), std::memory_order_relaxed);
    m_publishedTop.store(GetTopGoalType(), std::memory_order_relaxed);
}

void GoalThink::UpdateDebugText()
{
    // The tree is built before the lock is taken, so the main thread waits just for the swap.
    std::string tree = GetDebugTree(1);
    sf::Vector2f pos = kDebugOffset;
    if (m_owner) {
        const sf::Vector2i cell = m_owner->GetPos();
        pos += TileToPixel(cell.x, cell.y);
    }
    std::lock_guard<std::mutex> lock(m_debugMutex);
    m_debugText.swap(tree);
    m_debugPos = pos;
}

GoalThink::DebugText GoalThink::CopyDebugText() const
{
    std::lock_guard<std::mutex> lock(m_debugMutex);
    // The copy is made under the lock and drawn without it. Of the font only the address is
    // copied, so the font must outlive the drawing.
    return {m_debugText, m_debugPos, m_debugFont};
}

void GoalThink::DrawDebugText(sf::RenderTarget& target, const DebugText& text)
{
    if (text.font == nullptr || text.text.empty())
        return;
    sf::Text drawn(text.text, *text.font, kDebugTextSize);
    drawn.setPosition(text.pos);
    target.draw(drawn);
}

// ---------------------------------------------------------------------------------------------
// Save record

template <class Archive> void GoalThink::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_goalCooldowns;
        // The type arrives with the base record, so this check has to follow it.
        CheckLoadedType(ar, GoalType::eThink);
    });
}

template void GoalThink::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalThink::serialize(SaveIn&, unsigned);

void CheckLoadedBrain(const GoalThink* brain, const Animal* holder)
{
    // A creature without a brain passes; a brain must point back to the very creature that holds
    // it, or it would steer another one.
    if (brain != nullptr && brain->GetOwner().get() != holder)
        RefuseLoadedGoal("brain of another creature, type", brain->GetOwnType());
}

#include "ai/framework/GoalComposite.h"

#include "core/Log.h"
#include "creatures/Animal.h"

#include <boost/serialization/base_object.hpp>

GoalComposite::~GoalComposite()
{
    RemoveAllSubgoals();
}

int GoalComposite::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

int GoalComposite::ProcessSubgoals()
{
    while (!m_subgoals.empty()) {
        Goal* front = m_subgoals.front();
        if (front->IsEpicFailed()) {
            RemoveAllSubgoals();
            return eCompleted;
        }
        if (!front->IsComplete() && !front->HasFailed())
            break;
        front->Terminate();
        delete front;
        m_subgoals.pop_front();
        NoteChange();
    }
    if (m_subgoals.empty())
        return eCompleted;
    const int result = m_subgoals.front()->Process();
    if (result == eCompleted && m_subgoals.size() > 1)
        return eActive;
    return result;
}

void GoalComposite::RemoveAllSubgoals()
{
    // Taken off the list first: a Terminate that reaches back into this tree finds it empty.
    std::list<Goal*> gone;
    gone.swap(m_subgoals);
    NoteChange();
    // A tree whose creature is in no world, read from a save refused before it reached one,
    // never ran: its goals go without their Terminates, which reach into the world.
    const bool ran = !m_owner || m_owner->GetGOM() != nullptr;
    for (Goal* goal : gone) {
        if (!ran) {
            DiscardLoaded(goal);
            continue;
        }
        goal->Terminate();
        delete goal;
    }
}

int GoalComposite::GetType() const
{
    return m_subgoals.empty() ? m_type : m_subgoals.front()->GetType();
}

bool GoalComposite::HandleMessage(const Telegram& telegram)
{
    return ForwardMessage(telegram);
}

bool GoalComposite::ForwardMessage(const Telegram& telegram)
{
    return !m_subgoals.empty() && m_subgoals.front()->HandleMessage(telegram);
}

void GoalComposite::AddSubgoal(Goal* goal)
{
    if (goal != nullptr) {
        m_subgoals.push_front(goal);
        NoteChange();
    }
}

void GoalComposite::NoteChange() const
{
    if (m_owner)
        m_owner->NoteGoalTreeChange();
}

std::string GoalComposite::GetDebugTree(int depth) const
{
    std::string tree = GetDebugLine(depth) + "\n";
    for (const Goal* goal : m_subgoals)
        tree += goal->GetDebugTree(depth + 1) + "\n";
    return tree;
}

int GoalComposite::GetFrontType() const
{
    return m_subgoals.empty() ? m_type : m_subgoals.front()->GetOwnType();
}

bool GoalComposite::HasSubgoalOfType(int type) const
{
    for (const Goal* goal : m_subgoals) {
        if (goal->GetOwnType() == type)
            return true;
    }
    return false;
}

void GoalComposite::DiscardLoaded(Goal* goal)
{
    if (auto* composite = dynamic_cast<GoalComposite*>(goal))
        composite->DiscardSubgoals();
    delete goal;
}

void GoalComposite::DiscardSubgoals()
{
    std::list<Goal*> gone;
    gone.swap(m_subgoals);
    NoteChange();
    for (Goal* goal : gone)
        DiscardLoaded(goal);
}

template <class Archive> void GoalComposite::serialize(Archive& ar, unsigned)
{
    GuardSerializeReport(
        [&] {
            SaveFormat(ar, 0, this);
            ar& boost::serialization::base_object<Goal>(*this);
        },
        ReportAlert("ALERT: Exception GoalComposite goal"));
    GuardSerializeReport(
        [&] {
            if constexpr (Archive::is_saving::value)
                ar& m_subgoals;
            else
                LoadSubgoals(ar);
        },
        ReportAlert("ALERT: Exception GoalComposite subgoal"));
}

template <class Archive> void GoalComposite::LoadSubgoals(Archive& ar)
{
    try {
        // The list's slots are set before their goals are read: a failure leaves the goal it
        // broke off in its slot, and null slots after it.
        ar& m_subgoals;
        NoteChange();
        const std::size_t loaded = m_subgoals.size();
        m_subgoals.remove(nullptr); // the destructor would terminate them
        if (m_subgoals.size() != loaded)
            RefuseLoadedGoal("empty subgoal of", m_type);
        for (const Goal* goal : m_subgoals) {
            if (goal->GetOwner() != m_owner)
                RefuseLoadedGoal("subgoal of another creature, type", goal->GetOwnType());
        }
    } catch (...) {
        DiscardSubgoals(); // they hold their creature, which the refused load lets go
        throw;
    }
}

template void GoalComposite::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalComposite::serialize(SaveIn&, unsigned);

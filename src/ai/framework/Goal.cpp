/*
 * Supplies the defaults that simple goals inherit, the debug line and the base save record. A
 * loaded record is checked before use, and a bad one is refused by exception.
 */
#include "ai/framework/Goal.h"

#include "core/Log.h"
#include "creatures/Animal.h"

#include <stdexcept>

Goal::Goal(const boost::shared_ptr<Animal>& owner) : m_owner(owner)
{
}

bool Goal::HandleMessage(const Telegram&)
{
    return false;
}

void Goal::AddSubgoal(Goal* goal)
{
    Log("Cannot add goals to atomic goals");
    delete goal; // not taken, and nobody else holds it
}

std::string Goal::GetDebugLine(int depth) const
{
    // A negative depth would turn into a huge size, so it counts as 0; depth 2 gives two dashes.
    return std::string(static_cast<std::size_t>(std::max(depth, 0)), '-') +
           GoalTypeToString(m_type);
}

std::function<void(const std::exception&)> Goal::ReportAlert(const char* alert) const
{
    // The callback keeps this goal's address and the text's pointer, so both must outlive it.
    return [this, alert](const std::exception& e) {
        Log("Alert is for", m_type);
        Log(alert, std::string(e.what()));
    };
}

void Goal::ActivateIfInactive()
{
    if (m_status == eInactive)
        Activate();
}

void RefuseLoadedGoal(const std::string& why, int value)
{
    throw std::runtime_error("goal: " + why + " " + std::to_string(value));
}

template <class Archive> void Goal::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& m_type& m_status& m_owner;
        // The checks below are for loading; a save ends here.
        if (!Archive::is_loading::value)
            return;
        if (m_status < eActive || m_status > eEpicFailed)
            RefuseLoadedGoal("status out of range", m_status);
        // Later code reaches the world through the owner, so a goal without one is refused.
        if (!m_owner)
            RefuseLoadedGoal("without owner, type", m_type);
    });
}

template void Goal::serialize(boost::archive::text_oarchive&, unsigned);
template void Goal::serialize(SaveIn&, unsigned);

#pragma once

#include "ai/framework/Goal.h"

#include <string>

class HomoTribe;
class Task;

// A scout's time off the map: hidden and on no cell, it counts its ticks as its task's progress
// and tells the hours left as news; at the end it is back on its cell. The outcome operations
// report what a trip brought, as events about the foreign tribe of the task or a random one.
class GoalScoutOffMap : public Goal {
public:
    GoalScoutOffMap(); // the loader's
    explicit GoalScoutOffMap(const boost::shared_ptr<Animal>& owner);

    void SetDuration(int ticks) { m_duration = ticks; }
    int GetDuration() const { return m_duration; }
    int GetTicks() const { return m_ticks; }

    void Activate() override;
    int Process() override;
    // Back on its cell; the news ends.
    void Terminate() override;

    // Outcomes. Without what each needs (a task, a known foreign tribe) they log and post
    // nothing.
    void OutcomeAttack();
    void OutcomeFailed();
    void OutcomeTrade();
    void OutcomeExplore();
    void OutcomeLearn();
    void OutcomeGift();
    // The event of the key about the scout, zoomed to its cell; the tribe's name and the
    // description go in only with a tribe.
    void ReportOutcome(const std::string& key, const HomoTribe* tribe,
                       const std::string& description);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::string NewsName() const;
    // The scout's task; empty without one.
    boost::shared_ptr<Task> FindTask() const;
    // The foreign tribe the task aims at; empty, with the line, for an unset id.
    boost::shared_ptr<HomoTribe> FindTargetTribe(const Task& task) const;
    void ShowHoursLeft();
    // One draw: the draw mod 10 above the knowledge, which is below the limit, adds 1; whether
    // it did.
    bool TryToLearn(HomoTribe& tribe, float limit);
    // The exchange of the task's goods with the tribe.
    int Exchange(const Task& task, const HomoTribe& tribe, int kind) const;

    int m_ticks = 0;
    int m_duration = 30;
};

BOOST_CLASS_EXPORT_KEY(GoalScoutOffMap)

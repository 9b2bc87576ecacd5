#pragma once

#include "ai/framework/GoalType.h"
#include "core/Archive.h"

#include <boost/serialization/assume_abstract.hpp>
#include <boost/shared_ptr.hpp>

#include <exception>
#include <functional>
#include <string>

class Animal;
struct Telegram;

// The base of every goal: its kind, the creature that pursues it and its state. A parent
// creates a goal inactive, and its first Process activates it. Logic thread only (the brain
// publishes what the panels read). A goal never deletes itself or its parent and keeps no
// pointer to its parent; it holds its creature, which keeps that creature alive until the goal
// is deleted.
class Goal {
public:
    Goal() = default; // the loader's: the archive fills type, status and owner
    explicit Goal(const boost::shared_ptr<Animal>& owner);
    Goal(const Goal&) = delete;
    Goal& operator=(const Goal&) = delete;
    virtual ~Goal() = default;

    virtual void Activate() = 0;
    // One step of work; the status.
    virtual int Process() = 0;
    // The clean-up when the parent removes the goal, whatever its status.
    virtual void Terminate() = 0;
    // The type in effect: a composite reports its running subgoal's.
    virtual int GetType() const { return m_type; }
    virtual bool HandleMessage(const Telegram& telegram);
    // Atomic goals refuse subgoals, with a log line; the goal is not taken.
    virtual void AddSubgoal(Goal* goal);
    virtual std::string GetDebugTree(int depth) const { return GetDebugLine(depth); }
    // `depth` dashes and the text of the goal's own type.
    virtual std::string GetDebugLine(int depth) const;

    int GetOwnType() const { return m_type; }
    int GetStatus() const { return m_status; }
    bool IsComplete() const { return m_status == eCompleted; }
    bool HasFailed() const { return m_status == eFailed; }
    bool IsEpicFailed() const { return m_status == eEpicFailed; }
    const boost::shared_ptr<Animal>& GetOwner() const { return m_owner; }
    // Every Process starts here.
    void ActivateIfInactive();

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    // A loaded goal of a class that saves one type must hold that type: anything else is a
    // damaged save, refused.
    template <class Archive> void CheckLoadedType(Archive& ar, int ownType) const;
    // A guarded part's report when it fails to load: the goal's type, then the part's alert
    // with the cause.
    std::function<void(const std::exception&)> ReportAlert(const char* alert) const;

    int m_type = -1;
    boost::shared_ptr<Animal> m_owner;
    int m_status = eInactive;
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Goal)

// Refuses a loaded record as a damaged save: logged, then the archive's error.
void RefuseLoadedGoal(const std::string& why, int value);

template <class Archive> void Goal::CheckLoadedType(Archive&, int ownType) const
{
    if (Archive::is_loading::value && m_type != ownType)
        RefuseLoadedGoal("goal of another type in its class", m_type);
}

#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

class Animal;
class Human;
class Task;

// What every task step asks of its worker. A step keeps no task pointer across ticks: it asks
// again each time, so it always acts on the task the member holds at that moment.

// The owner as a member of the player's tribe; null for any other creature.
Human* TaskWorker(const Animal& owner);
// The task the member holds now: its task id names a task of the manager. Empty otherwise, also
// for an id the manager no longer knows.
boost::shared_ptr<Task> HeldTask(const Animal& owner);
// The held task is done or can no longer be done: the manager removes it. Nothing without one.
void ReleaseHeldTask(const Animal& owner);
// One pass of a repeated task is done: its amount goes down, and after the last pass the manager
// removes the task. True while passes remain.
bool CountTaskPass(const Animal& owner, const boost::shared_ptr<Task>& task);
// The member's best tool value for the ability: 1 for none asked, 0 when no tool has it.
float ToolModifierFor(const Animal& owner, const std::string& ability);

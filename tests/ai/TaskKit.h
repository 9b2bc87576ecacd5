#pragma once

// The task goals' world: the brain tests' map with a member of the player's tribe and tasks
// filed through the task manager, as the task work files them.

#include "AiKit.h"

#include "ai/framework/GoalComposite.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ai_test {

struct TaskKit : AiKit {
    // `setUp` runs before the member is placed (a map of shipped grounds, say).
    explicit TaskKit(int width = 16, int height = 8,
                     const std::function<void(AiKit&)>& setUp = nullptr)
        : AiKit(width, height)
    {
        if (setUp)
            setUp(*this);
        member = Member(3, 3);
        ClearLog();
    }
    // A task of the type at the cell, filed open and assigned to the member (the kit's own
    // when none is given).
    boost::shared_ptr<Task> Give(TaskState::State type, sf::Vector2i cell, int objectID = -1,
                                 Human* worker = nullptr)
    {
        Human& to = worker != nullptr ? *worker : *member;
        const boost::shared_ptr<Task> task = Tasks().CreateTask(type);
        task->SetCell(cell.x, cell.y);
        if (objectID != -1)
            task->SetTaskObjectID(objectID, Gom());
        Tasks().AddTask(task, false);
        Tasks().AssignTask(to, task);
        return task;
    }
    boost::shared_ptr<VGO> Put(const std::string& type, const std::string& name, sf::Vector2i at)
    {
        return Gom().CreateObject(ObjInfo(type, name), at.x, at.y, -1);
    }
    // A stockpile of the player's tribe over the cells, taking the kind; its id.
    int Stockpile(const std::vector<sf::Vector2i>& cells, const ObjInfo& kind)
    {
        const int id = Tribe().CreateStockpile();
        Tribe().GetStockpile(id)->SetAllowed(kind, true);
        for (const sf::Vector2i& cell : cells)
            Tribe().AddStockpileCell(cell.x, cell.y, id);
        return id;
    }
    // The member still holds the task.
    bool Holds(const Task& task) const { return member->GetTaskID() == task.m_id; }
    // The task is still filed with the manager (a miss logs its alert).
    bool Filed(const Task& task) const { return Tasks().GetTask(task.m_id) != nullptr; }
    // The own types of a composite's subgoals, front (running first) first.
    static std::vector<int> Chain(const GoalComposite& goal)
    {
        std::vector<int> types;
        for (const Goal* step : goal.GetSubgoals())
            types.push_back(step->GetOwnType());
        return types;
    }
    int Lines(const std::string& text) const { return CountLines(Log(), text); }
    int Count(const std::vector<std::string>& texts, const std::string& part) const
    {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const auto& t) {
            return t.find(part) != std::string::npos;
        }));
    }
    boost::shared_ptr<Human> member;
};

} // namespace ai_test

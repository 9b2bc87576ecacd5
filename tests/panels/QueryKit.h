#pragma once

// The query windows' headless world: the game's data with the player's tribe, the manage bar
// that opens the windows, and the passes that fill their snapshots. A headless game makes no
// widgets, so what a window shows is read from its rows.

#include "support/TestWorld.h"

#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "objects/core/ObjInitParams.h"
#include "panels/query/QueryGround.h"
#include "panels/query/QueryHuman.h"
#include "panels/query/QueryObject.h"
#include "panels/query/QueryTask.h"
#include "ui/hud/UI.h"

#include <string>
#include <vector>

namespace query_test {

using testing_support::TestWorld;

struct QueryKit {
    TestWorld world{TestWorld::TribesStart(20, 16)};

    ManageBar& Bar() { return world.Hud().m_manageBar; }
    // An adult tribe member founding its own family.
    boost::shared_ptr<Human> Member(int x, int y)
    {
        return Human::Create(ObjInitParams(x, y, "Homo", "Human", world.Ptrs()),
                             FamilyParams{nullptr, 20, true});
    }
    QueryPanel* Window() { return Bar().GetQueryPanel(); }
    template <class T> T& OpenObject(const boost::shared_ptr<VGO>& object)
    {
        Bar().OpenObjectQuery(object->m_id);
        return dynamic_cast<T&>(*Window());
    }
    // The main thread's frame: the window refreshes (and goes once closed).
    void Frame() { Bar().UpdateQueryPanel(nullptr); }
    // The logic thread's pass that runs the queued requests, then a frame.
    void PassAndFrame()
    {
        world.Gom().ProcessRemovals();
        Frame();
    }
    void SetFilter(bool on) { Bar().SetQueryFilter(on); }
};

template <class Key> std::vector<std::string> Labels(const QueryRows<Key>& rows)
{
    std::vector<std::string> labels;
    for (const auto& row : rows.Rows())
        labels.push_back(row.label);
    return labels;
}

inline std::vector<std::string> Labels(const QueryPanel& window)
{
    return Labels(window.GetLines());
}

// The value of the line of the key; "<none>" when there is no such line.
inline std::string Value(const QueryPanel& window, const std::string& key)
{
    const auto* row = window.GetLines().Find(key);
    return row != nullptr ? row->value : "<none>";
}

inline std::vector<std::string> ActionIds(const QueryPanel& window)
{
    std::vector<std::string> ids;
    for (const auto& row : window.GetActions().Rows())
        ids.push_back(row.key);
    return ids;
}

} // namespace query_test

#pragma once

#include "panels/query/QueryPanel.h"
#include "panels/query/QuerySnapshot.h"

#include <boost/shared_ptr.hpp>

#include <memory>

class VGO;

// The query window of a map object that is not a tribe member: its information tab by category
// and its action buttons (view contents, stockpile, bury, forbid, tend the fire, take down a
// building, and two debug actions).
//
// What it shows comes from snapshots: while open, the window keeps one capture queued with the
// object manager, which copies the object's lines and action states on the logic thread at its
// next pass; every frame the window shows the newest copy. Its actions change the world through
// the task manager (as the map designations do), through the fire's atomic flags, or by requests
// run on the logic thread. None acts on an object the manager no longer holds.
//
// Threads: main thread, but for the captures it queues.
class QueryObject : public QueryPanel {
public:
    QueryObject();
    ~QueryObject() override;

    void Update() override;
    void Init(const QuerySelection& selection, const EnginePtrs& ptrs) override;
    void HandleClick(Clicker* clicker) override;
    // The object's name, and its id while the debug panel shows.
    void UpdateTitle() override;

    const boost::shared_ptr<VGO>& GetObject() const { return m_object; }
    // What a click on the action button of the id does; nothing once the object is gone.
    void RunAction(const std::string& id);

protected:
    // The object is still registered; logs "Object dead, not querying" when it is not.
    bool IsAlive() const;
    // Queues a capture unless one is pending, and returns the newest copy (null before the first
    // lands) made under the current filter.
    std::shared_ptr<const QuerySnapshot> TakeSnapshot(bool member);
    // Plays the snapshot's line changes onto the information lines.
    void ApplyLines(const QuerySnapshot& snapshot);
    // The action buttons' images and tips by the snapshot's states.
    void UpdateActionLooks(const QuerySnapshot& snapshot);
    // The stored-items button's tip by what the snapshot saw inside.
    void UpdateStoredLook(const QuerySnapshot& snapshot);
    bool IsDebugShown() const;

    boost::shared_ptr<VGO> m_object;

private:
    void SetActionLook(const std::string& id, bool condition, const std::string& imageTrue,
                       const std::string& imageFalse, const std::string& tipTrue,
                       const std::string& tipFalse);

    std::shared_ptr<QuerySnapshotSlot> m_slot;
};

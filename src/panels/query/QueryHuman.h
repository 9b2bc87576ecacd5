#pragma once

#include "panels/query/ConditionList.h"
#include "panels/query/QueryObject.h"

// The query window of a tribe member: the object window with the member's own information lines
// and two more tabs, "Thoughts" (every thought seen while the window is open, first seen first)
// and "Status" (the conditions under "Pains" and the abilities). Each tab is built only while it
// shows, from the newest snapshot of the member; its action buttons keep their first looks.
//
// Threads: main thread, but for the captures it queues (QueryObject).
class QueryHuman : public QueryObject {
public:
    QueryHuman();
    ~QueryHuman() override;

    void Update() override;
    void Init(const QuerySelection& selection, const EnginePtrs& ptrs) override;
    void Draw(sf::RenderTarget& target) override;
    void SetPosition(Camera* camera) override;
    void HandleClick(Clicker* clicker) override;
    void Hover(Clicker* clicker) override;

    const QueryRows<std::string>& GetPains() const { return m_painList; }
    const QueryRows<std::string>& GetAbilities() const { return m_abilityList; }
    const QueryRows<int>& GetThoughts() const { return m_thoughtList; }

private:
    // New thoughts of the snapshot appended; rows are never changed or removed.
    void UpdateThoughts(const QuerySnapshot& snapshot);
    void UpdateStatus(const QuerySnapshot& snapshot);
    void UpdateAbilities(const QuerySnapshot& snapshot);

    QueryRows<std::string> m_painList;    // keyed by label; ConditionList makes and removes them
    QueryRows<std::string> m_abilityList; // keyed by ability name
    QueryRows<int> m_thoughtList;         // keyed by the thought's serial
    ConditionList m_conditions;
};

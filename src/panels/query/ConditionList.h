#pragma once

#include "core/EnginePtrs.h"
#include "panels/query/QueryRows.h"
#include "panels/query/QuerySnapshot.h"

#include <string>
#include <vector>

class Bipedal;

// Turns a creature's conditions into the progress rows of a member window's "Pains" list:
// bleeding, a recent death in the family, pregnancy, bruises and cuts by body part, statuses and
// sicknesses. The rows live in the caller's list, keyed by label: each update finds its row,
// makes it when the condition appears, refreshes its fill, and for some kinds removes it once the
// condition is over. A row's tooltip is written when the row is made, never later.
//
// Threads: Capture runs on the logic thread between ticks; the updates on the main thread, from
// the capture's copy.
class ConditionList {
public:
    using Rows = QueryRows<std::string>;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // What the updates read of the creature.
    static ConditionSnapshot Capture(const Bipedal& creature);

    // Appends a progress row; the caller has checked that the label is new.
    ButtonText* AddRow(Rows& list, const std::string& label, const std::string& tip, int percent);
    void UpdateBleeding(const ConditionSnapshot& creature, Rows& list);
    void UpdateBereavement(const ConditionSnapshot& creature, Rows& list);
    void UpdatePregnancy(const ConditionSnapshot& creature, Rows& list);
    void UpdateInjuries(const ConditionSnapshot& creature, Rows& list);
    void UpdateStatuses(const ConditionSnapshot& creature, Rows& list);
    void UpdateSicknesses(const ConditionSnapshot& creature, Rows& list);
    // Each symptom with its effects, then "Unknown symptom" for each sign beyond the symptoms.
    static std::string BuildSymptomText(const std::vector<ConditionSnapshot::Symptom>& symptoms,
                                        int signs);

private:
    // Refreshes the row's fill, and removes it below the threshold.
    void Refresh(Rows& list, const std::string& label, int percent, int removeBelow);
    void UpdateInjury(Rows& list, const std::string& label, const std::string& first, int value,
                      float factor, int herbs);

    EnginePtrs m_enginePtrs;
};

#pragma once

#include "core/XMLReaders.h"

#include <map>
#include <mutex>
#include <string>

// Which tutorial steps the player has still to see, and the logic ticks since the last one was
// shown. A member of the HUD, saved with it.
//
// Threads: the logic thread counts ticks and shows steps, the main thread shows steps too, and
// reading an unknown key adds it, so every read and change takes the tutorial lock, a leaf of
// the global lock order. Nothing else is called under it; the archive reads without it.
class Tutorial {
public:
    Tutorial() = default;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Every child of root/"Tutorial" becomes a pending step; a key already known keeps its flag.
    void Load(const XMLDoc* doc);
    // True while the step is still to be shown. A key the data does not list reads as shown,
    // and is remembered so.
    bool GetStep(const std::string& key);
    void SetStep(const std::string& key, bool pending);
    // True exactly once for a pending step: the step is then marked shown and the counter goes
    // back to 0, in one step, so two threads asking at once cannot both show it.
    bool ClaimStep(const std::string& key);
    int GetCounter() const;
    void SetCounter(int counter);
    void IncrementCounter();
    // "TutEnd" has been shown and the counter is above `ticks`: a late step may show.
    bool IsPastEnd(int ticks);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    mutable std::mutex m_mutex;          // the tutorial lock: both members
    std::map<std::string, bool> m_steps; // key -> still to be shown
    int m_counter = 0;
};

#pragma once

#include "shell/EnginePtrs.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"

#include <boost/shared_ptr.hpp>

// The tribes of a game. For now the player's tribe, which is never empty; the foreign tribes
// come with the tribe work.
class TribeM {
public:
    TribeM();

    // Keeps the world's pointers.
    void SetPointers(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // A new game's tribes: for now the player's, named from the settings.
    void CreateTribes(const TribeData& tribeData);
    // Hands every tribe the world's managers, new or loaded game.
    void DistributePointers(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Per unpaused tick, after the objects (logic thread).
    void Update() {}

    EnginePtrs m_enginePtrs;

    boost::shared_ptr<UserTribe> m_userTribe;
};

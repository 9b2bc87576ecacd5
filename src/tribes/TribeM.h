#pragma once

#include "tribes/UserTribe.h"

#include <boost/shared_ptr.hpp>

// The tribes of a game. For now the player's tribe, which is never empty; the foreign tribes
// come with the tribe work.
class TribeM {
public:
    TribeM();

    boost::shared_ptr<UserTribe> m_userTribe;
};

#pragma once

// One map object written to a text archive and read back, as a save holds it: through a
// pointer to its root class, so the class's export key decides what loads.

#include "objects/core/VGO.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <sstream>

namespace objects_test {

inline boost::shared_ptr<VGO> SaveAndLoad(const boost::shared_ptr<VGO>& saved)
{
    std::stringstream text;
    {
        boost::archive::text_oarchive archive(text);
        archive << saved;
    }
    boost::shared_ptr<VGO> loaded;
    boost::archive::text_iarchive archive(text);
    archive >> loaded;
    return loaded;
}

} // namespace objects_test

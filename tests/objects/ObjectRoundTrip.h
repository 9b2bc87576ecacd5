#pragma once

// One map object written to a text archive and read back, as a save holds it: through a
// pointer to its root class, so the class's export key decides what loads.

#include "objects/core/VGO.h"
#include "support/ArchiveText.h"

namespace objects_test {

inline boost::shared_ptr<VGO> SaveAndLoad(const boost::shared_ptr<VGO>& saved)
{
    boost::shared_ptr<VGO> loaded;
    testing_support::SaveAndLoad(saved, loaded);
    return loaded;
}

} // namespace objects_test

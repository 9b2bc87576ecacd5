#pragma once

// One map object written to a text archive and read back, as a save holds it: through a
// pointer to its root class, so the class's export key decides what loads.

#include "ObjectsKit.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"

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

// The saved world's object manager written as a save holds it and read back into the kit, which
// takes it over, followed by the passes a loaded game runs before it plays on.
inline GOM* ReloadManager(GOM* saved, ObjectsKit& kit)
{
    std::stringstream text;
    {
        boost::archive::text_oarchive archive(text);
        archive << saved;
    }
    GOM* root = nullptr;
    {
        boost::archive::text_iarchive archive(text);
        archive >> root;
    }
    if (root == nullptr)
        return nullptr;
    kit.gom.reset(root);
    kit.ptrs.m_gom = root;
    kit.map->InitPtrs(kit.ptrs);
    root->InitPtrs(kit.ptrs);
    root->InitAfterLoad();
    return root;
}

} // namespace objects_test

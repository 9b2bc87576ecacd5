#pragma once

#include "core/Log.h"
#include "objects/core/ObjInitParams.h"
#include "objects/manager/GOM.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

// The first steps of every class factory: construct the object, register it (which gives its
// id), let it hold itself and hand it the world's pointers. The class's own set-up and Load
// follow in the factory. Empty only when the record names no object manager.
template <class T> boost::shared_ptr<T> RegisterNewObject(const ObjInitParams& params)
{
    GOM* gom = params.m_enginePtrs.m_gom;
    if (gom == nullptr) {
        Log("ERROR: No object manager to create in", params.m_group + " " + params.m_name);
        return nullptr;
    }
    boost::shared_ptr<T> object = boost::make_shared<T>();
    gom->AddObject(object);
    object->m_ownPtr = object;
    object->InitPtrs(params.m_enginePtrs);
    return object;
}

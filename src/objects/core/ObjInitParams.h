#pragma once

#include "core/EnginePtrs.h"

#include <string>

// What a factory hands to a new object's set-up: where it stands, which sheet entry it is, what
// holds it and the world's managers. Never saved.
class ObjInitParams {
public:
    ObjInitParams(int x, int y, const std::string& group, const std::string& name,
                  const EnginePtrs& ptrs)
        : m_x(x), m_y(y), m_group(group), m_name(name), m_enginePtrs(ptrs)
    {
    }

    int m_x = 0;
    int m_y = 0;
    std::string m_group;    // the sheet group, the type of the object's ObjInfo
    std::string m_name;     // the entry within the group
    int m_containerID = -1; // callers creating inside another object set it afterwards
    EnginePtrs m_enginePtrs;
};

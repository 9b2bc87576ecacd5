#pragma once

#include <string>
#include <utility>
#include <vector>

// A kind of object as the data sheets know it: a group (the type, "Wood") and optionally one entry
// of it (the name, "Twig"). A plain value, copied freely.
class ObjInfo {
public:
    ObjInfo() = default;
    ObjInfo(const std::string& type, const std::string& name) : m_name(name), m_type(type) {}

    // Same kind: type and name match; the chance plays no part.
    bool operator==(const ObjInfo& other) const
    {
        return m_type == other.m_type && m_name == other.m_name;
    }
    bool operator!=(const ObjInfo& other) const { return !(*this == other); }

    // "Twig Wood"; the type alone for an empty name.
    std::string GetDesc() const;

    template <class Archive> void serialize(Archive& ar, unsigned version);

    std::string m_name;   // entry element; empty means any entry of the type
    std::string m_type;   // group element
    float m_chance = 1.f; // probability of being produced, where a list from the data gives one
};

// A kind with how many of it: a data list's "amount", or a tally of a list of kinds.
using ObjInfoCount = std::pair<ObjInfo, int>;

// Each kind once, in order of first occurrence, with how often it occurs; the kept reference is
// the first occurrence (and so its chance).
std::vector<ObjInfoCount> CountObjInfos(const std::vector<ObjInfo>& infos);

// A list of kinds as display text: blocks by chance, highest first, each line "label ... xN"
// with N the kind's count in the list.
std::string FormatObjInfoList(const std::vector<ObjInfo>& infos, bool showChances);
// The same for kinds with amounts (a recipe's materials): N sums the amounts of the kind.
std::string FormatObjInfoCounts(const std::vector<ObjInfoCount>& counted, bool showChances);

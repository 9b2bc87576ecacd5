/*
 * Describes, saves and counts object infos, and formats lists of them as text grouped by chance. A
 * plain list is turned into pairs with amount 1 and takes the same path as a counted one, where
 * amounts are summed per label and the groups are printed from the highest chance down.
 */
#include "core/ObjInfo.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Log.h"
#include "core/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <map>

std::string ObjInfo::GetDesc() const
{
    if (m_name.empty())
        return m_type;
    if (!m_type.empty())
        return m_name + " " + m_type;
    Log("ALERT: ObjInfo GetDesc not covered", m_type);
    return "";
}

template <class Archive> void ObjInfo::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_name& m_type& m_chance;
}

// The template's body is visible only here, so other sources can link against just these two
// archive types.
template void ObjInfo::serialize(boost::archive::text_oarchive&, unsigned);
template void ObjInfo::serialize(SaveIn&, unsigned);

std::vector<ObjInfoCount> CountObjInfos(const std::vector<ObjInfo>& infos)
{
    std::vector<ObjInfoCount> counted;
    for (const ObjInfo& info : infos) {
        // A linear search keeps the entries in order of first appearance.
        auto found = std::find_if(counted.begin(), counted.end(),
                                  [&](const ObjInfoCount& p) { return p.first == info; });
        if (found != counted.end())
            ++found->second;
        else
            counted.emplace_back(info, 1);
    }
    return counted;
}

namespace {

struct ChanceGroup {
    float chance;
    std::vector<std::string> labels;
};

} // namespace

std::string FormatObjInfoList(const std::vector<ObjInfo>& infos, bool showChances)
{
    std::vector<ObjInfoCount> singles;
    for (const ObjInfo& info : infos)
        singles.emplace_back(info, 1);
    return FormatObjInfoCounts(singles, showChances);
}

std::string FormatObjInfoCounts(const std::vector<ObjInfoCount>& counted, bool showChances)
{
    if (counted.empty())
        return " None\n";

    // Groups are keyed by the chance compared exactly. Every NaN chance (the number readers
    // accept "nan") shares one group of its own, ranked below all numbers, so it prints last.
    std::vector<ChanceGroup> groups;
    std::map<std::string, long long> counts; // amounts are bounded, their sum need not be
    for (const auto& [info, amount] : counted) {
        const std::string label = info.m_name.empty() ? "Any " + info.m_type : info.GetDesc();
        // Asked before counts[label] creates the entry. A label is listed once, under the chance
        // it first came with: amounts 2 at chance 0.5 and then 3 at 0.25 give one line with x5 in
        // the 0.5 group.
        const bool seen = counts.count(label) > 0;
        counts[label] += amount;
        if (seen)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const ChanceGroup& g) {
            return g.chance == info.m_chance || (std::isnan(g.chance) && std::isnan(info.m_chance));
        });
        if (group == groups.end())
            groups.push_back({info.m_chance, {label}});
        else
            group->labels.push_back(label);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const ChanceGroup& a, const ChanceGroup& b) {
        // A NaN compares false with every number, which would break the strict ordering the sort
        // requires, so it is explicitly placed before them all.
        if (std::isnan(a.chance) || std::isnan(b.chance))
            return std::isnan(a.chance) && !std::isnan(b.chance);
        return a.chance < b.chance;
    });

    const std::string indent = showChances ? "  " : " ";
    std::string text;
    for (const ChanceGroup& group : groups) {
        std::string block;
        if (showChances)
            block = " " + FloatToString(group.chance * 100, 0) + "% chance\n";
        for (std::size_t i = 0; i < group.labels.size(); ++i) {
            if (i > 0)
                block += "\n";
            const std::string& label = group.labels[i];
            block += PadRight(indent + label, 20, "x" + std::to_string(counts[label]));
        }
        // Each block goes in front of the text so far, which reverses the ascending sort: with
        // chances 0.25 and 0.5, the 0.5 block ends up first, and the NaN group, sorted first, ends
        // up last.
        text = block + "\n" + text;
    }
    return text;
}

#pragma once

// Small helpers over the standard containers, with exact rules for ties, bounds and wrapping.

#include "core/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <string>
#include <vector>

// Some element equals the value (the element type's own ==; an ObjInfo ignores its chance).
template <class Container, class Value>
bool Contains(const Container& container, const Value& value)
{
    return std::find(container.begin(), container.end(), value) != container.end();
}

inline bool ContainsString(const std::list<std::string>& texts, const std::string& text)
{
    return Contains(texts, text);
}

// The map object nearest to the cell (x, y) by the whole part of the straight-line distance in
// column and row units (not hex steps). Ties go to the later object; a distance of exactly 10000
// still qualifies. Empty pointers are skipped. With no match: a log line and an empty pointer.
// Works on any container of shared pointers to map objects.
template <class Container>
typename Container::value_type FindClosestObject(int x, int y, const Container& objects)
{
    typename Container::value_type result;
    double best = 10000;
    for (const auto& object : objects) {
        if (!object)
            continue;
        const auto cell = object->GetPos();
        // In double: far-apart cells would overflow an int square.
        const double dx = static_cast<double>(x) - cell.x;
        const double dy = static_cast<double>(y) - cell.y;
        const double d = std::trunc(std::sqrt(dx * dx + dy * dy));
        if (d <= best) {
            result = object;
            best = d;
        }
    }
    if (!result)
        Log("Best choice in object could not be found");
    return result;
}

// Moves every element of `source` found in `set` into the result; both keep the source's order.
inline std::vector<int> ExtractCommon(const std::vector<int>& set, std::vector<int>& source)
{
    std::vector<int> common;
    std::vector<int> rest;
    for (int value : source)
        (Contains(set, value) ? common : rest).push_back(value);
    source.swap(rest);
    return common;
}

// The element at n mod size, for picking with a random draw; an empty pointer when empty.
template <class Container>
typename Container::value_type ObjectAtIndex(const Container& objects, unsigned int n)
{
    if (objects.empty())
        return typename Container::value_type();
    auto it = objects.begin();
    std::advance(it, n % objects.size());
    return *it;
}

inline std::string StringAtIndex(const std::vector<std::string>& texts, unsigned int n)
{
    if (texts.empty())
        return "";
    return texts[n % texts.size()];
}

template <class T> void AppendVector(std::vector<T>& to, const std::vector<T>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

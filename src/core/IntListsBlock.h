#pragma once

#include "core/Archive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Lists of ints, one per cell of a grid, as a save keeps them: two blocks, every list's length
// and then every list's items in turn, rather than a record per list. A grid's worth of records
// costs the archive a class record and a count each; the blocks cost it one count apiece.
struct IntListsBlock {
    std::vector<int> lengths;
    std::vector<int> items;

    void Reserve(std::size_t lists) { lengths.reserve(lists); }

    template <class List> void Add(const List& list)
    {
        lengths.push_back(static_cast<int>(list.size()));
        items.insert(items.end(), list.begin(), list.end());
    }

    // A loaded block may be damaged: true when no length is negative and they add up to the
    // items.
    bool IsWhole() const
    {
        std::uint64_t total = 0;
        for (int length : lengths) {
            if (length < 0)
                return false;
            total += static_cast<std::uint64_t>(length);
        }
        return total == items.size();
    }

    // Calls take(list, first item, end item) for each list in turn; a whole block only.
    template <class Take> void ForEach(Take take) const
    {
        const int* at = items.data();
        for (std::size_t list = 0; list < lengths.size(); ++list) {
            take(list, at, at + lengths[list]);
            at += lengths[list];
        }
    }

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        SaveFormat(ar, 0, this);
        ar& lengths& items;
    }
};

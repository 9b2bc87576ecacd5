/*
 * Packs the grid of cells into flat blocks for a save and unpacks them again. Packing walks the
 * grid column by column, so a cell's place in every block is x * height + y, and overlays and
 * designations are listed with that place only where a cell has them. Unpacking checks all sizes
 * and places first and then fills a fresh grid, so the packing and unpacking orders must change
 * together.
 */
#include "world/map/CellBlocks.h"

#include "core/Archive.h"
#include "core/Isolated.h"

#include <algorithm>
#include <cstdint>

CellBlocks::CellBlocks(const std::vector<std::vector<MapCell>>& cells)
{
    // Taken from the first column, as the grid is rectangular; it only sizes the reservations, and
    // an empty grid gives 0.
    const std::size_t count = cells.empty() ? 0 : cells.size() * cells.front().size();
    m_passable.reserve(count);
    m_pathCosts.reserve(count);
    m_objectIDs.Reserve(count);
    int place = 0;
    for (const std::vector<MapCell>& column : cells) {
        for (const MapCell& cell : column) {
            m_passable.push_back(cell.m_passage->IsPassable());
            m_pathCosts.push_back(cell.m_passage->GetPathCost());
            m_objectIDs.Add(cell.m_objectIDs);
            if (!cell.m_overlays.empty())
                m_overlays.emplace_back(place, cell.m_overlays);
            // A designation equal to a default-built overlay counts as none; such a cell gets the
            // default back from the fresh grid.
            if (!(cell.m_designation == CellOverlay()))
                m_designations.emplace_back(place, cell.m_designation);
            ++place;
        }
    }
}

bool CellBlocks::Fits(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return false;
    // Multiplied in 64 bits, as the product of two large int sizes could overflow an int.
    const std::uint64_t count = std::uint64_t(width) * std::uint64_t(height);
    const auto inGrid = [count](const auto& entry) {
        return entry.first >= 0 && std::uint64_t(entry.first) < count;
    };
    return m_passable.size() == count && m_pathCosts.size() == count &&
           m_objectIDs.lengths.size() == count && m_objectIDs.IsWhole() &&
           std::all_of(m_overlays.begin(), m_overlays.end(), inGrid) &&
           std::all_of(m_designations.begin(), m_designations.end(), inGrid);
}

void CellBlocks::ApplyTo(std::vector<std::vector<MapCell>>& cells, int width, int height) const
{
    cells.clear();
    if (!Fits(width, height))
        return;
    cells.resize(std::size_t(width));
    for (int x = 0; x < width; ++x) {
        std::vector<MapCell>& column = cells[std::size_t(x)];
        column.resize(std::size_t(height));
        for (int y = 0; y < height; ++y) {
            // With height 100, the cell (2, 5) has place 205; the lambda below turns it back by
            // 205 / 100 = 2 and 205 % 100 = 5.
            const std::size_t place = std::size_t(x) * std::size_t(height) + std::size_t(y);
            MapCell& cell = column[std::size_t(y)];
            cell.SetPos(x, y);
            cell.SetPassable(m_passable[place]);
            cell.SetPathCost(m_pathCosts[place]);
            MarkIsolatedItem(); // the trial read of a save goes step by step
        }
    }
    const auto at = [&cells, height](std::size_t place) -> MapCell& {
        return cells[place / std::size_t(height)][place % std::size_t(height)];
    };
    // The objects list themselves again as they load; only their order is kept here.
    m_objectIDs.ForEach([&](std::size_t place, const int* first, const int* last) {
        at(place).m_savedOrder.assign(first, last);
    });
    for (const auto& [place, overlays] : m_overlays)
        at(std::size_t(place)).m_overlays = overlays;
    for (const auto& [place, designation] : m_designations)
        at(std::size_t(place)).m_designation = designation;
}

template <class Archive> void CellBlocks::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_passable& m_pathCosts& m_objectIDs;
    ar& m_overlays& m_designations;
}

template void CellBlocks::serialize(boost::archive::text_oarchive&, unsigned);
template void CellBlocks::serialize(SaveIn&, unsigned);

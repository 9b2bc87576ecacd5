#pragma once

#include "core/DDArray.h"
#include "core/EnginePtrs.h"
#include "core/IntListsBlock.h"
#include "core/RelaxedCell.h"
#include "world/ground/GroundData.h"

#include <list>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CellPassage;
class HeightGrid;

// One cell's ground: its levels, top first.
class LayerData {
public:
    void Push(int groundID) { m_groundIDs.push_front(groundID); }
    void Pop()
    {
        if (!m_groundIDs.empty())
            m_groundIDs.pop_front();
    }
    // 0 for a cell without levels.
    int Top() const { return m_groundIDs.empty() ? 0 : m_groundIDs.front(); }
    int Count() const { return static_cast<int>(m_groundIDs.size()); }

    // Reads a stack's record of the saves that kept one per cell (the layer now saves blocks).
    template <class Archive> void serialize(Archive& ar, unsigned);

    std::list<int> m_groundIDs;
};

// The map's ground: for every cell a stack of ground levels, its height in levels, its fertility
// and the extractions left in its top level; and the map type's ground types.
//
// Threads: the logic thread (and set-up) changes the layer; the main thread reads only the top
// ground of a cell (its id, name and record) and the fertility, height and extraction grids,
// never the stacks. The top ids are kept in a grid of their own beside the stacks, and that grid
// and the three value grids are written and read by relaxed atomic access: a reader may see a
// value one tick old, never a torn one.
class LayerGround {
public:
    LayerGround();

    // Keeps the pointers, sizes everything to the map (keeping loaded values), rebuilds the top-id
    // grid from the stacks, and reads the ground types and growth chances of the map type.
    void LoadXML(const EnginePtrs& ptrs);
    // The move modifiers of every cell's top ground; after generation and after a load.
    void RefreshCells();
    // The map's passage array (x + y x width), into which every change of a cell's top ground or
    // of its move modifiers is mirrored; the map hands in its own.
    void SetPassages(std::vector<CellPassage>* passages) { m_passages = passages; }
    std::vector<GroundData> GetGroundDataList() const { return m_groundTypes; }

    // Generation.
    // Pushes the ground counts[x][y] times on every cell; the heights are not touched.
    void FillLayers(const HeightGrid& counts, const GroundData& ground);
    void AddHeight(int x, int y, int n);
    void SetFertility(int x, int y, int value);
    void SetExtractable(int x, int y, int value);

    // Queries. Records are returned by value; an empty stack answers id 0 and the default record.
    GroundData GetGroundData(int groundID) const;
    GroundData GetGroundDataAt(int x, int y) const;
    int GetGroundID(int x, int y) const;
    std::string GetGroundName(int groundID) const;
    std::string GetGroundNameAt(int x, int y) const;
    // The tile to draw: the alternative image with chance 0.25 (one map draw) when there is one.
    std::string GetGroundImage(int groundID);
    bool CanRotate(int groundID) const;
    bool IsImpassableAt(int x, int y) const;
    // Inline: the water passes ask it for every cell they visit.
    int GetHeight(int x, int y) const
    {
        return IsInMap(x, y) ? LoadCell(m_height.GetData() + Index(x, y)) : 0;
    }
    int GetFertility(int x, int y) const;
    int GetExtractable(int x, int y) const;
    std::pair<float, float> GetCellMoveMods(int x, int y) const;
    bool IsEdibleAt(int x, int y) const;
    // Cells whose top ground is edible, kept as the tops change (logic thread).
    int GetEdibleCellCount() const { return m_edibleCells; }
    // The absorption of the top ground; 0 for a cell without levels. No record is copied.
    int GetAbsorptionAt(int x, int y) const;
    bool IsGroundResource(int groundID) const;
    bool IsExtractable(int x, int y) const;
    float GetTreeChance() const { return m_treeChanceToGrow; }
    float GetBushChance() const { return m_bushChanceToGrow; }
    int GetLevelCount(int x, int y) const;
    // A copy of the cell's stack, top first (logic thread).
    std::list<int> GetStack(int x, int y) const;

    // Changes.
    void AddHeightLevel(int x, int y, int groundID);
    void RemoveHeightLevel(int x, int y);
    void ChangeHeight(int x, int y, int n);
    // One extraction is n = -1; a used-up level is removed and the count refilled from the new top.
    void ExtractGround(int x, int y, int n);
    // d < 0 lowers the fertility down to -1; d > 0 (returned by removed plants, items and remains)
    // raises it, up to the top ground's base fertility + 2.
    void DrainFertility(int x, int y, int d);
    void DrainFertilityNear(int x, int y, int d, int k);
    // Brings the cells around a lowered cell down in terraces toward it. Each lowered cell is
    // smoothed around in turn, depth first; the nesting runs on a stack of its own, as a long
    // coast nests thousands deep.
    void SmoothAround(int x, int y, int depth, int smoothness, int radius);
    // Melts the snow cover of cells warm enough to thaw.
    void UpdateGround();

    template <class Archive> void serialize(Archive& ar, unsigned);

    // For the map's load check: the sizes as loaded, and the first cell value out of range
    // ("" for none; a height is its stack's level count).
    bool HasSize(int width, int height) const;
    std::string LoadedValueFault(int width) const;

private:
    bool IsInMap(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_mapWidth && y < m_mapHeight;
    }
    int Index(int x, int y) const { return x + y * m_mapWidth; }
    // The record of an id without a copy, or null (after the not-found report) for none.
    const GroundData* FindGroundData(int groundID) const;
    bool IsEdibleGround(int groundID) const;
    // After every stack change: the top-id grid, the move-modifier cache and the tile.
    void UpdateTop(int x, int y, bool refreshTile);
    void ReadGroundTypes();
    void SaveStacks(int& columns, IntListsBlock& stacks) const;
    void LoadStacks(int columns, const IntListsBlock& stacks);
    void SetTopID(int x, int y, int id);
    // The cell's top ground impassability and move-cost modifier into the passage array.
    void MirrorPassage(int x, int y);
    void MirrorAllPassages();
    int GetTopID(int x, int y) const;

    DDArray m_fertility;
    std::vector<GroundData> m_groundTypes; // in id order
    std::vector<std::vector<LayerData>> m_stacks;
    std::vector<std::vector<std::pair<float, float>>> m_moveMods;
    DDArray m_height;
    DDArray m_extraction;
    float m_treeChanceToGrow = 0.f;
    float m_bushChanceToGrow = 0.f;
    EnginePtrs m_ptrs;

    std::vector<int> m_topIDs; // x + y x width; relaxed atomic access
    int m_edibleCells = 0;     // of m_topIDs
    std::vector<CellPassage>* m_passages = nullptr;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    std::vector<std::string> m_groundTiles; // "Ground" entries of the resources, per LoadXML
    // Ids reported missing since the last LoadXML; a path search asks for every cell it visits.
    mutable std::set<int> m_reportedIDs;
    mutable std::mutex m_reportMutex; // a leaf
};

#pragma once

// What a path search reads of every cell it reaches. The map keeps these records side by side in
// one array, and each of its cells reads and writes its own there: a search across the map then
// walks a small array instead of every cell's whole record, which together outgrow the cache.
// Beside the cell's own values the record mirrors what its top ground and its building say of
// passage, written by the ground layer and the cell whenever those change, so that the map's
// passability and move cost are one record's read.
//
// The building id, the move cost and the mirrored values are read without the lock (every query
// of passability, every search), so they are relaxed atomics; the cell's own are written under
// the designation lock, the ground's by the thread that changes the ground.
class CellPassage {
public:
    int GetBuildingID() const { return LoadRelaxed(m_buildingID); }
    void SetBuildingID(int id) { StoreRelaxed(m_buildingID, id); }
    // The objects' and building's share only; the map adds the ground's.
    float GetMoveCost() const { return LoadRelaxed(m_moveCost); }
    void SetMoveCost(float cost) { StoreRelaxed(m_moveCost, cost); }
    float GetPathCost() const { return m_pathCost; }
    void SetPathCost(float cost) { m_pathCost = cost; }
    // The cell's own flag.
    bool IsPassable() const { return m_passable; }
    void SetPassable(bool passable) { m_passable = passable; }

    // The top ground's impassability and move-cost modifier, as the ground layer gives them.
    void SetGround(bool impassable, float moveCostMod)
    {
        StoreRelaxed(m_groundImpassable, impassable);
        StoreRelaxed(m_groundMoveCost, moveCostMod);
    }
    // Whether the building on the cell, if any, is an impassable one.
    void SetBuildingBlocks(bool blocks) { StoreRelaxed(m_buildingBlocks, blocks); }
    // Neither the ground nor the building bars the way, and the cell's own flag allows it.
    bool IsClear() const
    {
        return m_passable && !LoadRelaxed(m_groundImpassable) && !LoadRelaxed(m_buildingBlocks);
    }
    // The objects' and building's share plus the ground's, added in that order.
    float GetTotalMoveCost() const { return GetMoveCost() + LoadRelaxed(m_groundMoveCost); }

    // The saved part, in the cell's save format.
    template <class Archive> void SerializeSaved(Archive& ar) { ar& m_passable& m_pathCost; }

private:
    template <class T> static T LoadRelaxed(const T& value)
    {
        T loaded;
        __atomic_load(&value, &loaded, __ATOMIC_RELAXED);
        return loaded;
    }
    template <class T> static void StoreRelaxed(T& value, T newValue)
    {
        __atomic_store(&value, &newValue, __ATOMIC_RELAXED);
    }

    int m_buildingID = 0; // 0 when none
    float m_moveCost = 1.f;
    float m_pathCost = 0.f; // extra path cost of the "Radiru" cost type
    float m_groundMoveCost = 0.f;
    bool m_passable = true; // the map's passability also requires it
    bool m_groundImpassable = false;
    bool m_buildingBlocks = false;
};

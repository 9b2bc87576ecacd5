#pragma once

#include "core/ObjInfo.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "tribes/GenTribe.h"
#include "tribes/TribeTracker.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <list>
#include <map>
#include <string>
#include <vector>

class GOM;
class VGO;

// The player's tribe. For now its name, its influence area and work-area grid, as the map's
// growth chances and the path costs ask for them, the player's three border switches and the
// stockpiles the storage buildings join and leave; members and the rest come with the tribe work.
class UserTribe : public GenTribe {
public:
    // Sizes the influence grid to the map when it does not match it yet.
    void Prepare() override;
    // Sizes the influence grid to the map, new cells outside the area.
    void ResizeInfluence(int width, int height);
    // Sets a cell's influence value: 0 outside the area, its cost (1 or more) inside.
    void SetInfluence(int column, int row, int value);
    // The cell lies in the influence area (its value is above 0); false off the grid.
    bool IsInInfluence(int column, int row) const;
    // The area cell nearest the cell by hex steps, ties to the last in column-then-row order,
    // optionally skipping cells with water or ice, or with any object; (-1, -1) when none
    // qualifies. Logic thread.
    sf::Vector2i GetNearestInfluenceCell(int column, int row, bool skipWet,
                                         bool skipOccupied) const;
    // A random area cell: one object-unit draw, even for an empty area, which gives (0, 0).
    sf::Vector2i GetRandomInfluenceCell() const;
    // The work-area grid (the influence area and a margin of three cells), sized with the
    // influence grid: a cell lies in it above 0; false off the grid.
    void SetWorkGrid(int column, int row, int value);
    bool IsInWorkGrid(int column, int row) const;

    void SetName(const std::string& name) { m_name = name; }
    // Adds the cells within the hex radius to the influence area, each at its cost. With
    // mustConnect an expansion that touches no cell next to the area is refused, with the
    // tooltip and the error sound (the player's painting, main thread).
    void ExpandInfluence(int column, int row, int radius, bool mustConnect);

    // The player's switches for the stockpile, work-area and influence borders (main thread).
    bool IsStockpilesDisplayed() const { return m_showStockpiles.load(std::memory_order_relaxed); }
    bool IsWorkAreasDisplayed() const { return m_showWorkAreas.load(std::memory_order_relaxed); }
    bool IsInfluenceDisplayed() const { return m_showInfluence.load(std::memory_order_relaxed); }
    void SetStockpilesDisplayed(bool on) { m_showStockpiles.store(on, std::memory_order_relaxed); }
    void SetWorkAreasDisplayed(bool on) { m_showWorkAreas.store(on, std::memory_order_relaxed); }
    void SetInfluenceDisplayed(bool on) { m_showInfluence.store(on, std::memory_order_relaxed); }

    // The meeting point, (-1, -1) while none is set. The input sets it on the main thread and
    // the logic thread's pause rule reads it.
    bool HasMeetingPoint() const;
    sf::Vector2i GetMeetingPoint() const { return m_meetingPoint.load(std::memory_order_relaxed); }
    void SetMeetingPoint(int column, int row);
    // Recomputes the tribe's prosperity.
    void UpdateProsperity() {}
    // Some living member is a shaman (logic thread).
    bool AnyMemberHasProfession() const;

    // The tool kinds a member may keep, as the player chose them; a new tribe's are the
    // waterskin and the stone knife.
    std::vector<ObjInfo>& GetEquipmentChoices() { return m_equipmentChoices; }
    // The chance of a conception over the hours; settable until the tribe's prosperity gives it.
    float GetProcreateChance(int /*hours*/) const { return m_procreateChance; }
    void SetProcreateChance(float chance) { m_procreateChance = chance; }
    // A death's mourning lowers the birth and nomad chances.
    void AddProcreateModifier(float x) { m_procreateModifier += x; }
    void AddNomadModifier(float x) { m_nomadModifier += x; }
    float GetProcreateModifier() const { return m_procreateModifier; }
    float GetNomadModifier() const { return m_nomadModifier; }
    // The clothing the members may wear: for now every clothing kind of each part of the
    // default part list, in that order.
    std::vector<ObjInfo> GetClothingChoices() const;
    // The cells the player set aside for drinking water, in the order added, each once; tribe
    // members drink nowhere else on the ground.
    std::list<sf::Vector2i> GetWaterSupplyCells() const { return m_waterSupplyCells; }
    bool IsWaterSupplyCell(int column, int row) const;
    void AddWaterSupplyCell(int column, int row);
    void RemoveWaterSupplyCell(int column, int row);

    // The registered tribe members of the member list, in its order.
    std::vector<boost::shared_ptr<VGO>> GetMemberObjects() const;
    // The stockpile whose cells hold the cell, or none (logic thread).
    const OpenStockpile* GetStockpileAt(int column, int row) const;
    // A new tribe's first stockpile, "Food Pile", with the filter of every carriable kind of
    // the catalogue. It becomes the default stockpile.
    void CreateDefaultStockpile(const GOM& gom);
    int GetDefaultStockpile() const { return m_defaultStockpile; }
    bool IsStockpileCell(int column, int row) const { return GetStockpileIdAt(column, row) != 0; }
    // The number of the first stockpile holding the cell; 0 for none.
    int GetStockpileIdAt(int column, int row) const;
    // Adds the cell to that stockpile (once); an unknown number is logged and changes nothing.
    void AddStockpileCell(int column, int row, int id);
    void RemoveStockpileCell(int column, int row, int id);

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::vector<int> m_influence;              // column + row x width
    std::vector<int> m_workGrid;               // column + row x width; derived, not saved
    std::map<int, OpenStockpile> m_stockpiles; // by number
    TribeTracker m_tracker;

private:
    // The stockpile of that number, or null with a log line.
    OpenStockpile* GetStockpile(int id);
    // An area cell's cost: 1 plus its in-map neighbours outside the area.
    void SetInfluenceCell(int column, int row);
    // The area and a margin of three cells around its border cells.
    void RebuildWorkGrid();

    int m_lastStockpileID = 0; // numbers are never reused
    std::list<sf::Vector2i> m_waterSupplyCells;
    std::vector<ObjInfo> m_equipmentChoices{ObjInfo("Bag", "Waterskin"), ObjInfo("Knife", "Stone")};
    float m_procreateChance = 0.f;
    float m_procreateModifier = 0.f;
    float m_nomadModifier = 0.f;
    int m_defaultStockpile = 0;
    std::atomic<bool> m_showStockpiles{false};
    std::atomic<bool> m_showWorkAreas{false};
    std::atomic<bool> m_showInfluence{false};
    int m_width = 0;
    int m_height = 0;
    std::atomic<sf::Vector2i> m_meetingPoint{sf::Vector2i(-1, -1)};
};

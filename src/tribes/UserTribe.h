#pragma once

#include "core/ObjInfo.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "tribes/GenTribe.h"
#include "tribes/TribeTracker.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GOM;
class LocalMap;
class VGO;

// The player's tribe: what the player lays out on the map for it (meeting point, stockpiles,
// work areas, water-supply and forbidden cells, the influence area and the work grid around
// it), the members' default kit, its prosperity, statistics and the chances that follow from it.
//
// Threads: the logic thread ticks it and asks it questions; the main thread paints its areas and
// reads it for panels. Every operation that reads or changes its state takes the tribes lock
// (TribeM::GetMutex), but for three lock-free reads: the work grid (relaxed atomics, read by the
// path search under PathM's lock), the meeting point and the three border switches. The member
// list is the base's, behind gomMutex. UI requests, events, tooltips and object creation or
// removal come after the lock is released. Operations that create or kill objects (AddWorkArea,
// RemoveWorkArea) or draw from a world unit belong to the logic thread: the main thread reaches
// them through GOM::QueueRequest.
class UserTribe : public GenTribe {
public:
    UserTribe();
    ~UserTribe() override;

    // A new tribe: looks from the game's tribe data, the influence grid sized to the map, the
    // "Food Pile" stockpile and the default clothing and equipment choices.
    void Init(const std::string& name) override;
    // Rebuilds the derived state (grid sizes, the area index, category values, borders and the
    // work grid) after Init or a load.
    void Prepare() override;
    // The per-tick work: prosperity every 45 ticks, the influence balance, the hourly records.
    void Update(GOM* gom, LocalMap* map) override;
    void PeriodicUpdate() override;

    // Meeting point: (-1, -1) while none is placed. Read without the lock by the pause rule.
    sf::Vector2i GetMeetingPoint() const { return m_meetingPoint.load(std::memory_order_relaxed); }
    bool HasMeetingPoint() const;
    // Stores the point, enables the side menu and the speed buttons, counts one Meeting made.
    void SetMeetingPoint(int column, int row);

    // Stockpiles. Each is held by shared pointer: a lookup keeps its stockpile alive while the
    // other thread deletes it. Ids are never reused.
    int CreateStockpile();
    // Every stockpile of the id goes, and the selection; the default one is refused.
    void DeleteStockpile(int id);
    void RenameStockpile(int id, const std::string& name);
    // Empty, logged, when no stockpile has the id.
    boost::shared_ptr<OpenStockpile> GetStockpile(int id) const;
    std::list<int> GetStockpileIds() const;
    int GetDefaultStockpile() const;
    int GetSelectedStockpile() const;
    void SetSelectedStockpile(int id);
    // Adds the cell (once) to that stockpile; the border is rebuilt either way.
    void AddStockpileCell(int column, int row, int id);
    void RemoveStockpileCell(int column, int row, int id);
    bool IsStockpileCell(int column, int row) const;
    // The first stockpile holding the cell: its id (0 for none) or itself (empty for none).
    int GetStockpileIdAt(int column, int row) const;
    boost::shared_ptr<OpenStockpile> GetStockpileAt(int column, int row) const;
    // Some stockpile holding the cell accepts the kind.
    bool GetStockpileAcceptingAt(int column, int row, const ObjInfo& kind) const;
    // Sets the filter of every kind of the category.
    void AllowStockType(int id, int category, bool allow);
    // The cells of all stockpiles, stockpile after stockpile.
    std::vector<sf::Vector2i> GetStockpileCells() const;
    int CountStockpileCellsFor(const ObjInfo& kind) const;
    // The nearest stockpile cell (truncated straight-line distance, ties to the later cell) that
    // accepts the kind and has room for its volume; (-1, -1) when none.
    sf::Vector2i GetStoreCell(int column, int row, const ObjInfo& kind) const;
    // Objects of the kind in the Homes and Pits and on the stockpile cells.
    int CountInContainers(const ObjInfo& kind) const;
    // The contents of every Home and Pit, building after building.
    std::vector<int> GetContainerItems() const;

    // Work areas: cells with a work sign ("Area"/"Work"), where crafting is done.
    bool IsWorkArea(int column, int row) const;
    // Logic thread: creates the sign.
    void AddWorkArea(const sf::Vector2i& cell);
    // Logic thread: the cell's sign dies; any other building there is left alone.
    void RemoveWorkArea(int column, int row);
    std::vector<sf::Vector2i> GetWorkAreas() const;
    // The nearest work area whose sign is free and has no Craft task, ties to the later area;
    // (-1, -1) when none.
    sf::Vector2i FindFreeWorkArea(int column, int row) const;

    // Water supply (each cell once) and forbidden cells (a cell may be listed twice).
    void AddWaterSupplyCell(int column, int row);
    void RemoveWaterSupplyCell(int column, int row);
    bool IsWaterSupplyCell(int column, int row) const;
    std::list<sf::Vector2i> GetWaterSupplyCells() const;
    int GetWaterSupplyTotal() const;
    void ForbidCell(int column, int row);
    void AllowCell(int column, int row);
    bool IsForbiddenCell(int column, int row) const;

    // The border switches, read by the frame without the lock.
    bool IsInfluenceDisplayed() const;
    void SetInfluenceDisplayed(bool on) { m_showInfluence.store(on, std::memory_order_relaxed); }
    void SetInfluencePreview(bool on) { m_influencePreview.store(on, std::memory_order_relaxed); }
    bool IsStockpilesDisplayed() const { return m_showStockpiles.load(std::memory_order_relaxed); }
    void SetStockpilesDisplayed(bool on) { m_showStockpiles.store(on, std::memory_order_relaxed); }
    bool IsWorkAreasDisplayed() const { return m_showWorkAreas.load(std::memory_order_relaxed); }
    void SetWorkAreasDisplayed(bool on) { m_showWorkAreas.store(on, std::memory_order_relaxed); }
    bool IsDiplomacyUnlocked() const;
    void SetDiplomacyUnlocked(bool on);

    // The kinds of equipment and clothing members take by default (copies).
    std::vector<ObjInfo> GetEquipmentChoices() const;
    std::vector<ObjInfo> GetClothingChoices() const;
    bool HasEquipmentChoice(const ObjInfo& kind) const;
    bool HasClothingChoice(const ObjInfo& kind) const;
    // On: appended unless present; off: every equal entry goes.
    void SetEquipmentChoice(const ObjInfo& kind, bool on);
    void SetClothingChoice(const ObjInfo& kind, bool on);

    // Members: the registered Humans of the member list, in its order (gomMutex alone, so the
    // frame may ask under it).
    std::vector<boost::shared_ptr<VGO>> GetMemberObjects() const;
    bool HasShaman() const;
    bool AnyMemberHasProfession() const;
    std::vector<boost::shared_ptr<VGO>> GetWarriors() const;

    // The influence area. A cell's value is 0 outside, its cost inside: 1 plus its in-map
    // neighbours outside the area. Off-map cells read 0 and are never written.
    bool IsInInfluence(int column, int row) const;
    int GetInfluenceCost(int column, int row) const;
    int GetBaseInfluence() const { return kBaseInfluence; }
    int GetInfluenceCapacity() const;
    int GetUsedInfluence() const;
    int GetInfluenceArea() const;
    int GetAvailableInfluence() const;
    // Adds the cells within the radius. With mustConnect the range must touch the area from
    // outside, else the player is told and the area is left as it was.
    void ExpandInfluence(int column, int row, int radius, bool mustConnect);
    // clear: the whole area goes; otherwise the cells within the radius.
    void RemoveInfluenceRadius(int column, int row, int radius, bool clear);
    // Every 300 ticks while the area costs more than prosperity pays: one exposed cell goes.
    void CheckInfluence();
    // One random area cell of at least that cost goes (one map-unit draw); false, with no
    // draw, when there is none.
    bool ShrinkInfluence(int minCost);
    // Area cells column by column; border cells (value above 1) row by row.
    std::vector<sf::Vector2i> GetInfluenceCells() const;
    std::vector<sf::Vector2i> GetBorderCellList() const;
    // The nearest area cell by hex steps, ties to the last in column-then-row order; (-1, -1)
    // when none qualifies.
    sf::Vector2i GetNearestInfluenceCell(int column, int row, bool skipWater,
                                         bool skipOccupied) const;
    // One object-unit draw, even for an empty area, which gives (0, 0).
    sf::Vector2i GetRandomInfluenceCell() const;
    // The ids on the area cells and on the cells within the radius of its border.
    std::vector<int> GetObjectIdsNearArea(int radius) const;
    // Sets a cell's value directly, keeping the area index in step (load fix-ups and tests).
    void SetInfluence(int column, int row, int value);
    // Sizes both grids to the map, keeping the values of the cells that stay. No logic thread
    // may run meanwhile: the path search reads the work grid without the lock.
    void ResizeInfluence(int width, int height);

    // The work grid: the area and 3 cells beyond its border. Lock-free: the path search reads
    // it on the logic thread while the main thread paints.
    bool IsInWorkGrid(int column, int row) const;
    void SetWorkGrid(int column, int row, int value);
    void RebuildWorkGrid();

    // Prosperity and what follows from it.
    void UpdateProsperity();
    int GetObjectsValue() const;
    int GetFoodSupplyValue() const;
    int GetKindValue(int category);
    int GetBuildingsValue() const;
    static int GetProsperityThreshold(const std::string& name);
    bool HasProsperityFor(const std::string& name) const;
    float GetNomadChance(int hours) const;
    float GetProcreateChance(int hours) const;
    void AddProcreateModifier(float x);
    void AddNomadModifier(float x);
    float GetProcreateModifier() const;
    float GetNomadModifier() const;
    // Owned: on an area cell, inside an object or the building there, or carried by a member.
    std::vector<int> GetOwnedObjectIds() const;
    std::vector<boost::shared_ptr<VGO>> GetOwnedItems() const;
    std::vector<int> GetAreaObjectIds() const;
    int CountOwnedOfType(int category) const;
    int CountBuildings(const ObjInfo& kind) const;
    int CountFoodItems() const;
    float GetAverageFoodDurability() const;
    // Each existing owned object in id order, under the object manager's lock and with no
    // pointer copied: the visit must not call back into the object manager.
    void ForEachOwned(const std::function<void(const VGO&)>& visit) const;

    // The statistics record, under the tribes lock for readers on the main thread.
    TribeTracker m_tracker;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    static constexpr int kBaseInfluence = 350;

    using StockpileList = std::list<std::pair<int, boost::shared_ptr<OpenStockpile>>>;

    bool InMap(int column, int row) const;
    int Index(int column, int row) const { return column + row * m_width; }
    int Value(int column, int row) const;
    // An area cell's cost from its neighbours.
    void SetInfluenceCell(int column, int row);
    // The cell leaves the area and its area neighbours' costs rise.
    void RemoveInfluenceCell(int column, int row);
    // The area index: the area cells by column-major key (column x height + row), ascending.
    void RebuildAreaIndex();
    std::vector<sf::Vector2i> AreaCells() const;
    // The influence border from the current area, then the work grid.
    void AfterAreaChange();
    // The owned objects, found once per question.
    std::vector<int> OwnedIds(bool withMembers) const;
    std::vector<boost::shared_ptr<VGO>> Existing(const std::vector<int>& ids) const;
    // The owned food's count and summed durability.
    struct FoodTally {
        int count = 0;
        float durability = 0.f;
        float Average() const { return count == 0 ? 0.f : durability / float(count); }
    };
    FoodTally OwnedFood() const;
    // The shaman's initiation: the member chosen, or none (the draw is made either way).
    boost::shared_ptr<VGO> ChooseShaman();
    void Initiate(const boost::shared_ptr<VGO>& member);
    void FixUpAfterLoad();

    // Post after the lock is released.
    void ShowTooltip(const std::string& text) const;
    void PlaySound(const std::string& name) const;
    void RebuildBorder(int kind) const;

    std::atomic<sf::Vector2i> m_meetingPoint{sf::Vector2i(-1, -1)};
    StockpileList m_stockpiles; // creation order
    int m_lastStockpileID = 0;
    int m_selectedStockpile = 0; // not saved
    int m_defaultStockpile = 0;
    std::vector<int> m_influence;                      // column + row x width
    std::vector<std::atomic<std::uint8_t>> m_workGrid; // the same shape; lock-free reads
    std::atomic<bool> m_showInfluence{true};
    std::atomic<bool> m_influencePreview{false}; // not saved
    std::atomic<bool> m_showStockpiles{true};
    std::atomic<bool> m_showWorkAreas{true};
    std::vector<sf::Vector2i> m_workAreas;
    std::list<sf::Vector2i> m_waterSupplyCells;
    std::map<int, int> m_kindValues; // not saved
    int m_objectsValue = 0;          // not saved
    int m_foodSupplyValue = 0;       // not saved
    std::list<std::pair<int, int>> m_forbiddenCells;
    float m_procreateModifier = 0.f;
    float m_nomadModifier = 0.f;
    bool m_diplomacyUnlocked = false;
    std::vector<ObjInfo> m_equipmentChoices;
    std::vector<ObjInfo> m_clothingChoices;

    // Derived, not saved: the grid's shape and the index of its area cells.
    int m_width = 0;
    int m_height = 0;
    std::vector<int> m_areaIndex;
};

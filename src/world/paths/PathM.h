#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "world/paths/PathNode.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Animal;
class VGO;

// The path search engine of one running game: every best-first search over the map's cells runs
// here, one at a time under the engine's mutex, on one set of per-cell grids and open heaps.
// It also keeps the movement-forbidden grid (cells the tribe's members do not walk on), which the
// player paints on the main thread and the searches read on the logic thread.
//
// Every search draws its start direction, one draw of the object unit (of the map unit for the
// temperature search). A path to a target heads for it: its estimate is the least step of the
// map (StepCounts) times the hex distance to the target, never more than the rest of the way
// costs, so the path found is a cheapest one. The other searches have no one target and weigh
// each cell by the straight distance from their own start; the river's course wanders so, by the
// rules a seed's world has always been made with. A search may look objects up (gomMutex) under
// the engine's mutex, so none may start while gomMutex or a drawable's lock is held.
class PathM {
public:
    PathM() = default;
    PathM(const PathM&) = delete;
    PathM& operator=(const PathM&) = delete;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Sizes the grids to the map; movement bits already there stay (in cell order), new ones are
    // clear. Before the threads start.
    void ResizeGrids();

    // One byte per cell, read and written with relaxed atomics: the main thread paints while the
    // searches read. Cells off the grid are never forbidden and cannot be set.
    bool IsMovementForbidden(int column, int row) const;
    void SetMovementForbidden(int column, int row, bool forbidden);

    // The grids as the last search left them (data overlays); 0 off the grid. Read them holding
    // LockSearch, which waits for a running search to end.
    int GetClosedNode(int x, int y) const;
    int GetPathMap(int x, int y) const;
    std::unique_lock<std::mutex> LockSearch() const
    {
        return std::unique_lock<std::mutex>(m_mutex);
    }

    // The searches. An empty cost type walks a tribe member by "Radiru" and any other creature by
    // "Wild". On success the mover's path, a cheapest one by the step costs, leads from the start
    // to the target, `dropCount` steps short of it; false when every way costs more than the
    // limit.
    bool CalculatePath(const boost::shared_ptr<Animal>& mover, int x, int y, int targetX,
                       int targetY, int dropCount, int limit, const std::string& costType);
    // The cell the search takes after 100 expansions under the furthest-first estimate; (-1, -1)
    // in a pocket too small for that. The second cell (what the creature flees) is not read.
    sf::Vector2i FindFurthestPos(const boost::shared_ptr<Animal>& mover, int x, int y, int fromX,
                                 int fromY, int limit);
    // At least `minWater` water; under "Radiru" only the listed supply cells count.
    sf::Vector2i FindNearestDrinkingWater(const boost::shared_ptr<Animal>& mover, int x, int y,
                                          int limit, int minWater, const std::string& costType,
                                          const std::list<sf::Vector2i>& supplyCells);
    // A cell whose top ground is edible.
    sf::Vector2i FindNearestGroundType(const boost::shared_ptr<Animal>& mover, int x, int y,
                                       int limit);
    // The id of a free food item with food value, on a cell or (with the flag) stored in a home
    // or pit there; -1 when none is found. An item held only by one of `takeableTasks` (ids,
    // ascending) counts as free.
    int FindNearestFood(const boost::shared_ptr<Animal>& mover, int x, int y, int limit,
                        bool includeStored, const std::vector<int>& takeableTasks = {});
    // The id of a free object of the kind, stored ones included; -1 when none is found.
    int FindNearestObject(const boost::shared_ptr<Animal>& mover, int x, int y, const ObjInfo& kind,
                          int limit);
    // A passable cell whose temperature, truncated, lies in [minimum, maximum].
    sf::Vector2i FindTemperatureRange(int x, int y, int limit, int minimum, int maximum);
    sf::Vector2i FindNearestEdge(int x, int y, int limit);
    // The course of a river from the start cell to the end cell under the "River" costs: the
    // cells from the end back toward the start, the start itself left out. When the end cannot be
    // reached, the course runs from the last cell the search took instead.
    std::vector<sf::Vector2i> GetWanderingRiver(int x, int y, int endX, int endY, int limit);

    // Cells taken from the open heap by the last search (for the benchmarks).
    int GetLastPops() const { return m_pops; }
    // Searches begun so far (for the benchmarks).
    int GetSearchCount() const { return m_searches; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    enum class Cost { eRadiru, eWild, eRiver, eNeutral, eUnknown };

    bool IsOnGrid(int column, int row) const;
    int Index(int x, int y) const { return x + y * m_width; }

    // The frame every search shares; the caller holds the mutex.
    // Takes the mover, starts the grids afresh and draws the start direction; false (and no draw)
    // when the world is missing or the start is off the grid.
    bool BeginSearch(const boost::shared_ptr<Animal>& mover, int x, int y, bool mapUnitDraw);
    // Pops and expands from the start until the test holds for a popped cell (true, that cell
    // current) or the heap runs empty (false).
    template <class Goal> bool Run(int x, int y, int limit, const std::string& costType, Goal goal);
    void ClearGrids();
    // How the search weighs a cell: g plus the estimate toward the target, g plus the straight
    // distance from the start, or (fleeing) g / 5 less that distance.
    enum class Estimate { eToTarget, eFromStart, eFurthest };
    void SetEstimate(Estimate estimate, const sf::Vector2i& reference);
    int EstimateOf(const sf::Vector2i& cell, int g) const;
    void PushStartNode(int x, int y);
    // The best open node into the current one; false when none is left. The heap has no
    // decrease-key: a cell whose node was bettered is pushed again, and the older node is passed
    // over when it comes up.
    bool PopBestNode();
    // Opens or betters the six neighbours of the current node, from the start direction on.
    void ExpandNode(int limit, const std::string& costType);
    int TypeCost(const sf::Vector2i& from, const sf::Vector2i& to, Cost cost,
                 const std::string& costType) const;
    static Cost CostOf(const std::string& costType);
    void ReplaceOpenNode(const PathNode& node);
    void EndSearch();

    // Cell tests of the searches.
    bool IsDrinkableCell(int x, int y, int minWater, const std::string& costType,
                         const std::list<sf::Vector2i>& supplyCells) const;
    // Whether a search for these could find anything at all: false only when no cell of the
    // map qualifies, so that a search bound to fail skips walking the whole reachable map and
    // fails as it would have (its start draw taken, the mover's path untouched).
    bool MayFindDrinkable(int minWater, const std::string& costType,
                          const std::list<sf::Vector2i>& supplyCells) const;
    bool MayFindEdibleGround() const;
    // A cell that offers food, or a free object of the kind: the first candidate's that does,
    // else the first of all; (-1, -1) when none does.
    sf::Vector2i CellOfFood(bool includeStored, const std::vector<int>& takeableTasks) const;
    sf::Vector2i CellOfObject(const ObjInfo& kind) const;
    sf::Vector2i CandidateCellThatGives(const std::function<bool(const VGO&)>& isCandidate,
                                        const std::function<int(int, int)>& findOnCell) const;
    // The first cell, column by column, on which the finder gives an id (0 or more).
    sf::Vector2i CellThatGives(const std::function<int(int, int)>& findOnCell) const;
    // Whether a search from (x, y) within the limit can reach a cell that gives: `given` is one
    // ((-1, -1): none on the map). For the current search (its least step).
    bool MayFindWithin(int x, int y, int limit, const sf::Vector2i& given,
                       const std::function<int(int, int)>& findOnCell) const;
    bool IsWithinReach(int x, int y, int limit, const sf::Vector2i& cell) const;
    int FindFoodOnCell(int x, int y, bool includeStored,
                       const std::vector<int>& takeableTasks) const;
    int FindObjectOnCell(int x, int y, const ObjInfo& kind, bool includeStored) const;

    EnginePtrs m_enginePtrs;
    mutable std::mutex m_mutex; // PathM's mutex in the global lock order

    std::vector<int> m_pathMap; // direction the cell's best node was entered in
    PathHeap m_openLists[2];    // the river's course pours one into the other; the rest use one
    int m_currentHeap = 0;
    // The river's course keeps the search a seed has always made of it, so that a seed makes
    // the same world: a bettered node is dug out of the heaps, which are poured back into one,
    // and a cell over the limit is closed.
    bool m_keepsCourse = false;
    int m_currentX = 0;
    int m_currentY = 0;
    PathNode m_currentNode;
    Estimate m_estimate = Estimate::eFromStart;
    sf::Vector2i m_reference; // the target, or the start
    int m_leastStep = 0;      // the estimate's unit toward the target
    // Saved as the count and the bits; sized by ResizeGrids (a loaded count may differ).
    std::unique_ptr<std::atomic<std::uint8_t>[]> m_movementForbid;
    std::size_t m_forbidCount = 0;
    boost::shared_ptr<Animal> m_mover;
    int m_width = 0;
    int m_height = 0;
    int m_searchWidth = 0; // the map's extent within the grids, for this search
    int m_searchHeight = 0;
    int m_pops = 0;
    int m_searches = 0;
    // The cells whose entry the current search wrote: the next search clears only these, which
    // leaves the grid as a whole zero-fill would.
    std::vector<int> m_touched;
    mutable std::vector<int> m_cellIDs; // the cell tests' copy of a cell's objects, kept for room
    bool m_clearAll = true;             // after a resize, the whole grid once

    // A cell's state in the search whose stamp it holds, in one word: the stamp above four
    // flags; any other stamp reads as a fresh state. The flags say whether the cell is closed
    // and what the search learnt the first time it weighed the cell: whether the mover may
    // enter it (creatures do not read the cell they come from) and whether the step's cost,
    // which depends on the cell alone, adds up exactly in whole numbers (then kept in m_steps).
    // The words of all cells lie together, so that a step to a cell reads four bytes; the f of
    // the cell's last pushed node (0 reads as not open) and its step cost lie in grids of their
    // own.
    static constexpr std::uint32_t kClosed = 1;
    static constexpr std::uint32_t kWeighed = 2;
    static constexpr std::uint32_t kEnterable = 4;
    static constexpr std::uint32_t kStepKnown = 8;
    static constexpr int kFlagBits = 4;
    // The cell's state word, made fresh (not open, no flags) if it is from an earlier search.
    std::uint32_t& StateOf(int index);
    // First weighing of a cell stepped to from the current node.
    void Weigh(std::uint32_t& state, int index, const sf::Vector2i& from, const sf::Vector2i& to,
               const std::string& costType);
    // The g of a step from the current node to the cell, as PathNode::AddStepCost gives it.
    int StepCost(std::uint32_t state, int index, const sf::Vector2i& from, const sf::Vector2i& to,
                 const std::string& costType) const;
    // Opens or betters the cell for a step from the current node in direction d.
    void Consider(int index, const sf::Vector2i& to, int d, int limit, const std::string& costType);
    std::vector<std::uint32_t> m_states;
    std::vector<int> m_open;      // the f of the cell's last pushed node; 0 when not open
    std::vector<int> m_steps;     // g grows by this on a step to the cell, when kStepKnown
    std::vector<int> m_distances; // PathNode's distance of (dx, dy), at dx + dy x width
    int m_indexSteps[2][6] = {};  // index change of a step in each direction, per column parity
    int m_directions[6] = {};     // this search's directions, from its start direction on
    std::uint32_t m_searchStamp = 0;
    Cost m_cost = Cost::eUnknown;
};

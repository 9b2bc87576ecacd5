#pragma once

#include "core/DDArray.h"
#include "core/EnginePtrs.h"
#include "world/weather/WeatherPattern.h"

#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

// One body of flowing water (the river or the coast) kept at a level that follows the hour and
// the season: water is added to the lowest cells of the body near its sources and taken from the
// highest near its sinks. The body is every cell joined to the sources (or sinks) through wet
// cells, found again by a breadth-first spread before every flow step.
//
// Threads: the logic thread rebuilds and flows inside the map tick; the main thread reads the two
// level grids (overlays, the hover box) with relaxed atomic access, one tick old at worst.
class TeleWater {
public:
    TeleWater();

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // At every map set-up: sizes the grids to the map, reads the level pattern of the map type
    // under the body's name ("river" or "coastLine") and drops ends that lie off the map.
    void Init(const std::string& name);
    // Once, while a new map is generated.
    void SetEnds(const std::vector<sf::Vector2i>& sources, const std::vector<sf::Vector2i>& sinks);
    const std::vector<sf::Vector2i>& GetSources() const { return m_sources; }
    const std::vector<sf::Vector2i>& GetSinks() const { return m_sinks; }

    // The surface level the cell had in the body at the last rebuild; -1 outside it.
    int GetInflow(int x, int y) const;
    int GetOutflow(int x, int y) const;
    // The cell belonged to the flowing body at the last rebuild.
    bool IsSource(int x, int y) const;

    // Finds the inflow and outflow bodies again (one water-unit draw per expanded cell).
    void Rebuild();
    // One step, straight after the same tick's rebuild: at most four units in per source and
    // four out per sink.
    void Flow();

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::vector<sf::Vector2i> m_inflowCells; // the sources, then the cells in spread order
    DDArray m_inflow;
    std::vector<sf::Vector2i> m_outflowCells;
    DDArray m_outflow;
    // The spread's work queue, read from m_queueFront on. A cell leaves it by being skipped
    // when it reaches the front (its m_dequeued mark), which keeps the order of taking every
    // occurrence out at once without scanning the queue.
    std::vector<sf::Vector2i> m_queue;
    WeatherPattern m_level;
    std::vector<sf::Vector2i> m_sources;
    std::vector<sf::Vector2i> m_sinks;
    EnginePtrs m_enginePtrs;

private:
    // Queues the wet cells next to p that the spread has not reached yet, from a drawn direction
    // on, each with its surface level in the grid.
    void Spread(const sf::Vector2i& p, DDArray& grid);
    // The directions (bits 0..5) whose neighbour of p is on the map and open.
    unsigned OpenNeighbours(const sf::Vector2i& p) const;
    void Enter(int x, int y, DDArray& grid);
    void StartPhase();
    void SetLevel(DDArray& grid, const sf::Vector2i& p, int level);
    // The cell can no longer be entered in this phase (it was expanded).
    void Close(const sf::Vector2i& p) { m_open[Index(p.x, p.y)] = 0; }
    bool IsInMap(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    int Index(int x, int y) const { return x + y * m_width; }
    // The body's level now: the truncated pattern value for the clock.
    int Level() const;

    // A flow phase fills (or drains) only cells that qualify against the low (or high) line,
    // and changing one cell changes no other's level, so the cells that can qualify are taken
    // once with their levels; each end then walks them in list order instead of the whole list.
    struct Candidate {
        std::size_t index; // in the reach list
        int surface;       // when the phase began
        bool taken;
    };
    template <class Qualifies>
    void CollectCandidates(const std::vector<sf::Vector2i>& cells, Qualifies qualifies);
    // Takes (changes by one unit) at most four candidates that qualify against the line, in
    // list order, from where the last walk against the same line stopped.
    template <class Qualifies>
    void TakeCandidates(const std::vector<sf::Vector2i>& cells, int line, int change,
                        Qualifies qualifies);
    void EraseTaken(std::vector<sf::Vector2i>& cells);
    // Levels only move away from a line within a phase, so the candidates a walk passed over
    // can never qualify against that line again: the next walk against it starts where the
    // last one stopped instead of at the front of the list. Ends share few distinct lines.
    struct Resume {
        int line;
        std::size_t next;
    };
    std::size_t& ResumePoint(int line);

    std::vector<Candidate> m_candidates; // scratch of a flow step
    std::vector<std::size_t> m_taken;    // scratch of a flow step
    std::vector<Resume> m_resume;        // scratch of a flow phase
    std::size_t m_queueFront = 0;
    std::vector<char> m_dequeued; // x + y x width; scratch of a rebuild
    // x + y x width: the cell is wet, has no level in this phase's grid and was not expanded.
    // One byte read per neighbour instead of three; scratch of a rebuild.
    std::vector<char> m_open;
    // Index steps to the six neighbours by column parity, for cells not on the map's edge.
    int m_steps[2][6] = {};
    int m_width = 0;
    int m_height = 0;
};

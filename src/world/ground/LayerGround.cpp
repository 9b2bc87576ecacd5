/*
 * Holds the ground of the map as one stack of ground ids per cell, with the height, fertility and
 * extraction count beside it. The top id, the move mods and the passage record of a cell are
 * derived from its stack, and changes go through UpdateTop to keep them in step. LoadXML sizes the
 * arrays and reads the ground types, after which the generator fills the stacks. Lookups by id go
 * through FindGroundData, where null stands for no ground. Saves carry the stacks and counts but
 * not the derived values.
 */
#include "world/ground/LayerGround.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/RelaxedCell.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "world/ground/HeightGrid.h"
#include "world/map/CellPassage.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The minimap channels keep the low 8 bits of the value as a 16-bit integer.
sf::Uint8 ColourChannel(float value)
{
    // Values outside 0 to 255 wrap round instead of being clamped: 300 gives 44 and -1 gives 255.
    return static_cast<sf::Uint8>(static_cast<std::uint16_t>(TruncToInt(value)) & 0xFF);
}

} // namespace

template <class Archive> void LayerData::serialize(Archive& ar, unsigned)
{
    static_assert(Archive::is_loading::value, "the ground layer saves its stacks as blocks");
    SaveFormat(ar, 0, this);
    ar& m_groundIDs;
}

LayerGround::LayerGround() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void LayerGround::LoadXML(const EnginePtrs& ptrs)
{
    m_ptrs = ptrs;
    const LocalMap* map = ptrs.m_localMap;
    const int width = std::max(0, map->m_mapData.m_size.x);
    const int height = std::max(0, map->m_mapData.m_size.y);
    m_mapWidth = width;
    m_mapHeight = height;

    m_fertility.Resize(width, height);
    m_height.Resize(width, height);
    m_extraction.Resize(width, height);
    // Resizing keeps the stacks that are already there, so the top ids below can be rebuilt from
    // them.
    m_stacks.resize(static_cast<std::size_t>(width));
    m_moveMods.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        m_stacks[x].resize(static_cast<std::size_t>(height));
        m_moveMods[x].resize(static_cast<std::size_t>(height), std::make_pair(0.f, 0.f));
    }
    m_topIDs.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            m_topIDs[Index(x, y)] = m_stacks[x][y].Top();
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_reportMutex);
        // A new set-up may bring other ground types, so an id reported as unknown before may be
        // reported once more.
        m_reportedIDs.clear();
    }
    ReadGroundTypes();
    // Counted after the ground types are read, because whether an id is edible is looked up in
    // that list. From here on SetTopID keeps the count current one change at a time.
    m_edibleCells = static_cast<int>(std::count_if(m_topIDs.begin(), m_topIDs.end(),
                                                   [this](int id) { return IsEdibleGround(id); }));
    MirrorAllPassages();
}

void LayerGround::ReadGroundTypes()
{
    // Clearing the list ends the life of every pointer that FindGroundData has handed out, so none
    // may be held across a set-up.
    m_groundTypes.clear();
    m_groundTiles.clear();
    m_treeChanceToGrow = 0.f;
    m_bushChanceToGrow = 0.f;
    const XMLStore* store = m_ptrs.m_xmlStore;
    const LocalMap* map = m_ptrs.m_localMap;
    if (store == nullptr)
        return;
    const XMLDoc* doc = store->m_localMapSheet;
    const std::string& mapType = map->m_mapData.m_biome;

    m_treeChanceToGrow = ReadCCCCFloat(doc, "gen", mapType, "groundLayer", "treeChanceToGrow");
    m_bushChanceToGrow = ReadCCCCFloat(doc, "gen", mapType, "groundLayer", "bushChanceToGrow");

    const std::vector<std::string> layers =
        ReadCCCCValuesGivenAtt(doc, "gen", mapType, "groundLayer", "type", "layer");
    int groundID = 0;
    for (const std::string& layer : layers) {
        // Raised before use, so the first layer gets id 1 and 0 stays free to mean no ground. The
        // id is also the position in m_groundTypes plus one, which FindGroundData uses as its
        // short cut.
        ++groundID;
        auto text = [&](const char* key) {
            return ReadCCCCCString(doc, "gen", mapType, "groundLayer", layer, key);
        };
        auto number = [&](const char* key) {
            return ReadCCCCCFloat(doc, "gen", mapType, "groundLayer", layer, key);
        };
        const std::string groundType = text("groundType");
        const std::string groundImage = text("groundImage");
        std::vector<int> octaves;
        for (int octave : ReadCCCCCIntList(doc, "gen", mapType, "groundLayer", layer, "octave")) {
            // A negative exponent gives spacing 0 and one above 30 overflows it.
            if (IsOctaveInRange(octave)) {
                octaves.push_back(octave);
            } else {
                Log("ERROR: Octave out of range " + layer, octave);
            }
        }
        // Limits a number from the data to a range, passing the layer and key along as its label.
        // Values that later feed integer sums are read through this.
        auto bounded = [&](const char* key, float low, float high) {
            return ClampDataValue(number(key), low, high, layer + " " + key);
        };
        const float levels = static_cast<float>(kMaxGroundLevels);
        // Both ends may be negative: the generator turns negative results into 0 levels, so a low
        // minimum makes a ground patchy.
        const sf::Vector2i band(TruncToInt(bounded("min", -levels, levels)),
                                TruncToInt(bounded("max", -levels, levels)));
        const std::string altImage = text("altGroundImage");
        const bool canRotate = number("canRotate") != 0.f;
        const int extractable = TruncToInt(bounded("extractable", 0.f, 1000.f));
        const float hardness = number("hardness");
        const bool edible = number("edible") != 0.f;
        const float moveCostMod = bounded("moveCostMod", -1000.f, 1000.f);
        const float moveSpeedMod = bounded("moveSpeedMod", -1000.f, 1000.f);
        const bool impassable = number("isImpassable") != 0.f;
        const sf::Uint8 red = ColourChannel(number("miniMapR"));
        const sf::Uint8 green = ColourChannel(number("miniMapG"));
        const sf::Uint8 blue = ColourChannel(number("miniMapB"));
        // Cut to a whole number and stored as a float again, so 3.7 becomes 3.
        const float fertility = static_cast<float>(TruncToInt(bounded("fertility", -100.f, 100.f)));
        const int absorption = TruncToInt(bounded("absorption", 0.f, 1000.f));

        GroundData ground(groundType, octaves, groundImage, groundID, band);
        ground.SetAltGroundImage(altImage);
        ground.SetCanRotate(canRotate);
        ground.SetExtractable(extractable);
        ground.SetHardness(hardness);
        ground.SetEdible(edible);
        ground.SetMoveMods(std::make_pair(moveCostMod, moveSpeedMod));
        ground.SetImpassable(impassable);
        ground.SetMiniMapColor(sf::Color(red, green, blue, 255));
        ground.SetFertility(fertility);
        ground.SetAbsorption(absorption);
        m_groundTypes.push_back(ground);
    }
    if (m_groundTypes.empty()) {
        Log("ERROR: No ground types for map type", mapType);
    }

    // Read once per set-up: a missing "Ground" element is reported here, not at every question.
    for (const std::string& name :
         ReadCCValuesGivenAtt(store->m_resourcesSheet, "Ground", "type", "tile")) {
        m_groundTiles.push_back(name);
    }
}

void LayerGround::RefreshCells()
{
    // Recomputes the move mods of every cell from its top ground and then the passages, which read
    // them. FillLayers changes stacks without touching the move mods, so they match the new tops
    // only after this has run.
    for (int x = 0; x < m_mapWidth; ++x) {
        for (int y = 0; y < m_mapHeight; ++y) {
            const GroundData* ground = FindGroundData(GetTopID(x, y));
            m_moveMods[x][y] = ground != nullptr ? ground->GetMoveMods() : std::make_pair(0.f, 0.f);
        }
    }
    MirrorAllPassages();
}

void LayerGround::MirrorPassage(int x, int y)
{
    if (m_passages == nullptr ||
        m_passages->size() != static_cast<std::size_t>(m_mapWidth) * m_mapHeight) {
        return; // a map not yet sized to the layer
    }
    const GroundData* ground = FindGroundData(GetTopID(x, y));
    CellPassage& record = (*m_passages)[Index(x, y)];
    // Taken before SetGround overwrites the record, since the map is told both the old least step
    // and the new record.
    const int leastStep = StepCounts::LeastStepOf(record);
    // The move cost comes from m_moveMods and not from the ground itself, so a caller that changes
    // the top must update the mods first.
    record.SetGround(ground != nullptr && ground->IsImpassable(), m_moveMods[x][y].first);
    m_ptrs.m_localMap->PassageChanged(leastStep, record);
}

void LayerGround::MirrorAllPassages()
{
    for (int y = 0; y < m_mapHeight; ++y) {
        for (int x = 0; x < m_mapWidth; ++x)
            MirrorPassage(x, y);
    }
}

// ---------------------------------------------------------------------------------------------
// Generation

void LayerGround::FillLayers(const HeightGrid& counts, const GroundData& ground)
{
    // The smaller of the two sizes in each direction, so neither the grid nor the layer is read
    // past its end.
    const int width = std::min(m_mapWidth, counts.m_width);
    const int height = std::min(m_mapHeight, counts.m_height);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const int n = counts.Get(x, y);
            // Pushes one id per level, on top of what earlier ground types left. A count of 0 or
            // less pushes nothing, and the top stays as it was. The height array is not changed
            // here; the caller adds the same n with AddHeight.
            for (int i = 0; i < n; ++i) {
                m_stacks[x][y].Push(ground.GetGroundID());
            }
            SetTopID(x, y, m_stacks[x][y].Top());
            MirrorPassage(x, y);
        }
    }
}

void LayerGround::AddHeight(int x, int y, int n)
{
    if (!IsInMap(x, y))
        return;
    int* cell = m_height.GetData() + Index(x, y);
    // Loading and storing are two separate steps, so two writers must not work on the same cell at
    // once.
    StoreCell(cell, LoadCell(cell) + n);
}

void LayerGround::SetFertility(int x, int y, int value)
{
    if (IsInMap(x, y))
        StoreCell(m_fertility.GetData() + Index(x, y), value);
}

void LayerGround::SetExtractable(int x, int y, int value)
{
    if (IsInMap(x, y))
        StoreCell(m_extraction.GetData() + Index(x, y), value);
}

// ---------------------------------------------------------------------------------------------
// Queries

const GroundData* LayerGround::FindGroundData(int groundID) const
{
    if (groundID <= 0)
        return nullptr; // no ground: an empty stack
    // Ids are the positions in the list plus one; the search is for lists built otherwise.
    if (groundID <= int(m_groundTypes.size()) &&
        m_groundTypes[groundID - 1].GetGroundID() == groundID) {
        return &m_groundTypes[groundID - 1];
    }
    for (const GroundData& ground : m_groundTypes) {
        if (ground.GetGroundID() == groundID)
            return &ground;
    }
    // Queries are const yet record the unknown id, so the set needs the lock. The insert succeeds
    // only the first time, which limits the log to one line per id until the next LoadXML.
    std::lock_guard<std::mutex> lock(m_reportMutex);
    if (m_reportedIDs.insert(groundID).second) {
        Log("ERROR: GroundID not found", groundID);
    }
    return nullptr;
}

GroundData LayerGround::GetGroundData(int groundID) const
{
    // Hands out a copy, so the caller may keep it across a new set-up. An unknown id or 0 gives a
    // default record whose id is 0.
    const GroundData* ground = FindGroundData(groundID);
    return ground != nullptr ? *ground : GroundData();
}

GroundData LayerGround::GetGroundDataAt(int x, int y) const
{
    return GetGroundData(GetGroundID(x, y));
}

int LayerGround::GetTopID(int x, int y) const
{
    // Does not check the bounds, unlike GetGroundID: callers must have made sure that the cell is
    // on the map.
    return LoadCell(&m_topIDs[Index(x, y)]);
}

void LayerGround::SetTopID(int x, int y, int id)
{
    const int before = GetTopID(x, y);
    StoreCell(&m_topIDs[Index(x, y)], id);
    // The count moves only when edibility changes. Swapping one edible ground for another leaves
    // it alone, covering an edible one with an inedible one takes 1 off, and id 0 counts as
    // inedible.
    if (id != before && IsEdibleGround(id) != IsEdibleGround(before))
        m_edibleCells += IsEdibleGround(id) ? 1 : -1;
}

int LayerGround::GetGroundID(int x, int y) const
{
    return IsInMap(x, y) ? GetTopID(x, y) : 0;
}

std::string LayerGround::GetGroundName(int groundID) const
{
    const GroundData* ground = FindGroundData(groundID);
    if (ground == nullptr)
        return "";
    if (ground->GetGroundType().empty()) {
        Log("ERROR: GroundID no name to get", groundID);
    }
    return ground->GetGroundType();
}

std::string LayerGround::GetGroundNameAt(int x, int y) const
{
    return GetGroundName(GetGroundID(x, y));
}

std::string LayerGround::GetGroundImage(int groundID)
{
    const GroundData* ground = FindGroundData(groundID);
    if (ground == nullptr)
        return "";
    // The draw is made only when there is an alternative to choose.
    if (!ground->GetAltGroundImage().empty() && m_ptrs.m_randGen->m_mapRand.Chance(0.25f)) {
        return ground->GetAltGroundImage();
    }
    return ground->GetGroundImage();
}

bool LayerGround::CanRotate(int groundID) const
{
    const GroundData* ground = FindGroundData(groundID);
    return ground != nullptr && ground->CanRotate();
}

bool LayerGround::IsImpassableAt(int x, int y) const
{
    const GroundData* ground = FindGroundData(GetGroundID(x, y));
    return ground != nullptr && ground->IsImpassable();
}

int LayerGround::GetFertility(int x, int y) const
{
    return IsInMap(x, y) ? LoadCell(m_fertility.GetData() + Index(x, y)) : 0;
}

int LayerGround::GetExtractable(int x, int y) const
{
    return IsInMap(x, y) ? LoadCell(m_extraction.GetData() + Index(x, y)) : 0;
}

std::pair<float, float> LayerGround::GetCellMoveMods(int x, int y) const
{
    return IsInMap(x, y) ? m_moveMods[x][y] : std::make_pair(0.f, 0.f);
}

bool LayerGround::IsEdibleAt(int x, int y) const
{
    return IsEdibleGround(GetGroundID(x, y));
}

bool LayerGround::IsEdibleGround(int groundID) const
{
    const GroundData* ground = FindGroundData(groundID);
    return ground != nullptr && ground->IsEdible();
}

int LayerGround::GetAbsorptionAt(int x, int y) const
{
    const GroundData* ground = FindGroundData(GetGroundID(x, y));
    return ground != nullptr ? ground->GetAbsorption() : 0;
}

bool LayerGround::IsGroundResource(int groundID) const
{
    const GroundData* ground = FindGroundData(groundID);
    if (ground == nullptr)
        return false;
    // Matches by the ground type's name, since the resource sheet lists names and not ids.
    return std::find(m_groundTiles.begin(), m_groundTiles.end(), ground->GetGroundType()) !=
           m_groundTiles.end();
}

bool LayerGround::IsExtractable(int x, int y) const
{
    // The top ground must be listed as a resource and the cell must have extractions left; either
    // one alone is not enough.
    return IsGroundResource(GetGroundID(x, y)) && GetExtractable(x, y) > 0;
}

int LayerGround::GetLevelCount(int x, int y) const
{
    return IsInMap(x, y) ? m_stacks[x][y].Count() : 0;
}

std::list<int> LayerGround::GetStack(int x, int y) const
{
    return IsInMap(x, y) ? m_stacks[x][y].m_groundIDs : std::list<int>();
}

// ---------------------------------------------------------------------------------------------
// Changes

void LayerGround::UpdateTop(int x, int y, bool refreshTile)
{
    // The top id comes first because the lookup below reads it, and the move mods are set before
    // MirrorPassage, which copies the cost from them.
    SetTopID(x, y, m_stacks[x][y].Top());
    if (refreshTile) {
        m_ptrs.m_localMap->RefreshGroundTile(x, y);
    }
    const GroundData* ground = FindGroundData(GetTopID(x, y));
    m_moveMods[x][y] = ground != nullptr ? ground->GetMoveMods() : std::make_pair(0.f, 0.f);
    MirrorPassage(x, y);
}

void LayerGround::AddHeightLevel(int x, int y, int groundID)
{
    if (!IsInMap(x, y))
        return;
    // The height and the stack grow together. A loaded map whose height differs from its number of
    // levels is reported by LoadedValueFault.
    AddHeight(x, y, 1);
    m_stacks[x][y].Push(groundID);
    UpdateTop(x, y, true);
}

void LayerGround::RemoveHeightLevel(int x, int y)
{
    if (!IsInMap(x, y))
        return;
    // The last level stays, so digging never empties a cell. An already empty cell is refused as
    // well.
    if (m_stacks[x][y].Count() <= 1) {
        Log("ERROR: cannot remove any more heightlevels", x, y);
        return;
    }
    AddHeight(x, y, -1);
    m_stacks[x][y].Pop();
    UpdateTop(x, y, true);
}

void LayerGround::ChangeHeight(int x, int y, int n)
{
    if (!IsInMap(x, y))
        return;
    if (n > 0) {
        // New levels repeat the present top ground, so a cell without ground has nothing to
        // repeat.
        const int top = m_stacks[x][y].Top();
        if (top == 0) {
            Log("ERROR: cannot add height level to empty cell", x, y);
            return;
        }
        for (int i = 0; i < n; ++i)
            AddHeightLevel(x, y, top);
    } else {
        // Each level is removed and checked on its own. With n = -3 on a cell of 2 levels, the
        // first goes and the other two tries only log an error. With n = 0 nothing happens.
        for (int i = 0; i < -n; ++i)
            RemoveHeightLevel(x, y);
    }
}

void LayerGround::ExtractGround(int x, int y, int n)
{
    if (!IsInMap(x, y))
        return;
    int* count = m_extraction.GetData() + Index(x, y);
    // The change is added, so extraction passes a negative n. A count of 3 with n = -2 becomes 1
    // and the level stays.
    StoreCell(count, LoadCell(count) + n);
    if (LoadCell(count) > 0)
        return;
    // A used-up level goes; on the last level it stays and the count is refilled from it.
    ChangeHeight(x, y, -1);
    const GroundData* ground = FindGroundData(GetTopID(x, y));
    // The count starts afresh from whatever is now on top, and any overshoot is dropped: with a
    // count of 1 and n = -4, the next level still gets its full count.
    StoreCell(count, ground != nullptr ? ground->GetExtractable() : 0);
}

void LayerGround::DrainFertility(int x, int y, int d)
{
    if (!IsInMap(x, y))
        return;
    int* cell = m_fertility.GetData() + Index(x, y);
    const int fertility = LoadCell(cell);
    if (d < 0) {
        if (d < fertility)
            StoreCell(cell, fertility + d);
    } else if (d > 0) {
        // Returned fertility never lifts a cell past what its ground could grow on its own.
        const GroundData* ground = FindGroundData(GetTopID(x, y));
        // With a ground fertility of 5 the cap is 7: a cell at 6 given 3 ends at 7, and a cell
        // already at 9 keeps its 9. Without a ground the cap is 2.
        const int cap = (ground != nullptr ? TruncToInt(ground->GetFertility()) : 0) + 2;
        if (fertility < cap)
            StoreCell(cell, std::min(fertility + d, cap));
    }
}

void LayerGround::DrainFertilityNear(int x, int y, int d, int k)
{
    RandUnit& rng = m_ptrs.m_randGen->m_mapRand;
    // The first draw picks which of the six neighbours the walk starts from.
    const int r = rng.Next();
    ForEachNeighbourFrom({x, y}, r % 6, m_mapWidth, m_mapHeight,
                         [&](const sf::Vector2i& cell, int) {
                             // Drawn for every visited neighbour before the test, so the number of
                             // draws does not depend on k. With k = 2, remainders 0 and 1 pass;
                             // from k = 6 on, every neighbour does.
                             const int s = rng.Next();
                             if (s % 6 < k)
                                 DrainFertility(cell.x, cell.y, d);
                         });
}

void LayerGround::SmoothAround(int x, int y, int depth, int smoothness, int radius)
{
    // Guards the remainder below, which would divide by zero for a smoothness of 0.
    if (smoothness < 1) {
        Log("ERROR: Smoothness is 0");
        return;
    }
    // One frame per nested smoothing, visiting the cells in the order the nesting would: a
    // frame's range is walked from where its last child left off.
    struct Frame {
        int depth;
        // Stays fixed while the frame is walked, even if a child lowers the centre in the
        // meantime.
        int base; // the centre's height when the frame began
        std::vector<sf::Vector2i> range;
        std::size_t next;
    };
    std::vector<Frame> stack;
    stack.push_back(
        {depth, GetHeight(x, y), TilesInRange(x, y, radius, m_mapWidth, m_mapHeight), 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.range.size()) {
            stack.pop_back();
            continue;
        }
        const sf::Vector2i cell = frame.range[frame.next++];
        // Read when the cell's turn comes and not when the frame began, because children may have
        // lowered the cell since. Cells level with the base or below it are left alone.
        const int above = GetHeight(cell.x, cell.y) - frame.base;
        if (above <= 0)
            continue;
        // Most depths cut the cell right down to the base, and each multiple of the smoothness
        // takes off a single level, which leaves a slope. With base 3, a cell at 6 and smoothness
        // 3, depth 1 lowers it to 3 and depth 3 only to 5.
        if (frame.depth % smoothness != 0) {
            ChangeHeight(cell.x, cell.y, -above);
        } else {
            if (above == 1)
                continue; // a one-level step stays
            RemoveHeightLevel(cell.x, cell.y);
        }
        const int childDepth = frame.depth + 1; // `frame` dangles once the stack grows
        // The child starts from the cell's lowered height, so neighbours that now stand above it
        // are smoothed in turn. Where all cells hold ground, each push follows at least one
        // removed level, so the walk ends.
        stack.push_back({childDepth, GetHeight(cell.x, cell.y),
                         TilesInRange(cell.x, cell.y, radius, m_mapWidth, m_mapHeight), 0});
    }
}

void LayerGround::UpdateGround()
{
    LocalMap* map = m_ptrs.m_localMap;
    for (int y = 0; y < m_mapHeight; ++y) {
        for (int x = 0; x < m_mapWidth; ++x) {
            // The effect is tested first, so the temperature is asked for only where there is
            // something to remove.
            if (map->m_weather.GetColdEffectId(x, y) > 0 &&
                map->m_waterLayer.IsThawTemperature(x, y)) {
                map->m_weather.RemoveColdEffect(x, y);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

bool LayerGround::HasSize(int width, int height) const
{
    // The cell count alone cannot tell 10 x 20 from 20 x 10; the checks on the stacks' columns and
    // rows settle the shape.
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (m_fertility.GetCellCount() != cells || m_height.GetCellCount() != cells ||
        m_extraction.GetCellCount() != cells || m_stacks.size() != std::size_t(width)) {
        return false;
    }
    for (const auto& column : m_stacks) {
        if (column.size() != std::size_t(height))
            return false;
    }
    return true;
}

std::string LayerGround::LoadedValueFault(int width) const
{
    // Returns the first fault found, or an empty string when there is none. The sizes must already
    // match, since the heights are indexed by the stacks' positions.
    std::string fault =
        m_fertility.OutOfRange("fertility", -kMaxCellFertility, kMaxCellFertility, width);
    if (fault.empty())
        fault =
            m_extraction.OutOfRange("extraction", -kMaxCellExtraction, kMaxCellExtraction, width);
    for (std::size_t x = 0; fault.empty() && x < m_stacks.size(); ++x) {
        for (std::size_t y = 0; fault.empty() && y < m_stacks[x].size(); ++y) {
            const int levels = m_stacks[x][y].Count();
            // The height array lies row by row while the stacks are indexed by column first: at
            // width 10, the cell x = 3, y = 2 is entry 23.
            const int height = m_height.GetData()[x + y * std::size_t(width)];
            if (levels > kMaxCellLevels || height != levels) {
                fault = "height " + std::to_string(height) + " of " + std::to_string(levels) +
                        " levels at " + std::to_string(x) + " " + std::to_string(y);
            }
        }
    }
    return fault;
}

namespace {

// Format 0 kept a record per cell's stack.
template <class Archive>
void LoadStackRecords(Archive& ar, std::vector<std::vector<LayerData>>& stacks)
{
    if constexpr (Archive::is_loading::value)
        ar& stacks;
}

} // namespace

void LayerGround::SaveStacks(int& columns, IntListsBlock& stacks) const
{
    // The number of columns is stored because the flat list of stacks does not show the map's
    // shape.
    columns = static_cast<int>(m_stacks.size());
    stacks.Reserve(m_stacks.empty() ? 0 : m_stacks.size() * m_stacks.front().size());
    for (const auto& column : m_stacks) {
        for (const LayerData& stack : column)
            stacks.Add(stack.m_groundIDs);
    }
}

void LayerGround::LoadStacks(int columns, const IntListsBlock& stacks)
{
    m_stacks.clear();
    // A damaged block leaves no stacks, which the map's size check refuses.
    const std::size_t cells = stacks.lengths.size();
    // The cells must divide evenly into the columns: 12 cells in 3 columns make 4 rows, while 13
    // cells are refused. Testing for 0 columns first also keeps the remainder from dividing by
    // zero.
    if (columns <= 0 || std::size_t(columns) > cells || cells % std::size_t(columns) != 0 ||
        !stacks.IsWhole()) {
        return;
    }
    const std::size_t rows = cells / std::size_t(columns);
    m_stacks.assign(std::size_t(columns), std::vector<LayerData>(rows));
    stacks.ForEach([&](std::size_t cell, const int* first, const int* last) {
        // Reverses the column-by-column order of SaveStacks: with 4 rows, cell 6 belongs to column
        // 1, row 2.
        m_stacks[cell / rows][cell % rows].m_groundIDs.assign(first, last);
    });
}

template <class Archive> void LayerGround::serialize(Archive& ar, unsigned)
{
    // Top ids, move mods and the edible count are not archived. After loading, LoadXML rebuilds
    // the ids and the count from the stacks, and RefreshCells rebuilds the move mods.
    const int format = SaveFormat(ar, 1, this);
    ar& m_fertility& m_height& m_extraction;
    // From format 1 on, the stacks go as blocks, column by column.
    int columns = 0;
    IntListsBlock stacks;
    if constexpr (Archive::is_saving::value)
        SaveStacks(columns, stacks);
    if (format >= 1)
        ar& columns& stacks;
    else
        LoadStackRecords(ar, m_stacks);
    // The blocks can be unpacked only after the archive has filled them; older formats have
    // already read straight into m_stacks.
    if (Archive::is_loading::value && format >= 1)
        LoadStacks(columns, stacks);
}

// Only the loading form exists for single stacks, as the assertion in its body rejects a saving
// archive.
template void LayerData::serialize(SaveIn&, unsigned);
template void LayerGround::serialize(boost::archive::text_oarchive&, unsigned);
template void LayerGround::serialize(SaveIn&, unsigned);

/*
 * Simulates the map's water cell by cell: surface water runs downhill, soaks in, evaporates,
 * freezes and thaws, while water held in the ground creeps downhill and can come out as springs.
 * LoadXML comes first, since it sizes the grids and reads the limits that the rest work with.
 * UpdateWater, UpdateSaturation and UpdateFlow then ask the shared clock whether their pass is
 * due. Surface water changes here go through AddWater, which stops at 0, keeps the tally of cells
 * by amount in step through SetWater and refreshes the cell's tiles.
 */
#include "world/water/LayerWater.h"

#include <algorithm>

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/RelaxedCell.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Lies outside the hex directions 0..5, so MoveSaturation moves nothing for a cell that holds it.
const int kNoDirection = 9;
// No real cell holds objects worth this many water units; the bound keeps a sheet's absurd
// volume from overflowing the levels that add the share to water, ice and ground.
const int kMaxVolumeShare = 1 << 20;

// v mod n for v in -1..n.
int Wrap(int v, int n)
{
    // One step past either end is all this handles: with n = 5, -1 gives 4 and 5 gives 0.
    return v < 0 ? n - 1 : (v == n ? 0 : v);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void LayerWater::LoadXML(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    const LocalMap* map = ptrs.m_localMap;
    m_ground = &map->m_groundLayer;
    m_width = std::max(0, map->m_mapData.m_size.x);
    m_height = std::max(0, map->m_mapData.m_size.y);

    const XMLDoc* doc = SheetOf(ptrs.m_xmlStore, &XMLStore::m_localMapSheet);
    const std::string mapType = map != nullptr ? map->m_mapData.m_biome : std::string();
    m_dryChance = ReadCCCCFloat(doc, "gen", mapType, "weatherLayer", "dryChance");
    // Levels are height levels x units per level, summed with water and ice in ints: each factor
    // keeps to a range whose products stay far inside one. Each level of the water table is a
    // level of ground on every river and coast cell.
    m_maxNumWater = ClampDataValue(ReadCInt("maxNumWater", doc), 0, 100, "maxNumWater");
    m_drownWaterThreshold =
        ClampDataValue(ReadCInt("drownWaterThreshold", doc), 0, 10000, "drownWaterThreshold");
    m_waterMoveCost = ReadCInt("waterMoveCost", doc);
    m_waterMoveSpeed = ReadCInt("waterMoveSpeed", doc);
    // Clamped before the cast so that it fits an int; the fraction is then dropped, so 2.7 becomes
    // 2.
    m_waterTableHeight = TruncToInt(ClampDataValue(
        ReadCCCCFloat(doc, "gen", mapType, "groundLayer", "waterTableHeight"),
        -float(kMaxGroundLevels), float(kMaxGroundLevels), "groundLayer/waterTableHeight"));
    if (doc != nullptr) {
        // Each reads as 0 when missing; said once per set-up, as the water then behaves oddly.
        for (const char* key :
             {"maxNumWater", "drownWaterThreshold", "waterMoveCost", "waterMoveSpeed"}) {
            if (!HasC(doc, key))
                Log(std::string("WARNING: ") + key + " missing in data/localmap.xml");
        }
        const std::pair<const char*, const char*> typed[] = {{"weatherLayer", "dryChance"},
                                                             {"groundLayer", "waterTableHeight"}};
        // A value under the map type or a general one directly under "gen" is enough to avoid the
        // warning.
        for (const auto& key : typed) {
            if (!HasCCCC(doc, "gen", mapType, key.first, key.second) &&
                !HasCCC(doc, "gen", key.first, key.second)) {
                Log(std::string("WARNING: ") + key.second + " missing in data/localmap.xml");
            }
        }
    }

    // Loaded grids keep their values; a saved grid of another size is cut or padded with 0.
    m_surfaceWater.Resize(m_width, m_height);
    // Counts after the resize, since cells cut off or padded with 0 change the tally.
    CountWater();
    m_ice.Resize(m_width, m_height);
    m_saturation.Resize(m_width, m_height);
    // Added cells start at direction 0, a real one; the height test in MoveSaturation still keeps
    // their water from moving uphill.
    m_saturateDirections.resize(
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    // Assigned rather than resized: the shares are not saved but worked out again from each cell's
    // contents, which needs m_maxNumWater read above.
    m_volumeShares.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                          0);
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y)
            RefreshVolumeShare(x, y);
    }

    m_river.InitPtrs(ptrs);
    m_river.Init("river");
    m_coast.InitPtrs(ptrs);
    m_coast.Init("coastLine");
}

// ---------------------------------------------------------------------------------------------
// Queries

int LayerWater::GetSaturateDirection(int x, int y) const
{
    return IsInMap(x, y) ? LoadCell(&m_saturateDirections[Index(x, y)]) : kNoDirection;
}

// Answers from the tally instead of walking the map: looks for a cell counted in the entry for
// `least` or in a later one.
bool LayerWater::MayHoldWater(int least) const
{
    const auto first = m_cellsByWater.begin() + WaterCount(least);
    return std::any_of(first, m_cellsByWater.end(), [](int cells) { return cells > 0; });
}

// The one writer that keeps m_cellsByWater in step: going from 3 to 5 units takes the cell out of
// the entry for 3 and adds it to that for 5. The old amount has to be read before the store. The
// cell is not checked against the map, and nothing is redrawn; AddWater does both.
void LayerWater::SetWater(int x, int y, int value)
{
    int* cell = m_surfaceWater.GetData() + Index(x, y);
    --m_cellsByWater[WaterCount(LoadCell(cell))];
    ++m_cellsByWater[WaterCount(value)];
    StoreCell(cell, value);
}

// Rebuilds the tally from nothing, for when the grid changed without SetWater, as on a load or
// resize.
void LayerWater::CountWater()
{
    m_cellsByWater.fill(0);
    const int* cells = m_surfaceWater.GetData();
    for (std::size_t i = 0; i < m_surfaceWater.GetCellCount(); ++i)
        ++m_cellsByWater[WaterCount(cells[i])];
}

void LayerWater::SetIce(int x, int y, int value)
{
    StoreCell(m_ice.GetData() + Index(x, y), value);
}

void LayerWater::SetSaturation(int x, int y, int value)
{
    StoreCell(m_saturation.GetData() + Index(x, y), value);
}

// Callers take the result modulo a count and use it as an index or direction, so they rely on it
// not being negative. The draws share one generator: adding, dropping or reordering one shifts the
// results of those after it.
int LayerWater::Draw()
{
    return m_enginePtrs.m_randGen->m_waterRand.Next();
}

// True while the ground holds less than it can absorb; off the map it is false, so nothing soaks
// out of the world.
bool LayerWater::CanSaturate(int x, int y) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return false;
    return GetSaturation(x, y) < map->m_groundLayer.GetAbsorptionAt(x, y);
}

bool LayerWater::HasRoomForWater(int x, int y) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y) || m_maxNumWater <= 0)
        return false;
    // The volume of one water unit. With a capacity of 100 and at most 10 units it is 10, so a
    // cell with 3 units is asked whether it can fit 40: its present water plus one more.
    const float unit = map->m_cellCapacity / static_cast<float>(m_maxNumWater);
    return map->m_cells[x][y].CanFitVolume(static_cast<float>(GetWater(x, y) + 1) * unit);
}

// Caches how many water units the cell's used volume is worth. With a capacity of 100 and at most
// 10 units, a used volume of 37 gives 3.7, kept as 3. It has to be called again when the contents
// change, or the cached share goes stale.
void LayerWater::RefreshVolumeShare(int x, int y)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y) || std::size_t(x) >= map->m_cells.size() ||
        std::size_t(y) >= map->m_cells[x].size()) {
        return;
    }
    int share = 0;
    // Both factors must be above 0, or the division below would have no meaning; the share is then
    // 0.
    if (m_maxNumWater > 0 && map->m_cellCapacity > 0.f) {
        const float volume = map->m_cells[x][y].GetVolumeUsed();
        share = std::clamp(
            TruncToInt(volume / (map->m_cellCapacity / static_cast<float>(m_maxNumWater))), 0,
            kMaxVolumeShare);
    }
    StoreCell(&m_volumeShares[Index(x, y)], share);
}

bool LayerWater::IsWaterSource(int x, int y) const
{
    return m_river.IsSource(x, y) || m_coast.IsSource(x, y);
}

// ---------------------------------------------------------------------------------------------
// Changes

void LayerWater::AddWater(int x, int y, int n)
{
    if (!IsInMap(x, y))
        return;
    // Read before the change: taking from a dry cell is logged, while a change of 0 is not, so
    // ClearWaterAround can pass over dry cells quietly.
    const int water = GetWater(x, y);
    if (n < 0 && water <= 0) {
        Log("ERROR: No water in cell", x, y);
    }
    // Never below 0: negative water would lower the surface below the ground and freeze into
    // negative ice.
    SetWater(x, y, std::max(0, water + n));
    RefreshCell(x, y);
}

void LayerWater::AddSaturation(int x, int y, int n)
{
    if (IsInMap(x, y))
        SetSaturation(x, y, GetSaturation(x, y) + n);
}

// Refreshing the water tile may change the ground's ID, so the ID is read before and compared
// after; the ground tile is redrawn only if it differs.
void LayerWater::RefreshCell(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return;
    const int ground = map->m_groundLayer.GetGroundID(x, y);
    map->RefreshWaterTile(x, y);
    if (map->m_groundLayer.GetGroundID(x, y) != ground)
        map->RefreshGroundTile(x, y);
}

void LayerWater::ClearWaterAround(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return;
    // The list is a copy, so the centre cell can be added to it and cleared in the same loop.
    std::vector<sf::Vector2i> cells = map->GetNeighbourCells(x, y);
    cells.emplace_back(x, y);
    for (const sf::Vector2i& cell : cells)
        AddWater(cell.x, cell.y, -GetWater(cell.x, cell.y));
}

// ---------------------------------------------------------------------------------------------
// Ice

void LayerWater::Freeze(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return;
    // Kept in a local because the amount is needed twice: once to add to any ice already there,
    // and once to empty the cell.
    const int water = GetWater(x, y);
    SetIce(x, y, GetIce(x, y) + water);
    AddWater(x, y, -water);
    Weather& weather = map->m_weather;
    // The units have already moved by now; this decides only whether an effect is added, so a cell
    // never gets a second one.
    if (weather.HasIceEffect(x, y) || GetIce(x, y) <= 0) {
        Log("ALERT: Trying to freeze no water");
    } else {
        weather.AddIceEffect(x, y);
    }
}

void LayerWater::Thaw(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (!IsInMap(x, y))
        return;
    // The ice is read here before the next line zeroes it; swapped, the thawed water would be
    // lost.
    AddWater(x, y, GetIce(x, y));
    SetIce(x, y, 0);
    map->m_weather.RemoveIceEffect(x, y);
}

bool LayerWater::IsThawTemperature(int x, int y)
{
    const int r = Draw();
    return m_enginePtrs.m_localMap->m_weather.GetTemperature(x, y) > float(10 + r % 10);
}

void LayerWater::ThawSome()
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // The order of the tests sets how many numbers are drawn: none without ice, one when
            // it is too cold, two otherwise. Of the cells warm enough, about one in five thaws per
            // call.
            if (GetIce(x, y) > 0 && IsThawTemperature(x, y) && Draw() % 5 == 0)
                Thaw(x, y);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Flow, soaking, evaporation

void LayerWater::UpdateWater()
{
    const Counter* clock = m_enginePtrs.m_counter;
    if (clock->IsEvery(clock->GetWaterUpdateFrequency(), 2)) {
        // From a random cell, forwards or backwards in each axis, every cell once.
        const int a = Draw() + m_width;
        const int b = Draw() + m_height;
        const int p = Draw() & 1;
        const int q = Draw() & 1;
        // Row (b +- i) mod H and column (a +- j) mod W, stepped with wrapping.
        const int stepY = q == 1 ? -1 : 1;
        const int stepX = p == 1 ? -1 : 1;
        // With a width of 5, a start at 3 and backward steps, the columns run 3, 2, 1, 0, 4.
        // Changes are made in place, so water moved to a cell still to come may move again in the
        // same pass.
        const int firstX = a % m_width;
        int y = b % m_height;
        for (int i = 0; i < m_height; ++i, y = Wrap(y + stepY, m_height)) {
            int x = firstX;
            for (int j = 0; j < m_width; ++j, x = Wrap(x + stepX, m_width)) {
                const int water = GetWater(x, y);
                // A single last unit does not flow; it can only soak into its own ground, and
                // stays if that is full.
                if (water > 1) {
                    FlowCell(x, y);
                } else if (water == 1 && CanSaturate(x, y)) {
                    SoakInto(x, y, x, y);
                }
            }
        }
    }
    if (clock->IsEvery(90, 15)) {
        // The water table in the units of GetSurfaceLevel: a height of 2 with 10 units per level
        // gives 20. A cell at 17 gains one unit per pass until it reaches 20.
        const int level = m_waterTableHeight * m_maxNumWater;
        // Runs before the refill, so a cell that drops just below the water table gets its unit
        // back in the same pass.
        Evaporate();
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (level - GetSurfaceLevel(x, y) > 0)
                    AddWater(x, y, 1);
            }
        }
    }
}

// Tries one random neighbour per call and gives up if it is off the map or not lower. The caller
// makes sure there are at least 2 units.
void LayerWater::FlowCell(int x, int y)
{
    const int water = GetWater(x, y);
    const int d = Draw() % 6;
    int nx, ny;
    if (!NeighbourInMap(x, y, d, nx, ny))
        return;
    const int g = GetSurfaceLevel(x, y) - GetSurfaceLevel(nx, ny);
    if (g <= 0)
        return;
    // Half the difference, but at least 1: a drop of 7 moves 3 and leaves a drop of 1. A drop of 1
    // also moves 1, which swaps the two levels, so that unit may come back later.
    const int share = g >= 3 ? g / 2 : 1;
    // Thirsty ground comes first and takes a single unit, however large the drop.
    if (CanSaturate(nx, ny)) {
        SoakInto(x, y, nx, ny);
        return;
    }
    // The drop includes the ground's height, so beside a cliff the share can exceed the water
    // there is. Without this cap, AddWater would stop at 0 while the neighbour received the full
    // share, creating water.
    const int amount = std::min(share, water);
    AddWater(x, y, -amount);
    AddWater(nx, ny, amount);
}

// Moves one unit from the surface of the first cell into the ground of the second. The first must
// hold water and the second must be able to saturate; neither is checked here.
void LayerWater::SoakInto(int x1, int y1, int x2, int y2)
{
    AddWater(x1, y1, -1);
    AddSaturation(x2, y2, 1);
}

void LayerWater::Evaporate()
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int water = GetWater(x, y);
            const int r = Draw(); // for every cell, dry or not
            // With a dryChance of 5, draws whose remainder by 25 is 0..4 pass, one in five; at 0
            // or below nothing evaporates.
            if (!(m_dryChance > static_cast<float>(r % 25)))
                continue;
            // Deep water evaporates more rarely than shallow.
            if (water == 1 || (water > 1 && r % (water / 2 + 2) == 0))
                AddWater(x, y, -1);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Saturation

void LayerWater::UpdateSaturation()
{
    const Counter* clock = m_enginePtrs.m_counter;
    // Within every 180 ticks: computed at 60, completed at 120, used at 0.
    if (clock->IsEvery(180, 120)) {
        // Cleared first because the computation writes only cells that have a lower neighbour; old
        // directions would otherwise outlive a change in the ground.
        for (int& direction : m_saturateDirections)
            StoreCell(&direction, kNoDirection);
        ComputeSaturateDirections(0, m_width);
    }
    if (clock->IsEvery(180, 60))
        FillSaturateDirections(0, m_width);
    if (clock->IsEvery(180, 0))
        MoveSaturation();
}

// Gives each cell in the columns the direction of a strictly lower neighbour, if it has one. The
// search starts at a random side, so a draw leaving 4 tries 4, 5, 0, 1, 2, 3 and the first lower
// one wins.
void LayerWater::ComputeSaturateDirections(int firstColumn, int endColumn)
{
    const LayerGround& ground = m_enginePtrs.m_localMap->m_groundLayer;
    firstColumn = std::max(0, firstColumn);
    endColumn = std::min(m_width, endColumn);
    for (int y = 0; y < m_height; ++y) {
        for (int x = firstColumn; x < endColumn; ++x) {
            const int h = ground.GetHeight(x, y);
            const int r = Draw();
            for (int l = 0; l < 6; ++l) {
                const int d = (r + l) % 6;
                int nx, ny;
                if (NeighbourInMap(x, y, d, nx, ny) && ground.GetHeight(nx, ny) < h) {
                    StoreCell(&m_saturateDirections[Index(x, y)], d);
                    break;
                }
            }
        }
    }
}

// Lets cells without a lower neighbour, such as those on flat ground, copy the direction of a
// neighbour that has one, so their water heads the same way. Cells with no such neighbour keep 9.
void LayerWater::FillSaturateDirections(int firstColumn, int endColumn)
{
    firstColumn = std::max(0, firstColumn);
    endColumn = std::min(m_width, endColumn);
    for (int y = 0; y < m_height; ++y) {
        for (int x = firstColumn; x < endColumn; ++x) {
            // Drawn before the skip below, so the number of draws does not depend on the shape of
            // the ground.
            const int r = Draw();
            int& direction = m_saturateDirections[Index(x, y)];
            if (LoadCell(&direction) != kNoDirection)
                continue;
            // In place: a cell may take a direction filled earlier in this pass.
            for (int k = 0; k < 6; ++k) {
                int nx, ny;
                if (!NeighbourInMap(x, y, (r + k) % 6, nx, ny))
                    continue;
                const int taken = LoadCell(&m_saturateDirections[Index(nx, ny)]);
                if (taken != kNoDirection) {
                    // A copied direction may point uphill or off the map from here; MoveSaturation
                    // tests for both before it moves anything.
                    StoreCell(&direction, taken);
                    break;
                }
            }
        }
    }
}

// Moves at most one unit out of each cell per pass, in place, so a unit passed to a cell later in
// the scan can travel on at once.
void LayerWater::MoveSaturation()
{
    const LayerGround& ground = m_enginePtrs.m_localMap->m_groundLayer;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const int s = GetSaturation(x, y);
            // A lone unit never moves on, it can only dry up: with a dryChance of 5, for 5 of the
            // 200 remainders. The draw is taken only for such cells.
            if (s == 1) {
                const int r = Draw();
                if (m_dryChance > static_cast<float>(r % 200))
                    SetSaturation(x, y, s - 1); // the ground dries
                continue;
            }
            const int d = LoadCell(&m_saturateDirections[Index(x, y)]);
            // A loaded direction outside 0..5 moves nothing, as 9 does.
            if (s < 2 || d < 0 || d > 5)
                continue;
            int tx, ty;
            if (!NeighbourInMap(x, y, d, tx, ty))
                continue;
            const int hs = ground.GetHeight(x, y);
            const int ht = ground.GetHeight(tx, ty);
            // Level ground is allowed, which is what lets the copied directions carry water across
            // flats.
            if (ht > hs)
                continue;
            // Ground that can still absorb takes the unit first. Only when it is full, and
            // strictly lower, may the unit come out as surface water, provided there is room;
            // otherwise it stays where it is.
            if (CanSaturate(tx, ty)) {
                SetSaturation(x, y, s - 1);
                AddSaturation(tx, ty, 1);
            } else if (ht < hs && GetWater(tx, ty) < m_maxNumWater && HasRoomForWater(tx, ty)) {
                SetSaturation(x, y, s - 1); // a spring
                AddWater(tx, ty, 1);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// River and coast

void LayerWater::UpdateFlow()
{
    const Counter* clock = m_enginePtrs.m_counter;
    const LocalMap* map = m_enginePtrs.m_localMap;
    // Four times rarer than the flow pass in UpdateWater, since the period is a multiple of the
    // same frequency.
    if (!clock->IsEvery(4 * clock->GetWaterUpdateFrequency(), 5))
        return;
    const bool river = map->m_mapData.m_isRiver;
    const bool coast = map->m_mapData.m_isCoast;
    // Both rebuilds first: each flow step works on the grids of this tick's rebuild.
    if (river)
        m_river.Rebuild();
    if (coast)
        m_coast.Rebuild();
    if (river)
        m_river.Flow();
    if (coast)
        m_coast.Flow();
}

// ---------------------------------------------------------------------------------------------
// Saving

bool LayerWater::HasSize(int width, int height) const
{
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return m_surfaceWater.GetCellCount() == cells && m_ice.GetCellCount() == cells &&
           m_saturation.GetCellCount() == cells && m_saturateDirections.size() == cells;
}

std::string LayerWater::LoadedValueFault(int width) const
{
    // Checks water, ice and saturation in that order and reports the first fault; an empty string
    // means all three are in range. Directions are left out, since MoveSaturation ignores bad
    // ones.
    for (const auto& [grid, name] :
         {std::make_pair(&m_surfaceWater, "water"), std::make_pair(&m_ice, "ice"),
          std::make_pair(&m_saturation, "saturation")}) {
        const std::string fault = grid->OutOfRange(name, 0, kMaxCellUnits, width);
        if (!fault.empty())
            return fault;
    }
    return "";
}

template <class Archive> void LayerWater::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // Saving and loading both run through here, so the order is the file format. The volume shares
    // and the water tally are not stored; LoadXML rebuilds them and so has to follow a load.
    ar& m_surfaceWater& m_ice& m_saturation;
    ar& m_saturateDirections;
    ar& m_river& m_coast;
}

template void LayerWater::serialize(boost::archive::text_oarchive&, unsigned);
template void LayerWater::serialize(SaveIn&, unsigned);

/*
 * Holds the map's cells together with the ground, water, weather and drawing layers, and takes
 * them through set-up, changes in play and saving. Init needs the engine pointers and the map data
 * already in place; it sizes everything to the map, gives each cell its record in the shared
 * passage array and then loads the layers. For a loaded game serialize comes before Init, which
 * keeps the cells it finds. A loaded map is checked as a whole before it is used, and a damaged
 * one is refused by an exception.
 */
#include "world/map/LocalMap.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/ArtManager.h"
#include "world/map/CellBlocks.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <stdexcept>

LocalMap::LocalMap()
{
    // The layer keeps the address of the vector, not of its elements, so it still finds the
    // records after Init swaps in a new array.
    m_groundLayer.SetPassages(&m_passages);
}

LocalMap::~LocalMap()
{
    m_segments.Clear();
}

// Must come before Init, which reaches the art manager and the local map sheet through the
// pointers kept here.
void LocalMap::InitPtrs(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    m_weather.InitPtrs(ptrs);
    m_groundTiles.InitPtrs(ptrs);
    m_waterTiles.InitPtrs(ptrs);
    m_buildingQuads.InitPtrs(ptrs);
    m_largeBuildingQuads.InitPtrs(ptrs);
    m_objectEffects.InitPtrs(ptrs);
    m_borders.InitPtrs(ptrs);
    m_groundEffects.InitPtrs(ptrs);
    m_segments.InitPtrs(ptrs);
}

void LocalMap::SetMapData(const MapData& mapData)
{
    m_mapData = mapData;
}

void LocalMap::Init()
{
    // A negative size becomes 0 before the cast, where -1 would turn into an enormous unsigned
    // count.
    const int width = std::max(0, Width());
    const int height = std::max(0, Height());
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    ArtManager* art = m_enginePtrs.m_artManager;
    // Without an art manager (a headless run) the drawables get empty sheets and make no texture.
    static const sf::Image noImage;
    static const ArtManager::AtlasIndex noIndex;
    const sf::Image& terrain = art != nullptr ? art->m_terrainAtlas : noImage;
    const sf::Image& objects = art != nullptr ? art->m_objectAtlas : noImage;
    const sf::Image& largeObjects = art != nullptr ? art->m_largeObjectAtlas : noImage;

    m_localMapSheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_localMapSheet);
    m_groundTileIds.resize(cells, 0);
    // The ground changes seldom: each chunk is drawn once into a texture. The water sways.
    m_groundTiles.Init(terrain, width, height, m_mapData.m_chunkWidth, m_mapData.m_chunkHeight,
                       true);
    m_waterTileIds.resize(cells, 0);
    m_waterTiles.Init(terrain, width, height, m_mapData.m_chunkWidth, m_mapData.m_chunkHeight);
    m_borders.Init(terrain);
    m_buildingQuads.Init(objects, art != nullptr ? art->m_objectAtlasIndex : noIndex, 80, 80);
    m_largeBuildingQuads.Init(largeObjects, art != nullptr ? art->m_largeObjectAtlasIndex : noIndex,
                              176, 208);
    m_objectEffects.Init(objects, 0);
    m_groundEffects.Init(terrain, 1);
    m_cellCapacity = 5.0f;

    // A loaded game's cells keep their saved state.
    m_cells.resize(static_cast<std::size_t>(width));
    for (auto& column : m_cells) {
        column.resize(static_cast<std::size_t>(height));
    }
    // The cells move into a fresh passage array while the old one still holds their values.
    std::vector<CellPassage> passages(static_cast<std::size_t>(width) * height);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            MapCell& cell = m_cells[x][y];
            // Passages lie row by row, unlike the cells, which are held by column: with width 100,
            // the cell (3, 2) has record 3 + 2 * 100 = 203.
            cell.SetPtrs(art, this, passages[x + y * width]);
            cell.SetPos(x, y);
            cell.RefreshSprites();
        }
    }
    // Swapping vectors exchanges their buffers without moving the elements, so the records just
    // handed to the cells stay where they are. It has to wait until the loop is done, as the old
    // records are freed with the local vector, and has to precede the recount, which reads the new
    // array.
    m_passages.swap(passages);
    m_stepCounts.Recount(m_passages);

    m_waterLayer.LoadXML(m_enginePtrs);
    // Comes after the swap, since the layer mirrors its top grounds into m_passages, which until
    // then is the old array.
    m_groundLayer.LoadXML(m_enginePtrs);
    m_weather.LoadXML();
    m_segments.Build();

    m_daySound = ReadCCCCString(m_localMapSheet, "gen", m_mapData.m_biome, "sound", "day");
    m_nightSound = ReadCCCCString(m_localMapSheet, "gen", m_mapData.m_biome, "sound", "night");
}

void LocalMap::SetupWeather()
{
    m_weather.Setup(m_mapData);
}

// Call it once the loaded objects have listed themselves in their cells; before that there is
// nothing to put in order.
void LocalMap::RestoreCellOrders()
{
    for (auto& column : m_cells) {
        for (MapCell& cell : column)
            cell.RestoreSavedOrder();
    }
}

// ---------------------------------------------------------------------------------------------
// Cells, overlays, buildings, lights, patches

void LocalMap::SetCellOverlay(int x, int y, const std::string& name, bool large)
{
    if (IsInMap(x, y))
        m_cells[x][y].AddOverlay(name, large, 0);
}

void LocalMap::ClearCellOverlay(int x, int y, const std::string& name)
{
    if (IsInMap(x, y))
        m_cells[x][y].RemoveOverlay(name);
}

void LocalMap::SetBuildingAround(int x, int y, const boost::shared_ptr<VGO>& building)
{
    if (!building)
        return;
    for (const sf::Vector2i& cell : GetNeighbourCells(x, y)) {
        m_cells[cell.x][cell.y].SetBuilding(building->m_id);
    }
}

void LocalMap::RemoveBuildingAround(int x, int y)
{
    for (const sf::Vector2i& cell : GetNeighbourCells(x, y)) {
        m_cells[cell.x][cell.y].RemoveBuilding();
    }
}

// The cell must be on the map: unlike the overlay calls, this indexes the grid without a check.
void LocalMap::RemoveFireAt(int x, int y)
{
    boost::shared_ptr<VGO> fire = m_cells[x][y].GetObjectOfType(ObjType::eFire);
    if (fire) {
        m_enginePtrs.m_gom->RemoveObject(fire->m_id);
    }
}

void LocalMap::CountFire(int x, int y, int change)
{
    const int cell = x + y * Width();
    // A cell without an entry starts from 0, so a first fire gives 1, and taking it away gives 0
    // and drops the entry. The container thus keeps only cells with a positive count.
    const int count = (m_fireCells[cell] += change);
    if (count <= 0)
        m_fireCells.erase(cell);
}

void LocalMap::SetCellObjectsForbidden(int x, int y, bool forbidden)
{
    if (!IsInMap(x, y))
        return;
    for (int id : m_cells[x][y].GetObjectIDs()) {
        // An id for which the manager returns no object is passed over.
        if (boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id)) {
            object->SetDead(forbidden);
        }
    }
}

void LocalMap::AddLight(int x, int y)
{
    m_enginePtrs.m_shaderM->AddLight(x, y);
}

void LocalMap::RemoveLight(int x, int y)
{
    m_enginePtrs.m_shaderM->RemoveLight(x, y);
}

void LocalMap::PlaceResourcePatch(int x, int y, const ResourceData& resource)
{
    m_resourcePatches.emplace_back(sf::Vector2i(x, y), resource);
}

std::vector<std::pair<sf::Vector2i, ResourceData>>& LocalMap::GetResourcePatches()
{
    return m_resourcePatches;
}

// Compares patch centres only, so a cell beside a centre answers false.
bool LocalMap::HasResourcePatch(int x, int y) const
{
    for (const auto& patch : m_resourcePatches) {
        if (patch.first == sf::Vector2i(x, y))
            return true;
    }
    return false;
}

void LocalMap::FloodAround(int x, int y)
{
    for (const sf::Vector2i& cell : GetNeighbourCells(x, y)) {
        m_waterLayer.AddWater(cell.x, cell.y, m_waterLayer.GetMaxWater());
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

namespace {

// Format 0 kept a record per cell.
template <class Archive> void LoadCellRecords(Archive& ar, std::vector<std::vector<MapCell>>& cells)
{
    // The saving archive instantiates this function too, as the format is tested at run time; for
    // it the body is empty.
    if constexpr (Archive::is_loading::value)
        ar& cells;
}

} // namespace

template <class Archive> void LocalMap::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    CellBlocks cells;
    if constexpr (Archive::is_saving::value)
        cells = CellBlocks(m_cells);
    if (format >= 1)
        ar& cells;
    else
        LoadCellRecords(ar, m_cells);
    // The order is the save format itself. The map data is read after the cell blocks, so these
    // wait in the local object until the map's size is known.
    ar& m_groundLayer& m_waterLayer& m_weather& m_mapData& m_growthStrip;
    ar& m_objectEffects& m_groundEffects& m_borders& m_resourcePatches;
    if constexpr (Archive::is_loading::value) {
        // Blocks that do not fit the map's size leave no cells, which the check refuses.
        if (format >= 1)
            cells.ApplyTo(m_cells, Width(), Height());
        CheckLoaded();
    }
}

// Wrong sizes and cell values out of range throw, while stray resource patches and a bad growth
// strip are mended. The sizes are checked first, because the later checks take width and height as
// true.
void LocalMap::CheckLoaded()
{
    const int width = Width();
    const int height = Height();
    // Every size the game offers is a whole number of tile-layer chunks, far below the bound.
    bool fits = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
                width % m_mapData.m_chunkWidth == 0 && height % m_mapData.m_chunkHeight == 0 &&
                m_cells.size() == std::size_t(width);
    // Every column is measured, as a grid read from the older cell records may have columns of
    // unequal length; the loop stops at the first misfit.
    for (std::size_t x = 0; fits && x < m_cells.size(); ++x) {
        fits = m_cells[x].size() == std::size_t(height);
    }
    fits = fits && m_groundLayer.HasSize(width, height) && m_waterLayer.HasSize(width, height);
    if (!fits) {
        Log("ERROR: Map save does not match its size", width, height);
        throw std::runtime_error("Map save does not match its size");
    }
    // Refused rather than mended: the rules add to and multiply these numbers, and a damaged
    // one would overflow them; no guess would give back the player's land.
    std::string fault = m_groundLayer.LoadedValueFault(width);
    // The water layer is asked only when the ground reports nothing, so the message names a single
    // fault.
    if (fault.empty())
        fault = m_waterLayer.LoadedValueFault(width);
    if (!fault.empty()) {
        Log("ERROR: Map save holds a cell value out of range", fault);
        throw std::runtime_error("Map save holds a cell value out of range: " + fault);
    }

    // A patch whose centre is off the map would be updated around a cell that does not exist.
    auto offMap = [this](const std::pair<sf::Vector2i, ResourceData>& patch) {
        // remove_if asks once for each patch, so every dropped patch is logged once.
        if (IsInMap(patch.first.x, patch.first.y))
            return false;
        Log("ALERT: Resource patch off map", patch.first);
        return true;
    };
    m_resourcePatches.erase(
        std::remove_if(m_resourcePatches.begin(), m_resourcePatches.end(), offMap),
        m_resourcePatches.end());

    // The regrowth strip restarts from column 0 rather than sweep columns that do not exist.
    if (m_growthStrip.x < 0 || m_growthStrip.y < 0 || m_growthStrip.x > width ||
        m_growthStrip.y > width) {
        // Both numbers are columns, hence both are held against the width. The width itself
        // passes: on a map 100 wide, 100 is kept, while 101 or -1 in either resets both.
        m_growthStrip = sf::Vector2i(0, 0);
    }
}

// The template's body is in this source file, so each archive type used elsewhere needs its
// instantiation here or the program will not link.
template void LocalMap::serialize(boost::archive::text_oarchive&, unsigned);
template void LocalMap::serialize(SaveIn&, unsigned);

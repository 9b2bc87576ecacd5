/*
 * Shows one number and one symbol per map cell for a chosen data mode. A table maps each mode name
 * to a function that reads the value and to the owner whose lock the read needs. Setting a mode
 * only stores its name; Update then reads the cells around the view and writes labels and symbols,
 * and Draw shows what was last written without reading values again. The calls therefore go in the
 * order InitPtrs, Init, SetMode, Update, Draw.
 */
#include "render/DataOverlay.h"

#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace {

const int kChunkWidth = 32;
const int kChunkHeight = 16;
const unsigned kLabelSize = 20;
const sf::Vector2f kLabelOffset(32.f, 26.f);

// Whose lock an update holds while it reads a mode's values: the tribes' and the path
// engine's are taken once per update; every other owner locks inside its own queries.
enum class Owner { eMap, eTribe, ePaths };

// The function gets column and row and runs for one cell at a time. The caller takes the lock that
// the owner asks for, so a wrong owner here means reads without it.
struct Mode {
    Owner owner;
    std::function<float(const EnginePtrs&, int, int)> value;
};

float Flag(bool value)
{
    return value ? 1.f : 0.f;
}

// Needs a local map; there is no check here.
const LocalMap& Map(const EnginePtrs& p)
{
    return *p.m_localMap;
}

// Needs an object manager that has a player's tribe. The reference is used under the tribes lock
// that the eTribe modes ask for.
const UserTribe& Tribe(const EnginePtrs& p)
{
    return *p.m_gom->m_tribeM.m_userTribe;
}

// Gives 1 on cells of the selected stockpile, -1 on cells of other stockpiles and 0 elsewhere, or
// 0 everywhere when none is selected. SetHoverImage turns these into a circle, a stripe and
// nothing. The missing submenu is only logged and does not change the value.
float SelectedStockpile(const EnginePtrs& p, int x, int y)
{
    if (p.m_ui->m_uiState.GetSubMenu() == nullptr)
        Log("ALERT: No sidesubmenu in dataoverlay");
    const UserTribe& tribe = Tribe(p);
    const int selected = tribe.GetSelectedStockpile();
    if (selected == 0)
        return 0.f;
    const auto stockpile = tribe.GetStockpile(selected);
    if (stockpile && stockpile->HasCell(x, y))
        return 1.f;
    return tribe.IsStockpileCell(x, y) ? -1.f : 0.f;
}

// An object on the cell comes before the ground: if it has 0 left to extract, the result is 0 even
// where the ground could be extracted.
float Extractable(const EnginePtrs& p, int x, int y)
{
    if (const auto object = p.m_taskManager->GetExtractableAt(x, y))
        return static_cast<float>(object->GetExtractAvailable());
    if (p.m_taskManager->CanExtractGround(x, y))
        return static_cast<float>(Map(p).m_groundLayer.GetExtractable(x, y));
    return 0.f;
}

float Organics(const EnginePtrs& p, int x, int y)
{
    Log("maxorganices", 250);
    return static_cast<float>(Map(p).m_groundLayer.GetFertility(x, y));
}

const std::map<std::string, Mode>& Modes()
{
    using P = const EnginePtrs&;
    // Built on the first call and not changed afterwards, so the pointers FindMode hands out stay
    // good. A new mode needs an exact name, an owner and a value function in which 0 means nothing
    // to show and a negative number asks for the striped symbol.
    static const std::map<std::string, Mode> modes = {
        {"Height",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_groundLayer.GetHeight(x, y)); }}},
        {"Fertility",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_groundLayer.GetFertility(x, y)); }}},
        {"Organics", {Owner::eMap, Organics}},
        {"Water",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_waterLayer.GetWater(x, y)); }}},
        {"Saturation",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_waterLayer.GetSaturation(x, y)); }}},
        {"SaturationPossible",
         {Owner::eMap,
          [](P p, int x, int y) { return Flag(Map(p).m_waterLayer.CanSaturate(x, y)); }}},
        {"SaturateDirection",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_waterLayer.GetSaturateDirection(x, y)); }}},
        {"MoveCost",
         {Owner::eMap, [](P p, int x, int y) { return Map(p).m_cells[x][y].GetMoveCost(); }}},
        {"MoveSpeed",
         {Owner::eMap, [](P p, int x, int y) { return Map(p).m_cells[x][y].GetMoveSpeed(); }}},
        {"Passable",
         {Owner::eMap, [](P p, int x, int y) { return Flag(Map(p).IsPassable(x, y)); }}},
        {"CellPassable",
         {Owner::eMap, [](P p, int x, int y) { return Flag(Map(p).IsPassable(x, y)); }}},
        {"Temperature",
         {Owner::eMap, [](P p, int x, int y) { return Map(p).m_weather.GetTemperature(x, y); }}},
        {"HeatMap",
         {Owner::eMap, [](P p, int x, int y) { return Map(p).m_weather.GetHeat(x, y); }}},
        {"InflowRiver",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_waterLayer.m_river.GetInflow(x, y)); }}},
        {"OutflowRiver",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_waterLayer.m_river.GetOutflow(x, y)); }}},
        {"InflowCoast",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_waterLayer.m_coast.GetInflow(x, y)); }}},
        {"OutflowCoast",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_waterLayer.m_coast.GetOutflow(x, y)); }}},
        {"CellReserve",
         {Owner::eMap, [](P p, int x, int y) { return Flag(Map(p).IsCellReserved(x, y)); }}},
        {"NumObjects",
         {Owner::eMap,
          [](P p, int x, int y) { return float(Map(p).m_cells[x][y].GetObjectIDs().size()); }}},
        {"CellVolume",
         {Owner::eMap,
          [](P p, int x, int y) { return Map(p).m_cells[x][y].GetVolumeUsed() * 10.f; }}},
        {"Building",
         {Owner::eMap,
          [](P p, int x, int y) { return Flag(Map(p).m_cells[x][y].GetBuilding() != nullptr); }}},
        {"ResourcePatch",
         {Owner::eMap, [](P p, int x, int y) { return Flag(Map(p).HasResourcePatch(x, y)); }}},
        {"TreeToGrow",
         {Owner::eMap, [](P p, int x, int y) { return Map(p).GetTreeGrowChance(x, y) * 100.f; }}},
        {"BushToGrow",
         {Owner::eMap, [](P p, int x, int y) { return Map(p).GetBushGrowChance(x, y) * 100.f; }}},
        {"MovementForbid",
         {Owner::eMap,
          [](P p, int x, int y) { return p.m_pathM->IsMovementForbidden(x, y) ? -1.f : 0.f; }}},
        {"ClosedNodes",
         {Owner::ePaths, [](P p, int x, int y) { return float(p.m_pathM->GetClosedNode(x, y)); }}},
        {"PathMap",
         {Owner::ePaths, [](P p, int x, int y) { return float(p.m_pathM->GetPathMap(x, y)); }}},
        {"ResetableTraps",
         {Owner::eMap,
          [](P p, int x, int y) { return Flag(p.m_taskManager->GetTrapAt(x, y) != nullptr); }}},
        {"Harvestable",
         {Owner::eMap,
          [](P p, int x, int y) {
              // The value is the number of gather attempts of the object found, so an object with
              // none looks the same as an empty cell.
              const auto object = p.m_taskManager->GetGatherableAt(x, y);
              return object ? float(object->CountGatherAttempts()) : 0.f;
          }}},
        {"Extractable", {Owner::eMap, Extractable}},
        {"Butcherable",
         {Owner::eMap,
          [](P p, int x, int y) {
              return Flag(p.m_taskManager->GetButcherableAt(x, y) != nullptr);
          }}},
        {"Stockable",
         {Owner::eMap,
          [](P p, int x, int y) { return float(p.m_taskManager->GetObjectIdsAt(x, y).size()); }}},
        {"Flammable",
         {Owner::eMap,
          [](P p, int x, int y) { return float(p.m_taskManager->GetFireValueAt(x, y) / 10); }}},
        {"Influence",
         {Owner::eTribe, [](P p, int x, int y) { return float(Tribe(p).GetInfluenceCost(x, y)); }}},
        {"Activity",
         {Owner::eTribe, [](P p, int x, int y) { return Flag(Tribe(p).IsInWorkGrid(x, y)); }}},
        {"WaterSupply",
         {Owner::eTribe, [](P p, int x, int y) { return Flag(Tribe(p).IsWaterSupplyCell(x, y)); }}},
        {"WorkArea",
         {Owner::eTribe, [](P p, int x, int y) { return Flag(Tribe(p).IsWorkArea(x, y)); }}},
        {"OSP", {Owner::eTribe, SelectedStockpile}},
    };
    return modes;
}

// Null for an unknown name, and for the empty name that stands for no mode.
const Mode* FindMode(const std::string& name)
{
    const auto& modes = Modes();
    auto it = modes.find(name);
    return it != modes.end() ? &it->second : nullptr;
}

// The lock a mode's values are read under, for the length of one update.
std::unique_lock<std::recursive_mutex> TribeLock(const Mode* mode)
{
    // An empty lock owns nothing and releases nothing, so callers can hold the result whatever the
    // mode.
    if (mode == nullptr || mode->owner != Owner::eTribe)
        return {};
    // The mutex is recursive, so code called by a value function may take it again on the same
    // thread.
    return std::unique_lock<std::recursive_mutex>(TribeM::GetMutex());
}

} // namespace

// Has to come before Init, which takes the terrain atlas from these pointers.
void DataOverlay::InitPtrs(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
    m_layer.InitPtrs(ptrs);
}

void DataOverlay::Init(int mapWidth, int mapHeight)
{
    // A negative size becomes 0, and Update returns early on that.
    m_width = std::max(mapWidth, 0);
    m_height = std::max(mapHeight, 0);
    m_mode.clear();
    m_decimals = false;
    // The labels come with the first mode shown: a game set up or loaded pays nothing for them.
    m_labels.clear();
    // Clearing alone would keep the memory of the old map's labels; this asks for it to be given
    // back.
    m_labels.shrink_to_fit();
    const ArtManager* art = m_enginePtrs.m_artManager;
    static const sf::Image noImage;
    // Without an art manager the layer is set up from an empty image.
    m_layer.Init(art != nullptr ? art->m_terrainAtlas : noImage, m_width, m_height, kChunkWidth,
                 kChunkHeight);
}

// Makes one text per map cell, 20000 for a map of 200 by 100, and sets font, size and place once.
// Later calls return at the first test, so Update can call it each time and afterwards change only
// the strings.
void DataOverlay::MakeLabels()
{
    if (!m_labels.empty())
        return;
    m_labels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                    sf::Text());
    const ArtManager* art = m_enginePtrs.m_artManager;
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            sf::Text& label = *Label(x, y);
            // With no art manager the labels have no font: they still hold their strings for
            // GetLabel, but a text without a font draws nothing.
            if (art != nullptr)
                label.setFont(art->GetFont("FONT2"));
            label.setCharacterSize(kLabelSize);
            label.setFillColor(sf::Color::White);
            label.setPosition(TileToPixel(x, y) + kLabelOffset);
        }
    }
}

// The name is not checked, and labels and symbols keep the old mode's values until the next
// Update. That rewrites only cells near the view, so cells farther away stay as they were until
// the view reaches them.
void DataOverlay::SetMode(const std::string& name, bool decimals)
{
    m_mode = name;
    m_decimals = decimals;
}

void DataOverlay::Clear()
{
    m_calls.Record("Clear");
    m_mode.clear();
    m_decimals = false;
    // Goes over the whole map, not just the view, because earlier updates may have written
    // wherever the view has been. The labels stay allocated with empty strings.
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            // Null until a mode has been shown for the first time; the symbols are still reset.
            if (sf::Text* label = Label(x, y))
                label->setString("");
            SetHoverImage(x, y, 0.f, m_width);
        }
    }
}

// Reads the current mode's value directly, whatever the labels show. An unknown mode, a missing
// map and a cell off the map all give 0, the same as a true zero.
float DataOverlay::GetValue(int column, int row)
{
    const Mode* mode = FindMode(m_mode);
    if (mode == nullptr || m_enginePtrs.m_localMap == nullptr ||
        !m_enginePtrs.m_localMap->IsInMap(column, row))
        return 0.f;
    // The lock needs a name: an unnamed result would be released at the end of this line, before
    // the value is read.
    const auto tribes = TribeLock(mode);
    return mode->value(m_enginePtrs, column, row);
}

void DataOverlay::Update(Camera* camera)
{
    if (camera != nullptr)
        Update(camera->GetWorldView());
}

void DataOverlay::Update(const sf::View& view)
{
    const Mode* mode = FindMode(m_mode);
    if (m_mode.empty() || m_width == 0 || m_height == 0)
        return;
    MakeLabels();
    // These two modes show a decimal whatever SetMode was told, as 1.5 would otherwise read "1".
    // The flag stays on until the next SetMode or Clear.
    if (m_mode == "MoveCost" || m_mode == "MoveSpeed")
        m_decimals = true;
    const CellSpan span = VisibleCells(view.getCenter(), view.getSize());
    // Held to the end of the update, so the tribe cannot change between two cells of one pass. A
    // mode has one owner, so at most one of this lock and the path lock below is taken.
    const auto tribes = TribeLock(mode);
    std::unique_lock<std::mutex> paths;
    if (mode != nullptr && mode->owner == Owner::ePaths)
        paths = m_enginePtrs.m_pathM->LockSearch();
    // Starts one row and one column before the visible span and is cut to the map: a first row of
    // 5 gives 4, and 0 stays 0.
    for (int y = std::max(0, span.firstRow - 1); y <= std::min(span.lastRow, m_height - 1); ++y) {
        for (int x = std::max(0, span.firstColumn - 1); x <= std::min(span.lastColumn, m_width - 1);
             ++x) {
            // An unknown mode writes 0 here, which wipes the previous mode's symbols near the
            // view.
            const float value = mode != nullptr ? mode->value(m_enginePtrs, x, y) : 0.f;
            SetLabel(x, y, value);
            SetHoverImage(x, y, value, m_width);
        }
    }
}

// The label must exist, which Update ensures by calling MakeLabels and staying within the map.
// Without decimals the cast cuts towards zero: 2.75 shows as "2" and -0.5 as "0".
void DataOverlay::SetLabel(int column, int row, float value)
{
    Label(column, row)
        ->setString(m_decimals ? FloatToString(value, 1) : IntToString(static_cast<int>(value)));
}

void DataOverlay::SetHoverImage(int column, int row, float value, int mapWidth)
{
    int sprite = 0;
    if (const ArtManager* art = m_enginePtrs.m_artManager) {
        // The sign picks the image: striped below zero, round otherwise. A name missing from the
        // atlas falls back to sprite 0.
        auto it = art->m_terrainAtlasIndex.find(value < 0.f ? "BlackStripe" : "CircleCrop");
        sprite = it != art->m_terrainAtlasIndex.end() ? it->second : 0;
    }
    m_layer.SetTile(column, row, sprite, mapWidth, 0);
    // Only an exact 0 hides the symbol. A value of 0.4 without decimals has the label "0", which
    // Draw skips, yet its symbol is shown.
    m_layer.SetTileAlpha(column, row, value == 0.f ? 0 : 255, mapWidth);
}

void DataOverlay::Draw(sf::RenderTarget& target, Camera* camera)
{
    if (camera != nullptr)
        Draw(target, camera->GetWorldView());
}

void DataOverlay::Draw(sf::RenderTarget& target, const sf::View& view)
{
    // No labels means that no mode has been updated since Init, so there is nothing to show yet.
    if (m_labels.empty())
        return;
    // A view is given by its centre: centre (400, 300) and size (800, 600) put the top-left corner
    // at (0, 0).
    const sf::Vector2f topLeft = view.getCenter() - view.getSize() / 2.f;
    // The symbols go first so that the numbers lie on top of them.
    if (!m_mode.empty())
        m_layer.DrawWithShader(target,
                               sf::IntRect(sf::Vector2i(topLeft), sf::Vector2i(view.getSize())));
    const CellSpan span = VisibleCells(view.getCenter(), view.getSize());
    // No extra row or column here, so these cells lie within the wider range Update fills for the
    // same view.
    for (int y = std::max(0, span.firstRow); y <= std::min(span.lastRow, m_height - 1); ++y) {
        for (int x = std::max(0, span.firstColumn); x <= std::min(span.lastColumn, m_width - 1);
             ++x) {
            const sf::Text& label = *Label(x, y);
            const sf::String& text = label.getString();
            // Skipping empty and "0" labels saves a draw call for each cell with nothing to tell.
            if (!text.isEmpty() && text != "0")
                target.draw(label);
        }
    }
}

// An empty string stands for a cell off the map, labels not made yet, and a cell not written so
// far.
std::string DataOverlay::GetLabel(int column, int row) const
{
    const sf::Text* label = Label(column, row);
    return label != nullptr ? label->getString().toAnsiString() : std::string();
}

TileLayer::Tile DataOverlay::GetSymbol(int column, int row) const
{
    return m_layer.GetTile(column, row, m_width);
}

sf::Text* DataOverlay::Label(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_width || row >= m_height || m_labels.empty())
        return nullptr;
    // Labels lie column by column, so the step is the map's height: with a height of 50, cell (3,
    // 7) is at 157. Init empties the list, so the pointer must not be kept across it.
    return &m_labels[static_cast<std::size_t>(column) * static_cast<std::size_t>(m_height) +
                     static_cast<std::size_t>(row)];
}

const sf::Text* DataOverlay::Label(int column, int row) const
{
    // Casting const away holds only as long as the other overload changes nothing; it just works
    // out an address.
    return const_cast<DataOverlay*>(this)->Label(column, row);
}

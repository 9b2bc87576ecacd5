/*
 * Steps the map's weather, layers, regrowth and effects, plays its ambient sound and re-tiles it.
 * Update is the logic tick: weather and layers run on every call, plants only on the ticks the
 * clock picks. The regrowth strip is the state that carries over between those ticks, and each
 * pass moves it on before using it.
 */
#include "world/map/LocalMap.h"

#include "core/Counter.h"
#include "core/DebugSwitches.h"
#include "core/HexGeometry.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Audio.h"
#include "shell/Camera.h"

#include <algorithm>

void LocalMap::Update()
{
    const Counter* clock = m_enginePtrs.m_counter;
    m_weather.Update();
    UpdateLayers();

    // Regrowth: a strip of an eighth of the map, 16 times a game day (every 7 ticks with the
    // debug panel's "FasterPlants").
    const DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
    const bool faster = debug != nullptr && debug->m_fasterPlants;
    if (!clock->IsDayFractionTick(faster ? 1024 : 16))
        return;
    // The strip has to move first, since the loops below read the columns it sets. Rows are outer;
    // another nesting would change the order in which cells are tried, and with it that of any
    // random draws made on the way.
    AdvanceGrowthStrip();
    Spawner& spawner = m_enginePtrs.m_gom->GetSpawner();
    for (int y = 0; y < Height(); ++y) {
        for (int x = m_growthStrip.x; x < m_growthStrip.y; ++x)
            spawner.SpawnPlantsOnMap(x, y);
    }
}

void LocalMap::AdvanceGrowthStrip()
{
    const int width = Width();
    // The old end is the new start. On a map 100 wide the strips are 12 columns, [0, 12) up to
    // [84, 96), then a short [96, 100), and the next starts at 0 again.
    int start = m_growthStrip.y;
    if (start >= width)
        start = 0;
    // A map narrower than 8 columns gets empty strips.
    m_growthStrip = sf::Vector2i(start, std::min(start + width / 8, width));
}

void LocalMap::UpdateEffects()
{
    m_objectEffects.Update();
    m_groundEffects.Update();
}

void LocalMap::UpdateAmbientSound(Camera* camera)
{
    m_weather.PlaySounds();
    Audio* audio = m_enginePtrs.m_audio;
    if (audio == nullptr)
        return;

    // Without a camera the sounds tied to a place are left out, but the day or night loop below
    // still plays.
    if (camera != nullptr) {
        const sf::Vector2f middle = camera->GetWorldView().getCenter();
        const sf::Vector2i centre = PixelToTile(middle.x, middle.y);
        GOM* gom = m_enginePtrs.m_gom;
        // Halved as a whole number for the volume: one source gives 0, nine give 4.
        int sources = 0;
        for (const sf::Vector2i& cell : TilesInRange(centre.x, centre.y, 10, Width(), Height())) {
            if (m_waterLayer.GetWater(cell.x, cell.y) > 0 &&
                m_waterLayer.IsWaterSource(cell.x, cell.y)) {
                ++sources;
            }
            for (int id : m_cells[cell.x][cell.y].GetObjectIDs()) {
                if (boost::shared_ptr<VGO> object = gom->GetObject(id))
                    object->PlayAmbient();
            }
        }
        // No source near lets the loop fade away; the audio caps the volume at 100.
        audio->PlayWorldSound("flowingwater", sources / 2, true, true);
    }

    const Counter* clock = m_enginePtrs.m_counter;
    // First light already counts as day. Both loops are set on every call, so the change between
    // them needs no stored state.
    const bool day = clock->IsFirstLight() || clock->IsDaytime();
    const std::string& playing = day ? m_daySound : m_nightSound;
    const std::string& fading = day ? m_nightSound : m_daySound;
    // A map type may leave out either loop.
    if (!playing.empty())
        audio->PlayWorldSound(playing, 50, true, true);
    if (!fading.empty())
        audio->FadeOutSound(fading);
}

void LocalMap::RefreshAllTiles()
{
    for (int x = 0; x < Width(); ++x) {
        for (int y = 0; y < Height(); ++y) {
            // The ground tile makes random draws, so the order of the cells decides which cell
            // gets which draw.
            RefreshGroundTile(x, y);
            RefreshWaterTile(x, y);
        }
    }
}

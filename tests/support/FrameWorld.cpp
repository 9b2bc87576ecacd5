/*
 * Builds a colony played to mid-game, with art, shaders and burning camp fires, and draws single
 * frames of it into a target of fixed size. The constructor does the whole setup and ends with a
 * view on the meeting point, so a frame can be drawn at once. After that the shaders, the time of
 * day and the view can be changed between frames; SetView stores the view that Frame draws with.
 */
#include "support/FrameWorld.h"

#include "core/HexGeometry.h"
#include "objects/fire/Fire.h"
#include "render/ShaderM.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

#include <filesystem>

namespace midgame {

FrameWorld::FrameWorld(int ticks, int goods, bool crowded)
{
    // The runtime folders are linked before the art manager starts. The store and the art manager
    // are handed on as raw pointers, so the members here must keep them alive while they are used.
    m_game = std::make_unique<MidGameWorld>();
    for (const char* folder : {"art", "fonts", "shaders"})
        m_game->dir.LinkRuntime(folder);
    m_store = std::make_unique<XMLStore>();
    m_art = std::make_unique<ArtManager>();
    m_art->Init(m_store.get());
    Services services;
    services.art = m_art.get();
    if (crowded)
        m_game->NewCrowdedGame(services);
    else
        m_game->NewGame(services);
    // The herds join after the played ticks, so they take no part in them.
    m_game->PlayToMidGame(ticks, goods);
    if (crowded)
        m_game->SpawnHerds();
    LoadShaders(true);
    LightCampFires();
    m_target.create(kWidth, kHeight);
    SetView(MeetingPoint(), 1.f);
}

FrameWorld::~FrameWorld() = default;

std::array<sf::Vector2i, 4> FrameWorld::CampFires() const
{
    // A meeting point at (20, 20) gives fires at (16, 18), (25, 17), (14, 23) and (23, 24).
    // Nothing clamps the cells, and HasFire indexes the map with them directly, so the point must
    // lie far enough from the edges.
    const sf::Vector2i m = MeetingPoint();
    return {sf::Vector2i(m.x - 4, m.y - 2), sf::Vector2i(m.x + 5, m.y - 3),
            sf::Vector2i(m.x - 6, m.y + 3), sf::Vector2i(m.x + 3, m.y + 4)};
}

bool FrameWorld::HasFire(int column, int row) const
{
    const EnginePtrs& ptrs = m_game->Ptrs();
    for (const boost::shared_ptr<VGO>& object :
         ptrs.m_gom->GetObjects(ptrs.m_localMap->m_cells[column][row].GetObjectIDs())) {
        // A dead fire can still be on the cell's list, so it does not count as burning.
        if (dynamic_cast<const Fire*>(object.get()) != nullptr &&
            !object->HasStatus(ObjectStatus::eDead))
            return true;
    }
    return false;
}

void FrameWorld::LightCampFires()
{
    const EnginePtrs& ptrs = m_game->Ptrs();
    for (const sf::Vector2i cell : CampFires()) {
        if (!HasFire(cell.x, cell.y))
            ptrs.m_gom->CreateObject(ObjInfo("Fire", "Camp"), cell.x, cell.y, -1);
    }
    ptrs.m_gom->ProcessRemovals();
}

void FrameWorld::LoadShaders(bool files)
{
    // With the folder renamed, loading finds no files under "shaders"; the name is put back right
    // after. The path is relative to the working directory, and a failed rename throws.
    if (!files)
        std::filesystem::rename("shaders", "shaders.off");
    const EnginePtrs& ptrs = m_game->Ptrs();
    // A headless game loads no shaders, and loading them frees the light slots.
    ptrs.m_shaderM->Load(true);
    if (!files)
        std::filesystem::rename("shaders.off", "shaders");
    LocalMap& map = *ptrs.m_localMap;
    for (int x = 0; x < map.m_mapData.m_size.x; ++x) {
        for (int y = 0; y < map.m_mapData.m_size.y; ++y) {
            if (HasFire(x, y))
                map.AddLight(x, y);
        }
    }
}

void FrameWorld::SetDayFraction(float fraction)
{
    Counter& clock = *m_game->Ptrs().m_counter;
    const int ticksPerDay = clock.GetTicksPerDay();
    const int wanted = static_cast<int>(fraction * static_cast<float>(ticksPerDay));
    // Moves the clock forward only, by less than a day. With 1000 ticks a day, a fraction of 0.25
    // and the clock at 900, it advances (250 - 900 + 1000) % 1000 = 350 ticks, to 250 on the next
    // day.
    clock.Advance((wanted - clock.GetTick() % ticksPerDay + ticksPerDay) % ticksPerDay);
}

void FrameWorld::SetView(sf::Vector2i cell, float zoom)
{
    // A zoom above 1 shows more of the map at a smaller scale.
    m_view.setSize(sf::Vector2f(static_cast<float>(kWidth), static_cast<float>(kHeight)) * zoom);
    m_view.setCenter(TileToPixel(cell.x, cell.y) + sf::Vector2f(40.f, 40.f));
    // The logic thread keeps the quads of the objects in view in place.
    const CellSpan span = VisibleCells(m_view.getCenter(), m_view.getSize());
    const sf::Vector2i size = Ptrs().m_localMap->m_mapData.m_size;
    const auto columns = WidenedRange(span.firstColumn, span.lastColumn, size.x);
    const auto rows = WidenedRange(span.firstRow, span.lastRow, size.y);
    Ptrs().m_gom->UpdateRegion(columns.first, columns.second, rows.first, rows.second);
}

void FrameWorld::Frame()
{
    // Uses the same widened ranges as SetView, so the cells drawn are those whose objects were
    // updated there.
    const CellSpan span = VisibleCells(m_view.getCenter(), m_view.getSize());
    const sf::Vector2i size = Ptrs().m_localMap->m_mapData.m_size;
    const sf::Vector2f topLeft = m_view.getCenter() - m_view.getSize() / 2.f;
    const sf::IntRect viewRect(sf::Vector2i(topLeft), sf::Vector2i(m_view.getSize()));
    m_target.setView(m_view);
    m_target.clear(sf::Color::Black);
    Ptrs().m_localMap->DrawView(m_target, viewRect,
                                WidenedRange(span.firstColumn, span.lastColumn, size.x),
                                WidenedRange(span.firstRow, span.lastRow, size.y), nullptr);
    Ptrs().m_ui->m_dataOverlay.Draw(m_target, m_view);
    m_target.display();
}

} // namespace midgame

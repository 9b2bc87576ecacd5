/*
 * Draws one frame of the map and gives a building's quad its current image. DrawView fixes the
 * order in which the layers cover one another: ground, water, objects, then the overlays of the
 * given cells with the object effects on top. DrawGround is the one pass here that sets the shader
 * uniforms, so it comes before the others.
 */
#include "world/map/LocalMap.h"

#include "core/Counter.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

void LocalMap::UpdateObjectVertex(int id)
{
    boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    if (!object)
        return;
    // The cast gives null for an object that is no building; it then shares the small quads with
    // the buildings of normal size.
    const auto* building = dynamic_cast<const Building*>(object.get());
    ObjVertex& quads =
        building != nullptr && building->m_overSize ? m_largeBuildingQuads : m_buildingQuads;
    quads.SetQuadImage(id, object->m_sprite.GetImage(), 0);
}

void LocalMap::DrawView(sf::RenderTarget& target, const sf::IntRect& view,
                        std::pair<int, int> columns, std::pair<int, int> rows, Camera* camera)
{
    DrawGround(target, view);
    DrawWater(target, view);
    m_enginePtrs.m_gom->Draw(target, view, m_enginePtrs.m_counter->GetDayFraction(), camera);
    DrawCells(target, columns.first, columns.second, rows.first, rows.second);
}

void LocalMap::DrawGround(sf::RenderTarget& target, const sf::IntRect& view)
{
    Counter* clock = m_enginePtrs.m_counter;
    const float dayFraction = clock->GetDayFraction();
    UI* ui = m_enginePtrs.m_ui;
    ShaderM* shaders = m_enginePtrs.m_shaderM;

    // The timer spans SetUniforms alone, so "DTShader" measures no drawing. Without a UI the time
    // is simply not reported.
    clock->RestartTimer("DTShader");
    shaders->SetUniforms(target, dayFraction);
    if (ui != nullptr)
        ui->m_debugPanel.AddRunTime("DTShader", "DTShader");

    m_groundTiles.DrawWithShader(target, view);
    sf::RenderStates states;
    states.shader = shaders->GetFrameLightShader();
    target.draw(m_groundEffects, states);

    const UserTribe* tribe = m_enginePtrs.m_gom->m_tribeM.m_userTribe.get();
    if (tribe != nullptr && tribe->IsStockpilesDisplayed())
        m_borders.DrawStockpiles(target, states);
    if (tribe != nullptr && tribe->IsWorkAreasDisplayed())
        m_borders.DrawWorkAreas(target, states);
    // The buildings cover the stockpile and work-area borders drawn before them, while the
    // influence border comes later and lies over the buildings.
    target.draw(m_buildingQuads, states);
    target.draw(m_largeBuildingQuads, states);
    if (tribe != nullptr && tribe->IsInfluenceDisplayed())
        target.draw(m_borders, states);
}

void LocalMap::DrawWater(sf::RenderTarget& target, const sf::IntRect& view)
{
    const ShaderM* shaders = m_enginePtrs.m_shaderM;
    m_waterTiles.DrawWithGivenShader(target, view, shaders->GetWaterShader());
}

void LocalMap::DrawCells(sf::RenderTarget& target, int firstColumn, int endColumn, int firstRow,
                         int endRow)
{
    // The camera's ranges are clamped to the map already; a caller's slip must not index past it.
    const int x0 = std::max(0, firstColumn);
    // The end column obeys both the map's size and the cells really built: with no cells yet it is
    // 0 and the loop draws nothing.
    const int x1 = std::min(endColumn, std::min(Width(), static_cast<int>(m_cells.size())));
    const int y0 = std::max(0, firstRow);
    const int y1 = std::min(endRow, Height());
    // Rows are outer, so where overlays overlap, those of a larger y lie on top.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (y < static_cast<int>(m_cells[x].size()))
                m_cells[x][y].Draw(target);
        }
    }
    const ShaderM* shaders = m_enginePtrs.m_shaderM;
    sf::RenderStates states;
    states.shader = shaders->GetFrameLightShader();
    target.draw(m_objectEffects, states);
}

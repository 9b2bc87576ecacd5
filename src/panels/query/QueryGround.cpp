/*
 * Fills the window of one map cell straight from the map's ground, water and weather data, with no
 * snapshot in between. Init keeps the cell that came with the selection, and both the title and
 * the lines are left alone while the map or that cell is null. Update writes each line under a
 * fixed label, which is also the row's key, so later calls find the same row and change only its
 * value.
 */
#include "panels/query/QueryGround.h"

#include "core/Conversions.h"
#include "core/TextFormat.h"
#include "shell/Options.h"
#include "world/map/LocalMap.h"
#include "world/map/MapCell.h"

#include <cmath>

void QueryGround::Init(const QuerySelection& selection, const EnginePtrs& ptrs)
{
    QueryPanel::Init(selection, ptrs);
    m_cell = selection.cell;
}

void QueryGround::UpdateTitle()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || m_cell == nullptr)
        return;
    const LayerGround& ground = map->m_groundLayer;
    const sf::Vector2i at = m_cell->GetPos();
    m_infoLines.SetTitle(ground.GetGroundName(ground.GetGroundID(at.x, at.y)));
}

void QueryGround::Update()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || m_cell == nullptr)
        return;
    const int x = m_cell->GetPos().x;
    const int y = m_cell->GetPos().y;
    const LayerGround& ground = map->m_groundLayer;
    const LayerWater& water = map->m_waterLayer;
    // Without options the temperature is formatted with this flag false.
    const bool fahrenheit = m_enginePtrs.m_options != nullptr && m_enginePtrs.m_options->fahrenheit;
    AddLine("Location", IntToString(x) + ", " + IntToString(y));
    AddLine("Water / Ice",
            IntToString(water.GetWater(x, y)) + " / " + IntToString(water.GetIce(x, y)));
    // The fraction is cut off, not rounded: a humidity of 56.8 shows as 56%.
    const int humidity = static_cast<int>(std::trunc(map->m_weather.GetHumidity()));
    AddLine("Temp / Humidity",
            FormatTemperature(fahrenheit, map->m_weather.GetTemperature(x, y), 0) + " / " +
                IntToString(humidity) + "%");
    AddLine("Capacity", FloatToString(m_cell->GetVolumeUsed(), 1) + " / " +
                            FloatToString(map->m_cellCapacity, 1));
    AddLine("Height", ground.GetHeight(x, y));
    AddLine("Fertility", ground.GetFertility(x, y));
    AddLine("Saturation", water.GetSaturation(x, y));
    AddLine("Movement", FloatToString(m_cell->GetMoveSpeed(), 2) + "x");
    const int extractable = ground.GetExtractable(x, y);
    if (extractable != 0)
        AddLine("Extract available", extractable);
    const float hardness = ground.GetGroundDataAt(x, y).GetHardness();
    if (hardness > 0.f)
        AddLine("Hardness", FloatToString(hardness, 2));
}

#pragma once

// The HUD's map panels with widgets: the query windows' 1440 x 810 window and world (the game's
// data, the player's tribe), the HUD built and laid out with the window's camera, and the
// minimap sized to the map.

#include "QueryWindowKit.h"

#include "panels/hud/MapMenu.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

namespace hud_panel_test {

struct HudPanelKit : query_test::QueryWindowKit {
    explicit HudPanelKit(float uiScale = 1.f)
    {
        options.uiScale = uiScale;
        UI& ui = Hud();
        ui.Init();
        ui.SetMapSize(k.world.Width(), k.world.Height());
        ui.Layout();
    }
    ~HudPanelKit() { Hud().CloseMapMenu(); }

    UI& Hud() { return k.world.Hud(); }
    void MoveTo(sf::Vector2f point) { clicker->MoveTo(point); }
    void SetWater(int x, int y, int amount)
    {
        LayerWater& water = k.world.Map().m_waterLayer;
        water.AddWater(x, y, amount - water.GetWater(x, y));
    }
    // A left press over the HUD, as the input routes one off the map.
    void PressAt(sf::Vector2f point)
    {
        MoveTo(point);
        Hud().OnLeftRelease(clicker.get());
    }
    // The middle of the entry of the list with the value.
    template <class List, class Value> static sf::Vector2f EntryMiddle(const List& list, Value v)
    {
        const auto entry = list.FindItem(v);
        return entry.button != nullptr ? Middle(*entry.button) : sf::Vector2f(-1, -1);
    }
};

} // namespace hud_panel_test

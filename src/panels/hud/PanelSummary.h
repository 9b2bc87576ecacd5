#pragma once

#include "core/EnginePtrs.h"

#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
class Button;
class ButtonText;
class Camera;
class Clicker;

// The strip at the HUD's top centre: the tribe's prosperity with the influence still free for
// expansion, the food in store and the water supply. A row whose value is 0 blinks, one step per
// Update; a press on the strip opens the statistics page.
//
// Threads: main thread only. The logic thread's once-a-second refresh is a posted request that
// carries the food count: counting looks into every container and member, which the tick
// changes. The other figures are read through the tribe's own lock. The shown texts are kept
// also in a headless game, which makes no widgets.
class PanelSummary {
public:
    PanelSummary() = default;
    PanelSummary(const PanelSummary&) = delete;
    PanelSummary& operator=(const PanelSummary&) = delete;
    ~PanelSummary();

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The background, the water and food rows and the prosperity icon.
    void Init();
    // The three value texts: the prosperity and the water from the player's tribe, the food as
    // last counted.
    void UpdateProsperity();
    void UpdateWater();
    // The food in store, counted on the logic thread; shown from the next update.
    void SetFoodCount(int food) { m_food = food; }
    // The blink: a row at 0 switches between the dimmed and the normal look.
    void Update();
    void SetPosition(const Camera& camera);
    void Draw(sf::RenderTarget& target);
    void ShowTips(const Clicker& clicker);
    // The background shades while the cursor is on it.
    void Hover(const Clicker& clicker);
    bool IsMouseOver(sf::Vector2f point) const;

    std::string GetWaterText() const { return m_waterText; }
    std::string GetFoodText() const { return m_foodText; }
    std::string GetProsperityText() const { return m_prosperityText; }
    const ButtonText* GetWaterRow() const { return m_waterRow; }
    const ButtonText* GetFoodRow() const { return m_foodRow; }
    const ButtonText* GetProsperityIcon() const { return m_prosperityIcon; }
    const Button* GetBackground() const { return m_background; }

private:
    // The text goes to the row when there is one.
    static void ShowValue(ButtonText* row, std::string& kept, const std::string& text);
    static void Blink(ButtonText* row, int amount);
    void DeleteWidgets();

    ButtonText* m_prosperityIcon = nullptr; // owned
    ButtonText* m_foodRow = nullptr;        // owned
    ButtonText* m_waterRow = nullptr;       // owned
    Button* m_background = nullptr;         // owned
    EnginePtrs m_enginePtrs;
    std::string m_waterText;
    std::string m_foodText;
    std::string m_prosperityText;
    int m_food = 0;
};

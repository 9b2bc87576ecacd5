#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "panels/ButtonConfig.h"
#include "ui/widgets/ButtonCheckBox.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonSlider.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/Sprite.hpp>

#include <memory>
#include <string>

namespace sf {
class Event;
class RenderTarget;
} // namespace sf
class Clicker;
class UserTribe;

// The narrow panel beside the side menu. Its page is fixed by the mouse mode it opens in: 14 the
// designation buttons with the display switches (the "Stockpiles" button turns it into the list
// of the tribe's stockpiles), 3 and 8 the attempts of new extract and gather tasks, 6 the build
// list by tier. It sets the mouse mode, the map overlay, the cursor and the values that the
// input reads on a map click; the clicks themselves are the input's.
//
// Threads: main thread only. The side menu creates, places, draws, feeds and deletes it; the
// HUD layout that places it runs on the main thread too. The lists draw under uiMutex. The
// tribe's settings change through UserTribe and TribeTracker, under the tribes lock. A headless
// game keeps the entries' values without widgets.
class SideSubMenu {
public:
    // The page of the UI's current mouse mode.
    explicit SideSubMenu(const EnginePtrs& ptrs);
    SideSubMenu(const SideSubMenu&) = delete;
    SideSubMenu& operator=(const SideSubMenu&) = delete;
    // Clears the map overlay.
    ~SideSubMenu();

    void SetPosition(float x, float y, float scale);
    void Draw(sf::RenderTarget& target);
    // Every left press while it exists, after the side menu's own buttons.
    void HandleClick(Clicker* clicker);
    // Every window event while the left button is held: the attempts slider.
    void HandleMouseHeld(Clicker* clicker);
    // Every window event: the build page tints the hovered building.
    void ProcessEvent(Clicker* clicker, const sf::Event& event);
    void Hover(Clicker* clicker);

    // A designation button's mode (also the HUD's 19): the mode, the overlay and the cursor.
    void SetState(int mode);
    // The tribe's stockpiles in place of the designation page, the selected one dimmed.
    void ShowStockpiles(int selected);
    // Every page's buttons and the slider go.
    void ClearPages();

    // The building to place: its kind and flags from the building sheet; the image picker
    // opens for it.
    void ChooseBuilding(const ObjInfo& kind);
    const ButtonConfig& GetBuildChoice() const { return m_buildChoice; }
    bool HasBuilding() const { return !m_buildChoice.type.empty(); }
    // True after "Forbid Objects", false after "Allow Objects" (and at first).
    bool GetForbidObjects() const { return m_forbidObjects; }
    // The mouse mode the sub-menu opened in.
    int GetPage() const { return m_page; }
    int GetTier() const { return m_tierList.GetClicked().value; }

    const ButtonList<ButtonText, int>& GetModeList() const { return m_modeList; }
    const ButtonList<ButtonText, int>& GetStockpileList() const { return m_stockpileList; }
    const ButtonList<ButtonText, ObjInfo>& GetBuildList() const { return m_buildList; }
    const ButtonList<ButtonText, int>& GetTierList() const { return m_tierList; }
    const ButtonList<ButtonCheckBox, std::string>& GetOptionList() const { return m_optionList; }
    const ButtonSlider* GetSlider() const { return m_amountSlider.get(); }
    const sf::Sprite& GetBackground() const { return m_background; }

private:
    void BuildDesignatePage();
    void BuildExtractPage();
    void BuildGatherPage();
    void BuildTierButtons();
    void BuildBuildList();
    void PreselectTier();
    void CreateSlider(int value);
    void AddCheckBox(const std::string& label, const std::string& key, bool checked);
    void ToggleOption(const std::string& key, ButtonCheckBox* box);
    void ClickTier(Clicker& clicker);
    void ClickBuilding(Clicker& clicker);
    void HighlightBuilding(const Clicker& clicker);
    void SetCursorOfMode(int mode);
    UserTribe* Tribe() const;

    bool m_forbidObjects = false;
    ButtonList<ButtonText, int> m_modeList;      // value: the mouse mode
    ButtonList<ButtonText, int> m_stockpileList; // value: the stockpile id
    ButtonConfig m_buildChoice;
    ButtonList<ButtonText, ObjInfo> m_buildList;
    ButtonList<ButtonText, int> m_tierList; // value: the tier; its clicked entry is the tier shown
    std::unique_ptr<ButtonSlider> m_amountSlider;         // the extract and gather pages only
    ButtonList<ButtonCheckBox, std::string> m_optionList; // value: the option's key
    sf::Sprite m_background;
    int m_page = 0;
    EnginePtrs m_enginePtrs;
};

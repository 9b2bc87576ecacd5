#pragma once

#include "tribes/TribeData.h"
#include "ui/widgets/ButtonCheckBox.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonSlider.h"
#include "ui/widgets/ButtonText.h"
#include "world/map/MapData.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <string>
#include <vector>

namespace sf {
class RenderTarget;
}
class ArrowButtons;
class ArtManager;
class Audio;
class Camera;
class Clicker;
class GM;
class IntroState;
class Options;
class TextBox;
class ToolTip;
class XMLStore;

// The new-game screen: the "Map" page (size, biome, river, coast, lightning, foreign tribes,
// animals, seed, and the biome's description) and the "Devav" page (name, families, diseases,
// colours, tattoo, borders and traits). The tribe page writes the tribe settings as they change;
// "Start Game" completes the world settings and hands copies of both to the game manager.
//
// Main thread only, inside the front end while no game runs. Owns every control it builds; the
// service pointers are borrowed. Built by Init once per opening.
class NewGamePanel {
public:
    enum Page { kMapPage = 0, kTribePage = 1, kStarted = 2 };
    static constexpr int kMaxTraits = 3;

    NewGamePanel() = default;
    ~NewGamePanel();
    NewGamePanel(const NewGamePanel&) = delete;
    NewGamePanel& operator=(const NewGamePanel&) = delete;

    void InitPtrs(ArtManager* art, Audio* audio, ToolTip* toolTip, IntroState* introState,
                  Options* options, GM* gm);
    // Builds every control, drawing the random starting values from the game manager.
    void Init(XMLStore* store);
    // Typing and slider drags.
    void HandleEvent(Clicker* clicker, const sf::Event& event);
    // Tooltips.
    void Update(Clicker* clicker);
    // A left press: tabs, start, tutorial, and the controls of the page shown.
    void HandleClick(Clicker* clicker);
    void StartGame();
    // Replaces the world settings handed over by the fixed tutorial world.
    void StartTutorial();
    void SetPosition(const Camera& camera);
    void Draw(sf::RenderTarget& target);

    int GetPage() const { return m_page; }
    const TribeData& GetTribeData() const { return m_tribeData; }
    const MapData& GetMapData() const { return m_mapData; }
    bool IsTutorialChosen() const { return m_chosenTutorial; }
    int GetChosenAggression() const { return m_chosenAggression; }
    int GetChosenSpawnRate() const { return m_chosenSpawnRate; }
    int GetChosenFamilies() const { return m_chosenFamilies; }

    ButtonList<ButtonText, int>& GetPageTabs() { return m_pageTabs; }
    ButtonList<ButtonText, sf::Vector2i>& GetMapSizeList() { return m_mapSizeList; }
    ButtonList<ButtonText, std::string>& GetBiomeList() { return m_biomeList; }
    ButtonList<ButtonCheckBox, std::string>& GetWorldOptions() { return m_worldOptions; }
    ButtonList<ButtonSlider, std::string>& GetSliders() { return m_sliders; }
    ButtonList<ButtonText, std::string>& GetDetailsList() { return m_detailsList; }
    ButtonList<ButtonCheckBox, std::string>& GetTribeOptions() { return m_tribeOptions; }
    ButtonList<ButtonCheckBox, std::string>& GetTraitList() { return m_traitList; }
    ButtonList<Button, sf::Color>& GetHairColourList() { return m_hairColourList; }
    ButtonText* GetStartButton() const { return m_startButton; }
    ButtonText* GetTutorialButton() const { return m_tutorialButton; }
    TextBox* GetSeedBox() const { return m_seedBox; }
    TextBox* GetNameBox() const { return m_nameBox; }
    ButtonSlider* GetFamiliesSlider() const { return m_familiesSlider; }
    ButtonSlider* GetSkinSlider() const { return m_skinSlider; }
    ButtonSlider* GetTattooColourSlider() const { return m_tattooColourSlider; }
    ArrowButtons* GetTattooArrows() const { return m_tattooArrows; }
    const sf::Sprite& GetMaleBody() const { return m_maleBody; }
    const sf::Sprite& GetMaleTattoo() const { return m_maleTattoo; }
    const sf::Sprite& GetMaleHair() const { return m_maleHair; }

private:
    // One image chooser of the tribe page: a label, a preview and arrows over a list of names.
    struct Picker {
        ButtonText* label = nullptr;
        sf::Sprite preview;
        ArrowButtons* arrows = nullptr;
        std::vector<std::string> names;
    };

    // Building (the controls in their order).
    void BuildTabsAndBoxes();
    void BuildMapPage();
    void BuildSliders();
    void BuildTribePage();
    void BuildHairColours();
    void BuildPreview();
    void BuildPickers();
    void BuildTraits();
    ArrowButtons* MakeArrows(int offset) const;
    void BuildBorderPicker(Picker& picker, const std::string& label, int index);

    ButtonText* MakeButton(const std::string& label) const;
    ButtonCheckBox* MakeCheckBox(const std::string& label, bool checked, const std::string& tip,
                                 int shift) const;
    void AddWorldOption(const std::string& label, bool checked, const std::string& id,
                        const std::string& tip);
    void AddTribeOption(const std::string& label, bool checked, const std::string& id,
                        const std::string& tip);
    void AddTraitOption(const std::string& id, const std::string& label, const std::string& tip);
    void AddHairColour(const sf::Color& colour);
    void PaintHairSwatches();
    void ApplyColours();
    void ApplyBiome();
    void UpdateBiomeDetails();
    void AddDetailRow(const std::string& label, const std::string& value, const std::string& id);
    void SetTattoo(const std::string& name);
    void SetBorder(const std::string& name);
    void SetStockBorder(const std::string& name);
    void SetWorkBorder(const std::string& name);
    static std::string SizeTitle(sf::Vector2i size);
    std::string RandomNamePart(const std::string& key) const;
    std::string RandomName() const;
    int CountSelectedTraits() const;
    void SetTutorialLabel();

    // Handling.
    void HandleTabClick(Clicker* clicker);
    void HandleMapClick(Clicker* clicker);
    void HandleTribeClick(Clicker* clicker);
    void HandlePickers(Clicker* clicker);
    void HandleTraitClick(Clicker* clicker);
    void DragMapSlider(Clicker* clicker);
    void DragTribeSliders(Clicker* clicker);
    // Shows the tip beside the cursor; an empty one changes nothing.
    void ShowTip(const std::string& tip) const;

    // Layout and drawing.
    void PlaceTribePage(sf::Vector2f box, float s);
    void PlacePicker(Picker& picker, sf::Vector2f at, float s);
    void DrawPicker(Picker& picker, sf::RenderTarget& target);
    void DrawTribePage(sf::RenderTarget& target);

    MapData m_mapData;
    TribeData m_tribeData;
    int m_page = kMapPage;
    ButtonList<ButtonText, int> m_pageTabs;
    ButtonText* m_startButton = nullptr;
    TextBox* m_seedBox = nullptr;
    ButtonList<ButtonText, sf::Vector2i> m_mapSizeList;
    sf::Vector2i m_chosenSize{0, 0};
    ButtonList<ButtonText, std::string> m_biomeList;
    std::string m_chosenBiome;
    ButtonList<ButtonCheckBox, std::string> m_worldOptions;
    ButtonList<ButtonSlider, std::string> m_sliders;
    int m_chosenAggression = 0;
    int m_chosenSpawnRate = 0;
    ButtonList<ButtonText, std::string> m_detailsList;
    bool m_chosenTutorial = false;
    ButtonText* m_tutorialButton = nullptr;
    ButtonList<ButtonCheckBox, std::string> m_tribeOptions;
    ButtonSlider* m_skinSlider = nullptr;
    ButtonSlider* m_tattooColourSlider = nullptr;
    ButtonList<Button, sf::Color> m_hairColourList;
    sf::Sprite m_maleBody;
    sf::Sprite m_femaleBody;
    sf::Sprite m_maleTattoo;
    sf::Sprite m_femaleTattoo;
    sf::Sprite m_maleCover;
    sf::Sprite m_femaleCover;
    sf::Sprite m_maleHair;
    sf::Sprite m_femaleHair;
    ArrowButtons* m_tattooArrows = nullptr;
    std::vector<std::string> m_tattooNames;
    Picker m_border;
    Picker m_stockBorder;
    Picker m_workBorder;
    TextBox* m_nameBox = nullptr;
    ButtonSlider* m_familiesSlider = nullptr;
    int m_chosenFamilies = 0;
    ButtonList<ButtonCheckBox, std::string> m_traitList;
    int m_maxTraits = 0;
    ArtManager* m_artManager = nullptr;
    Audio* m_audio = nullptr;
    ToolTip* m_toolTip = nullptr;
    IntroState* m_introState = nullptr;
    Options* m_options = nullptr;
    GM* m_gm = nullptr;
    XMLStore* m_xmlStore = nullptr;
};

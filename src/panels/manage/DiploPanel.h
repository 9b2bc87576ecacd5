#pragma once

#include "panels/manage/DiploPanelElem.h"
#include "panels/manage/ManagePanel.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/Sprite.hpp>

#include <memory>
#include <string>

class TribeDiscoverData;

// The foreign tribes as the player knows them: one row each under the tab "Your relations";
// a row click shows the tribe's picture, tattoo and hair, its species, the chance of a raid and
// what moves the relation (or, while the tribe is not well known, what raises the knowledge of
// it). What the player does not know yet reads "Unknown" or shows "QuestionMark". The rows and
// the details are snapshots of the moment they were built.
//
// Main thread only, as every management panel; the world stands still while it is open. Reads
// the tribes under the tribes lock. Owns its rows, texts and buttons.
class DiploPanel : public ManagePanel {
public:
    DiploPanel() = default;
    ~DiploPanel() override;

    using ManagePanel::Init;
    // The tab and the rows; after ManagePanel::Init.
    void Init();
    void SetPosition() override;
    void Draw(sf::RenderTarget& target) override;
    void HandleClick(Clicker* clicker) override;
    void Update(Clicker* clicker) override;

    // The detail page of the tribe; an id without a foreign tribe leaves both lists empty.
    void ShowTribeDetails(int tribeID);

    const ButtonList<DiploPanelElem, int>& GetRows() const { return m_tribeRows; }
    const ButtonList<ButtonText, std::string>& GetBreakdown() const { return m_breakdown; }
    const ButtonList<ButtonText, std::string>& GetIntelligence() const { return m_intelligence; }
    const ButtonList<ButtonText, int>& GetTabs() const { return m_tabs; }
    const sf::Sprite& GetSpeciesImage() const { return m_speciesImage; }
    const sf::Sprite& GetTattooImage() const { return m_tattooImage; }
    const sf::Sprite& GetHairImage() const { return m_hairImage; }
    std::string GetSpeciesText() const { return m_speciesText ? m_speciesText->GetLabel() : ""; }
    // The names of the pictures shown, as the details chose them.
    const std::string& GetSpeciesPicture() const { return m_speciesPicture; }
    const std::string& GetTattooPicture() const { return m_tattooPicture; }
    const std::string& GetHairPicture() const { return m_hairPicture; }

private:
    void BuildTribeRows();
    void ClearPages();
    void ShowRaidChance(int tribeID);
    void ShowRelationBreakdown(int tribeID);
    void AddBreakdownRow(float value, const std::string& key, const std::string& label,
                         const std::string& tip);
    float AddModifierRow(const TribeDiscoverData& record);
    void SetPicture(sf::Sprite& sprite, std::string& shown, const std::string& name,
                    const sf::Color& colour);
    ButtonText* MakeText(const std::string& label) const;

    ButtonList<DiploPanelElem, int> m_tribeRows; // value: the tribe id
    int m_tab = 0;
    ButtonList<ButtonText, int> m_tabs;
    ButtonList<ButtonText, std::string> m_breakdown;
    sf::Sprite m_speciesImage;
    sf::Sprite m_tattooImage;
    sf::Sprite m_hairImage;
    std::unique_ptr<ButtonText> m_speciesText;
    ButtonList<ButtonText, std::string> m_intelligence;
    std::string m_speciesPicture;
    std::string m_tattooPicture;
    std::string m_hairPicture;
};

// The label behind the trend of the rate: "(--) " below -1, "(-) " from -1 to below 0, "(+) "
// from 0 to 1, "(++) " above 1.
std::string FormatTrend(float rate, const std::string& label);
// The chance of a raid within a day from the hostility factor, in whole percent and held to
// 0-100 %: a friendly tribe's negative factor is no chance at all.
std::string FormatRaidChance(float hostility);

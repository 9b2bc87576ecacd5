#pragma once

#include "core/EnginePtrs.h"
#include "ui/widgets/ButtonText.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

class HomoTribe;

// One foreign tribe in the diplomacy panel's list: its name, relation, discovery, prosperity and
// size as far as the player knows the tribe. The row itself is the list's button (the picture
// "PanelElem576x102"); the five texts stand over it. Filled once when built, never refreshed.
//
// Main thread; drawn inside the list's drawing, under uiMutex. Owns its five texts and keeps the
// tribe alive.
class DiploPanelElem : public ButtonText {
public:
    // A new row with the picture and the five labels; the caller owns it. Null without art.
    static DiploPanelElem* Build(const std::string& image, ArtManager* art);

    // The tribe's name and its discovery, prosperity and size.
    void Refresh(const boost::shared_ptr<HomoTribe>& tribe, const EnginePtrs& ptrs);
    // The player's relation toward the tribe (read creates a 0 relation where there is none).
    void SetRelation();
    void UpdateDiscovery();
    void UpdateProsperity();
    void UpdateSize();

    void Draw(sf::RenderTarget& target) override;
    void SetPosition(float x, float y, float scale) override;

    const ButtonText& GetNameText() const { return *m_nameText; }
    const ButtonText& GetRelationText() const { return *m_relationText; }
    const ButtonText& GetDiscoveryText() const { return *m_discoveryText; }
    const ButtonText& GetProsperityText() const { return *m_prosperityText; }
    const ButtonText& GetSizeText() const { return *m_sizeText; }

private:
    boost::shared_ptr<HomoTribe> m_tribe;
    std::unique_ptr<ButtonText> m_discoveryText;
    std::unique_ptr<ButtonText> m_prosperityText;
    std::unique_ptr<ButtonText> m_sizeText;
    std::unique_ptr<ButtonText> m_relationText;
    std::unique_ptr<ButtonText> m_nameText;
    EnginePtrs m_enginePtrs;
};

// "Friend (50.00)": the state of the relation level (0 friend, 1 neutral, 2 enemy) and the value.
std::string FormatRelation(int level, float relation);

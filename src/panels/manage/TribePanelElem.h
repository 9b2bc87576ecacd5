#pragma once

#include "core/EnginePtrs.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/Sprite.hpp>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace sf {
class Event;
class RenderTarget;
} // namespace sf
class Clicker;
class TextBox;
class VGO;

// One tribe member on the tribe panel's first page: the name in a box the player clicks to
// rename the member, the current goal, and its statuses, health and sicknesses, all read when
// the row is made. A 576 x 102 strip.
//
// Main thread. A new name goes to the member through the object manager's request queue, so the
// logic thread sets it; the box shows it at once. Owns its name box (registered with the news
// panel while it lives) and its texts; keeps the member alive.
class TribePanelElem {
public:
    TribePanelElem() = default;
    TribePanelElem(const TribePanelElem&) = delete;
    TribePanelElem& operator=(const TribePanelElem&) = delete;
    ~TribePanelElem();

    void Init(const boost::shared_ptr<VGO>& member, const EnginePtrs& ptrs);
    // Typing into the name box; Return with a name renames the member.
    void ProcessEvent(Clicker* clicker, const sf::Event& event);
    // A click on the name switches the box on or off.
    void HandleClick(Clicker* clicker);
    void SetPosition(float x, float y, float scale);
    void Draw(sf::RenderTarget& target);
    // Left and top edges inside, right and bottom outside.
    bool Contains(const Clicker& clicker) const;
    sf::FloatRect GetBounds() const { return m_background.getGlobalBounds(); }
    // The scaled size, truncated to whole pixels.
    sf::Vector2i GetSize() const;
    void SetHighlighted(bool highlighted);

    const boost::shared_ptr<VGO>& GetMember() const { return m_member; }
    const ButtonList<ButtonText, std::string>& GetStatusList() const { return m_statusList; }
    std::string GetGoalText() const { return m_goalText; }
    const TextBox* GetNameBox() const { return m_nameBox; }
    const sf::Sprite& GetBackground() const { return m_background; }

private:
    void BuildStatusList();
    void Rename(const std::string& name);

    ButtonList<ButtonText, std::string> m_statusList;
    TextBox* m_nameBox = nullptr; // owned
    std::unique_ptr<ButtonText> m_goalButton;
    std::string m_goalText;
    boost::shared_ptr<VGO> m_member;
    EnginePtrs m_enginePtrs;
    sf::Sprite m_background;
};

#pragma once

#include "core/EnginePtrs.h"
#include "panels/ButtonConfig.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/WidgetThread.h"

#include <SFML/Graphics/Sprite.hpp>

#include <string>

// The popup of a building's pictures: clicking one makes it the picture the cursor carries to
// place the building; the entries "Left" and "Right" turn it instead. The first picture is
// chosen as soon as it opens. The sprite part is the half-transparent background.
//
// Main thread: the manage bar creates, lays out, draws, clicks and deletes it. Owns the list's
// buttons.
class ImagePicker : public sf::Sprite {
public:
    ImagePicker() { DOZ_ASSERT_WIDGET_THREAD(); }
    // The caller owns the picker.
    static ImagePicker* Create(const EnginePtrs& ptrs, const ButtonConfig& config);
    // The "default" pictures of the building's "image" list, then its "rotate" entries.
    void Init(const ButtonConfig& config);
    // The scroll buttons sit at the box's right edge.
    void SetPosition(float x, float y, float scale);
    void Draw(sf::RenderTarget& target);
    bool IsMouseOver(const Clicker& clicker) const;
    void ProcessClick(Clicker& clicker);

    const ButtonList<ButtonText, std::string>& GetList() const { return m_list; }

private:
    ButtonList<ButtonText, std::string> m_list;
    ButtonConfig m_config;
    EnginePtrs m_enginePtrs;
};

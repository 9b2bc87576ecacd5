#include "ui/widgets/TextFit.h"

#include "core/TextFormat.h"
#include "ui/widgets/Latin1.h"

#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

void SetFittedString(sf::Text& text, const std::string& latin1, float scale, float width)
{
    text.setString(Latin1ToString(latin1));
    text.setScale(scale, scale);
    const float wide = text.getLocalBounds().width * scale;
    if (wide <= width || width <= 0.f || latin1.empty()) {
        return;
    }
    // Lines of as many characters as fit at the string's mean width; a line that still runs
    // over (wide letters, a long word) shrinks the whole.
    const float perCharacter = wide / static_cast<float>(latin1.size());
    const auto characters = static_cast<unsigned>(std::max(1.f, std::floor(width / perCharacter)));
    text.setString(Latin1ToString(WrapText(characters, latin1)));
    const float widest = text.getLocalBounds().width * scale;
    if (widest > width) {
        const float fit = scale * width / widest;
        text.setScale(fit, fit);
    }
}

/*
 * Passes items to the render target and, while a probe is set, reports them to it in window
 * pixels. All functions share one file-wide pointer that is not owned here, so whoever sets a
 * probe must remove it before destroying it. Panels are reported as a pair of calls tied to the
 * life of a PanelScope.
 */
#include "ui/widgets/DrawProbe.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

DrawProbe* probe = nullptr;

} // namespace

bool IsSeen(const sf::Sprite& picture)
{
    return picture.getTexture() != nullptr && picture.getColor().a > 8;
}

void SetDrawProbe(DrawProbe* newProbe)
{
    probe = newProbe;
}

bool IsDrawProbed()
{
    return probe != nullptr;
}

sf::FloatRect PixelBounds(const sf::RenderTarget& target, const sf::FloatRect& bounds)
{
    // Two opposite corners are mapped, then ordered, so the size stays positive even under a view
    // that flips an axis.
    const sf::Vector2i a = target.mapCoordsToPixel(sf::Vector2f(bounds.left, bounds.top));
    const sf::Vector2i b = target.mapCoordsToPixel(
        sf::Vector2f(bounds.left + bounds.width, bounds.top + bounds.height));
    return sf::FloatRect(
        static_cast<float>(std::min(a.x, b.x)), static_cast<float>(std::min(a.y, b.y)),
        static_cast<float>(std::abs(b.x - a.x)), static_cast<float>(std::abs(b.y - a.y)));
}

void DrawText(sf::RenderTarget& target, const sf::Text& text, const sf::Sprite* control)
{
    target.draw(text);
    // An empty text is still passed to the target but not reported.
    if (probe != nullptr && !text.getString().isEmpty()) {
        const auto utf8 = text.getString().toUtf8();
        probe->Text(std::string(utf8.begin(), utf8.end()),
                    PixelBounds(target, text.getGlobalBounds()), control);
    }
}

void DrawControl(sf::RenderTarget& target, const sf::Sprite& picture, const std::string& name)
{
    target.draw(picture);
    if (probe != nullptr && IsSeen(picture))
        probe->Control(name, PixelBounds(target, picture.getGlobalBounds()), picture);
}

PanelScope::PanelScope(const sf::RenderTarget& target, const sf::Sprite& ground,
                       const std::string& name)
{
    if (probe != nullptr) {
        probe->OpenPanel(name, PixelBounds(target, ground.getGlobalBounds()), &ground);
        // Remembered so that a scope made before a probe was set does not close a panel it never
        // opened.
        m_open = true;
    }
}

PanelScope::PanelScope(const sf::RenderTarget& target, const sf::FloatRect& bounds,
                       const std::string& name)
{
    if (probe != nullptr) {
        probe->OpenPanel(name, PixelBounds(target, bounds), nullptr);
        m_open = true;
    }
}

PanelScope::~PanelScope()
{
    // The probe is tested again because it may have been removed while the scope was open.
    if (m_open && probe != nullptr)
        probe->ClosePanel();
}

#pragma once

#include <memory>

namespace sf {
class Image;
class Texture;
} // namespace sf

// A texture made from a whole sheet image, or null when the image is empty (a run without art)
// or the texture cannot be made. An empty image never reaches the graphics library, so a
// headless run, which has no graphics context, makes no texture at all.
std::unique_ptr<sf::Texture> MakeSheetTexture(const sf::Image& image);

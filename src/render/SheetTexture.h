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
// The same for a renderer's tile sheet: a sheet with pixels that makes no texture writes
// "ERROR: Could not load tileset". An empty sheet (a run without art) is no failure and writes
// nothing.
std::unique_ptr<sf::Texture> LoadTilesetTexture(const sf::Image& image);

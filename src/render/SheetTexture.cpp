/*
 * Uploads a whole image as one texture, returning null both for an image without pixels and for a
 * failed upload.
 */
#include "render/SheetTexture.h"

#include "core/Log.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

std::unique_ptr<sf::Texture> MakeSheetTexture(const sf::Image& image)
{
    if (image.getSize().x == 0 || image.getSize().y == 0)
        return nullptr;
    auto texture = std::make_unique<sf::Texture>();
    if (!texture->loadFromImage(image))
        return nullptr;
    return texture;
}

std::unique_ptr<sf::Texture> LoadTilesetTexture(const sf::Image& image)
{
    auto texture = MakeSheetTexture(image);
    // Null alone is ambiguous, so the size check keeps an empty image from being logged.
    if (!texture && image.getSize().x != 0 && image.getSize().y != 0)
        Log("ERROR: Could not load tileset");
    return texture;
}

#include "objects/core/VGOSprite.h"

#include <mutex>

namespace {
// spriteMutex in the global lock order: after gomMutex, before animQueueMutex.
std::recursive_mutex spriteMutex;
} // namespace

std::string VGOSprite::GetImage() const
{
    std::lock_guard<std::recursive_mutex> lock(spriteMutex);
    return m_image;
}

void VGOSprite::SetImage(const std::string& image)
{
    std::lock_guard<std::recursive_mutex> lock(spriteMutex);
    m_image = image;
}

std::string VGOSprite::GetDefaultImage() const
{
    std::lock_guard<std::recursive_mutex> lock(spriteMutex);
    return m_defaultImage;
}

void VGOSprite::SetDefaultImage(const std::string& image)
{
    std::lock_guard<std::recursive_mutex> lock(spriteMutex);
    m_defaultImage = image;
    m_image = image;
}

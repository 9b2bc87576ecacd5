#pragma once

#include <string>

// The picture of a map object. For now its default and current image, which the object quads
// and the map's building quads show; facing, colour and animation come with the object
// presentation. Its operations run under the sprite lock (spriteMutex), since the main thread
// reads the image while the logic thread changes it.
class VGOSprite {
public:
    // A copy of the current image name.
    std::string GetImage() const;
    void SetImage(const std::string& image);
    std::string GetDefaultImage() const;
    // The default image, which also becomes the current one.
    void SetDefaultImage(const std::string& image);

private:
    std::string m_defaultImage;
    std::string m_image;
};

#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

// The sheet values that every object of one kind reads as it is set up after a load
// (VGO::Load): the same for all of them.
struct KindLoadValues {
    float volume = 0.f;
    float moveCost = 0.f;
    float moveSpeed = 0.f;
    float decayWater = 0.f;
    float decayBacteria = 0.f;
    std::string ambientSound;
    std::vector<std::string> animateFrames; // the sprite's looping frames (VGOSprite)
    int deathKind = 0;
};

// The values of each kind, read once while a loaded game is set up (GOM::InitAfterLoad): a
// loaded game has thousands of objects of a few dozen kinds. The sheets must not change while
// it lives.
class KindLoadMemo {
public:
    // The kind's values; `read` reads them from the sheet the first time.
    template <class Read>
    const KindLoadValues& Find(const tinyxml2::XMLDocument* sheet, const std::string& group,
                               const std::string& name, Read read)
    {
        const auto found = m_values.find(std::forward_as_tuple(sheet, group, name));
        if (found != m_values.end()) {
            return found->second;
        }
        return m_values.emplace(Key(sheet, group, name), read()).first->second;
    }

private:
    using Key = std::tuple<const tinyxml2::XMLDocument*, std::string, std::string>;
    std::map<Key, KindLoadValues, std::less<>> m_values;
};

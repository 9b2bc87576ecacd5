#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

// The one record of everything the player is told in a panel or a notification. A plain value:
// every holder keeps its own copy.
class EventGeneric {
public:
    // "", "Green", "Red", "Blue", "Yellow"; any other name keeps the colour.
    void SetColour(const std::string& name);
    sf::Color GetColour() const { return m_colour; }
    // Every "[tag]" of the main text becomes the value.
    void ReplaceInText(const std::string& tag, const std::string& value);
    // Which panel a click on the notification opens (3: diplomacy).
    void SetKind(int kind) { m_kind = kind; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::string m_title;
    std::string m_mainText;
    std::string m_subText1;
    std::string m_subText2;
    std::string m_objectiveDesc;
    int m_id = -1; // issued by EventsM::AddEvent; -1 until posted
    std::string m_key;
    std::string m_category;
    bool m_unique = false; // not saved: read again from the data after a load
    sf::Vector2i m_zoomCell{0, 0};
    bool m_read = false;
    sf::Color m_colour{204, 204, 204, 255};
    int m_ranSeed = 0;
    int m_rewardTier = 0;
    int m_kind = 0;
};

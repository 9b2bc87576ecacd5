#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

// The one record of everything the player is told in a panel or a notification. A plain value:
// every holder keeps its own copy. The log calls it "EventInfo".
class EventGeneric {
public:
    // The title, or the key when the title is empty.
    std::string GetDisplayTitle() const { return m_title.empty() ? m_key : m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    // 1 and 2 name the two sub texts; any other number is empty and changes nothing.
    std::string GetSubText(int n) const;
    void SetSubText(int n, const std::string& text);
    std::string GetObjectiveDesc() const { return m_objectiveDesc; }
    void SetObjectiveDesc(const std::string& text) { m_objectiveDesc = text; }
    // "", "Green", "Red", "Blue", "Yellow"; any other name keeps the colour.
    void SetColour(const std::string& name);
    sf::Color GetColour() const { return m_colour; }
    // Every "[tag]" of the main text becomes the value, in one pass: a value holding the tag is
    // not expanded again.
    void ReplaceInText(const std::string& tag, const std::string& value);
    // The same on sub text 1 or 2.
    void ReplaceInSubText(int n, const std::string& tag, const std::string& value);
    bool IsRead() const { return m_read; }
    void SetRead(bool read) { m_read = read; }
    // Which panel a click on the notification opens: 0 events, 1 requests, 2 reward choice,
    // 3 diplomacy.
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    // Logged: the seed fixes which rewards a reward-choice event offers.
    int GetRanSeed() const;
    void SetRanSeed(int seed) { m_ranSeed = seed; }
    int GetRewardTier() const { return m_rewardTier; }
    void SetRewardTier(int tier) { m_rewardTier = tier; }
    bool IdDiffers(const EventGeneric& other) const { return m_id != other.m_id; }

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

private:
    std::string* SubText(int n);
};

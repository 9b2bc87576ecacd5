#pragma once

#include <SFML/Graphics/Color.hpp>

#include <string>
#include <utility>
#include <vector>

// The settings of the player's tribe for one game: filled by the new-game screen, kept by the
// game manager and copied into the running game. A plain value record.
class TribeData {
public:
    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetStartMembers() const { return m_families; }
    void SetStartMembers(int families) { m_families = families; }
    int GetNumForeignTribes() const { return m_numForeignTribes; }
    void SetNumForeignTribes(int count) { m_numForeignTribes = count; }
    float GetAvgProsperity() const { return m_avgProsperity; }
    void SetAvgProsperity(float prosperity) { m_avgProsperity = prosperity; }
    bool GetFlag() const { return m_diseases; }
    void SetFlag(bool diseases) { m_diseases = diseases; }
    sf::Color GetColour() const { return m_colour; }
    void SetColour(const sf::Color& colour) { m_colour = colour; }
    std::string GetTattoo() const { return m_tattoo; }
    void SetTattoo(const std::string& tattoo) { m_tattoo = tattoo; }
    sf::Color GetTattooColour() const { return m_tattooColour; }
    void SetTattooColour(const sf::Color& colour) { m_tattooColour = colour; }
    sf::Color GetHairColour() const { return m_hairColour; }
    void SetHairColour(const sf::Color& colour) { m_hairColour = colour; }
    std::string GetInfluenceOverlay() const { return m_influenceOverlay; }
    void SetInfluenceOverlay(const std::string& image) { m_influenceOverlay = image; }
    std::string GetStockpileOverlay() const { return m_stockpileOverlay; }
    void SetStockpileOverlay(const std::string& image) { m_stockpileOverlay = image; }
    std::string GetWorkAreaOverlay() const { return m_workAreaOverlay; }
    void SetWorkAreaOverlay(const std::string& image) { m_workAreaOverlay = image; }

    bool HasTrait(const std::string& key) const;
    // 0 when the tribe lacks the trait.
    float GetTraitValue(const std::string& key) const;
    // A trait already present keeps its value.
    void AddTrait(const std::string& key, float value);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::string m_name;
    int m_families = 3; // starting families (the new-game screen's default)
    int m_numForeignTribes = 3;
    float m_avgProsperity = 0.0f; // of the foreign tribes
    bool m_diseases = true;       // creatures catch diseases (the new-game screen's default)
    sf::Color m_colour = sf::Color::Black;
    std::string m_tattoo;
    sf::Color m_tattooColour = sf::Color::Black;
    sf::Color m_hairColour = sf::Color::Black;
    std::string m_influenceOverlay; // border images of the map overlays
    std::string m_stockpileOverlay;
    std::string m_workAreaOverlay;
    std::vector<std::pair<std::string, float>> m_traits; // in the order chosen, one per key
};

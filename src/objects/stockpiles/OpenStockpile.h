#pragma once

#include "core/ObjInfo.h"

#include <SFML/System/Vector2.hpp>

#include <string>
#include <utility>
#include <vector>

class GOM;
class LocalMap;
class ObjectCatalogue;

// One stockpile area of the player's tribe: the cells on which it stores goods lying on the
// ground, a name, and which kinds of goods it takes. The tribe owns and numbers its stockpiles
// and sets the name directly.
class OpenStockpile {
public:
    // Appends (kind, false) for every carriable kind of the catalogue, in catalogue order. It
    // does not clear first: a second call doubles the entries.
    void InitFilter(const ObjectCatalogue& catalogue);
    // The same over the object manager's catalogue.
    void InitFilter(const GOM& gom);
    // Every entry of exactly that kind (group and entry) takes the value.
    void SetAllowed(const ObjInfo& info, bool allowed);
    // The first entry of exactly that kind; false without one.
    bool IsAllowed(const ObjInfo& info) const;
    int CountAllowed() const;
    // The objects listed on the area's cells that match the kind loosely: an empty entry name
    // counts the whole group. Goods inside containers or buildings are not counted here.
    int CountStock(const LocalMap& map, const ObjInfo& info) const;

    bool HasCell(int x, int y) const;
    // Keeps no cell twice.
    void AddCell(const sf::Vector2i& cell);
    void RemoveCell(int x, int y);

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::vector<sf::Vector2i> m_cells; // in the order added
    std::string m_name;
    std::vector<std::pair<ObjInfo, bool>> m_filter; // true: the kind is accepted
};

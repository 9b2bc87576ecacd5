#pragma once

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

class LocalMap;
class VGO;

// The altar that receives a sacrifice burnt on a cell: a building of group "Altar" on the cell,
// then on its in-map neighbours in the map's neighbour order; the last one found wins. Empty
// when there is none.
boost::shared_ptr<VGO> FindSacrificeAltar(const LocalMap& map, sf::Vector2i cell);

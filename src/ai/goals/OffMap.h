#pragma once

class Animal;

// Taking a creature off the map and back, for the walks and missions that leave by an edge: a
// creature off the map is hidden and on no cell's list, but stays registered at its position.
// Logic thread; the cell's own lock guards its list.
void TakeOffMap(Animal& creature);
// Only a hidden creature comes back, onto the cell of its position.
void BringBackOnMap(Animal& creature);

#include "world/map/LocalMap.h"

void LocalMap::Update()
{
}

void LocalMap::UpdateEffects()
{
}

void LocalMap::UpdateAmbientSound(Camera*)
{
}

void LocalMap::RefreshAllTiles()
{
    for (int x = 0; x < Width(); ++x) {
        for (int y = 0; y < Height(); ++y) {
            RefreshGroundTile(x, y);
            RefreshWaterTile(x, y);
        }
    }
}

void LocalMap::DrawGround(sf::RenderWindow&, const sf::IntRect&, Camera*)
{
}

void LocalMap::DrawWater(sf::RenderWindow&, const sf::IntRect&, Camera*)
{
}

void LocalMap::DrawCells(sf::RenderWindow&, int, int, int, int)
{
}

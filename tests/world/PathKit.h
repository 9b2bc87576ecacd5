#pragma once

// The path tests' world: a water kit (a set-up map of the fixture's "Test" type) with creatures
// and things to search for.

#include "WaterKit.h"

#include "core/HexGeometry.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/buildings/Building.h"
#include "objects/items/Consumable.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace path_test {

using water_test::CountLines;
using water_test::WaterKit;

const int kTurf = water_test::kTurf;
const int kLoam = water_test::kLoam; // edible ground
const int kCliff = 4;                // impassable

struct PathKit : WaterKit {
    std::vector<boost::shared_ptr<VGO>> objects;

    using WaterKit::Store;
    using WaterKit::WaterKit;
    ~PathKit()
    {
        // Creatures hold themselves through their path until they are removed.
        for (const auto& object : objects) {
            if (auto animal = boost::dynamic_pointer_cast<Animal>(object))
                animal->Remove();
            object->m_ownPtr.reset();
        }
    }

    template <class T> boost::shared_ptr<T> Register(int x, int y, ObjType::Type category)
    {
        auto object = boost::make_shared<T>();
        Gom().AddObject(object);
        object->m_ownPtr = object;
        object->m_category = category;
        object->m_group = "Group";
        object->m_name = "Thing";
        object->InitPtrs(Ptrs());
        object->SetObjPos(x, y);
        objects.push_back(object);
        return object;
    }

    boost::shared_ptr<Animal> Creature(int x, int y)
    {
        return Register<Mammal>(x, y, ObjType::eMammal);
    }
    boost::shared_ptr<Human> Member(int x, int y) { return Register<Human>(x, y, ObjType::eHuman); }

    // Food standing on a cell.
    boost::shared_ptr<Consumable> Food(int x, int y, int hungerRev)
    {
        auto food = Register<Consumable>(x, y, ObjType::eEdible);
        food->m_hungerRev = hungerRev;
        Map().m_cells[x][y].AddObject(food->m_id);
        return food;
    }

    // A building covering a cell, its contents registered but on no cell.
    boost::shared_ptr<Building> Store(int x, int y, ObjType::Type category)
    {
        auto building = Register<Building>(x, y, category);
        Gom().AddBuilding(building);
        Map().m_cells[x][y].SetBuilding(building->m_id);
        return building;
    }
    void StoreIn(const boost::shared_ptr<VGO>& store, const boost::shared_ptr<VGO>& item)
    {
        store->m_contents.push_back(item->m_id);
        item->m_containerID = store->m_id;
    }

    int ObjectDraws() const { return Rand().m_objRand.GetCalls(); }
    int MapDraws() const { return Rand().m_mapRand.GetCalls(); }

    // Walks the mover's path from the start: the cells stepped on, the start left out.
    static std::vector<sf::Vector2i> Walk(Animal& mover, sf::Vector2i from)
    {
        std::vector<sf::Vector2i> cells;
        for (auto it = mover.m_pathfinder.GetPath().rbegin();
             it != mover.m_pathfinder.GetPath().rend(); ++it) {
            from = Neighbour(from, *it);
            cells.push_back(from);
        }
        return cells;
    }
};

} // namespace path_test

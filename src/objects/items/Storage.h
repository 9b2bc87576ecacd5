#pragma once

#include "objects/items/Item.h"

// A container item (bags, waterskins, baskets): the item of the category Bag. It holds objects
// up to a volume, and water up to a capacity, with one flag for whether that water is clean.
// Water amounts stay within 0 and the capacity: what the water goal takes from a cell and what a
// drinker gains both follow the answers here.
class Storage : public Item {
public:
    static boost::shared_ptr<Storage> Create(const ObjInitParams& params,
                                             const std::string& material);

    // Item's, then the capacities from the current sheet; a saved amount above a capacity that
    // shrank since is cut down to it.
    void Load() override;
    // Item's; a new container holds no water, and none clean.
    void LoadItem(const ObjInitParams& params, const std::string& material) override;

    // Pours water in, up to the capacity; the whole content takes the cleanliness of what was
    // poured last. Returns the amount taken, never below 0.
    int FillAqua(int amount, bool clean);
    // Changes the amount by delta; a change that would leave 0..capacity is refused (logged,
    // nothing changes) and answers false.
    bool AddAqua(int delta);
    bool HasCleanWater(int n) const { return m_aqua >= n && m_cleanWater; }
    bool HasDirtyWater(int n) const { return m_aqua >= n && !m_cleanWater; }
    // Room left for objects, never below 0.
    float GetFreeVolume() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_maxVolume = 0.f;   // room for the volume of contained objects
    int m_aqua = 0;            // water held
    int m_maxAqua = 0;         // water capacity
    bool m_cleanWater = false; // the water held is clean
};

BOOST_CLASS_EXPORT_KEY(Storage)

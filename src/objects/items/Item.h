#pragma once

#include "objects/core/ObjectFactory.h"
#include "objects/core/VGO.h"

#include <string>

// The material of an item: its factor scales the item's value once, at creation.
class Matter {
public:
    // Sets the factor by name: Wood 0.8, Flint 1.5, Leather 1.2, none or any other 1.0 (an
    // unknown name with an alert).
    void SetMaterial(const std::string& name);

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_factor = 1.f;
    std::string m_material;
};

// A map object that creatures carry, store and use. The plain item of the categories Piece,
// Trinket and Wood, and of every category without a class of its own; the item kinds derive
// from it. On the map an item is drawn a little smaller than its cell and shifted by its seed,
// so that a pile of items does not stack into one picture.
class Item : public VGO {
public:
    static boost::shared_ptr<Item> Create(const ObjInitParams& params, const std::string& material);

    void InitPtrs(const EnginePtrs& ptrs) override;
    // VGO's, then the object joins its cell unless something holds it.
    void Load() override;
    // Leaves the world; food that rotted away gives its cell and the neighbours fertility back.
    void Remove() override;
    // VGO's frame, shifted by the seed and shrunk while the item lies on the map.
    Animate GetAnimate() const override;
    // VGO's decay; a rotting item on the map now and then leaves a puff where it lies.
    bool Decay() override;
    // VGO's tick alone: the manager visits it only when that has work.
    TickNeeds GetTickNeeds() const override { return PeriodicTickNeeds(); }
    // The set-up every item kind goes through: VGO's, then the material and its value.
    virtual void LoadItem(const ObjInitParams& params, const std::string& material);

    template <class Archive> void serialize(Archive& ar, unsigned);

    Matter m_matter;
    int m_itemInt = 0;

protected:
    // The factory steps every item kind shares; a new item grows to full size on its cell.
    template <class T>
    static boost::shared_ptr<T> CreateItem(const ObjInitParams& params, const std::string& material)
    {
        boost::shared_ptr<T> item = RegisterNewObject<T>(params);
        if (!item)
            return item;
        item->LoadItem(params, material);
        item->Load();
        item->m_sprite.AnimateAppear();
        return item;
    }
};

BOOST_CLASS_EXPORT_KEY(Item)

#pragma once

#include "creatures/AgeGiver.h"
#include "objects/core/VGO.h"

// A tree or a bush: a map object that grows with the same age module as the creatures. A sapling
// until its adult age, then gatherable, with a gather chance that grows back in spring and
// summer and falls in autumn and winter, and a daily chance to die. It takes a unit of
// fertility from its cell and gives it back when removed, unless it was extracted to the end.
// Made only by the spawner; logic thread only, the main thread draws it.
class Plant : public VGO {
public:
    // Registered, set up and loaded; a plant growing during play plays the appear animation.
    static boost::shared_ptr<Plant> Create(const ObjInitParams& params, bool appear);

    // VGO's, then the age module and the unit of fertility taken from the cell.
    void LoadVGO(const ObjInitParams& params) override;
    // VGO's, with the flora sheet; the age module gets its owner.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // VGO's, the age images and the cell.
    void Load() override;
    bool Update() override;
    // Its own work falls on eighths and sixths of the day.
    TickNeeds GetTickNeeds() const override;
    // Leaves the world and gives its unit of fertility back unless extraction used it up.
    void Remove() override;
    bool HandleMessage(const Telegram& telegram) override;
    // Scaled by age: a new sapling burns with a quarter of its kind's fuel.
    int GetFlammable() const override;
    int GetVariant() const override { return m_variant; }
    std::list<int> Gather() override;
    // Adults get their kind's gather chance added; saplings none.
    void LoadGatherBase() override;

    // A random age for the flora of a new world.
    void RandomizeAge();
    // Per game day: high for saplings and the old, on a river or coast source and in winter.
    float GetDeathChance() const;
    void SetReturnFertility(bool value) { m_returnFertility = value; }
    bool GetReturnFertility() const { return m_returnFertility; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_variant = 0; // 0 or 2, drawn when the plant is made
    bool m_returnFertility = true;
    AgeGiver m_age;
};

BOOST_CLASS_EXPORT_KEY(Plant)

#pragma once

#include "objects/core/VGO.h"

#include <atomic>

// A fire on its cell: a camp fire the tribe keeps on a meeting place, or a wild one that
// lightning starts. It warms and lights the cells around it, slows the way across its cell,
// burns what lies on its cell into fuel, leaves its burn products around it every half day and
// goes out when its fuel is spent or water reaches it. A wild fire spreads in hot, dry weather
// and may die in the rain.
class Fire : public VGO {
public:
    // The fire, registered and set up; there is no appearance animation.
    static boost::shared_ptr<Fire> Create(const ObjInitParams& params);

    // VGO's, then the starting fuel, control, timers and the cell's fire temperature.
    void LoadVGO(const ObjInitParams& params) override;
    // VGO's, with the resources sheet.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // VGO's, a light slot, its cell, the cell's cost and speed, its sheet values and its heat.
    void Load() override;
    bool Update() override;
    // Takes back exactly the light, cost, speed and heat that Load gave.
    void Remove() override;
    // VGO's; an object it burned answers (message 5) with its fuel.
    bool HandleMessage(const Telegram& telegram) override;

    // Adds (or takes back) the heat within 8 cells: 100 on its own cell, firepower - 4 per
    // step around it, where that is above 0.
    void SetCellHeat(bool on);
    // The first registered object of the cell, in the cell's order, that burns or is a
    // creature; never the fire itself nor anything already dead.
    boost::shared_ptr<VGO> GetFlammablesOnCell(int column, int row) const;

    // Written by the query panel on the main thread.
    void SetSustain(bool on) { m_sustain.store(on, std::memory_order_relaxed); }
    bool IsSustain() const { return m_sustain.load(std::memory_order_relaxed); }
    void SetAutoCook(bool on) { m_autoCook.store(on, std::memory_order_relaxed); }
    bool IsAutoCook() const { return m_autoCook.load(std::memory_order_relaxed); }
    bool CanCookMeat() const { return m_canCookMeat; }
    int GetFuel() const { return m_fuel; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::atomic<bool> m_sustain{false};
    int m_threshold = 0; // kept in saves; nothing reads it
    int m_control = 0;   // not 0: a controlled fire
    std::atomic<bool> m_autoCook{false};
    bool m_canCookMeat = false;
    bool m_isOnGround = true; // also burns creatures on its cell
    int m_fuel = 0;
    int m_firepower = 0;
    int m_burnTimer = 0; // ticks until the next burn products

private:
    // One temperature tick's work; false when the fire died or stopped for the rain.
    bool BurnAndFuel();
    void BurnOneObject();
    void TendControlled();
    // A wild fire spreads; in the rain it may die and uses no fuel. False ends the tick.
    bool SpreadWild();
    void LeaveBurnProducts();
    // Water on its cell puts it out; true when it did.
    bool QuenchByWater();
    int HalfDay() const;
};

BOOST_CLASS_EXPORT_KEY(Fire)

#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/System/Vector2.hpp>

#include <mutex>
#include <vector>

// The running game's shader set. For now its eight light slots, which fires fill and free on the
// logic thread and the frame's uniforms read on the main thread; the shaders themselves come with
// the renderer.
class ShaderM {
public:
    static constexpr int kLightCount = 8;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Frees all eight slots: (-99, -99) each.
    void Load();

    // The first free slot (negative column) takes the cell; nothing when all are taken.
    void AddLight(int column, int row);
    // Frees every slot holding the cell.
    void RemoveLight(int column, int row);
    // A copy of the slots, taken under the slot lock (what the frame's uniforms read).
    std::vector<sf::Vector2i> GetLightSlots() const;

private:
    std::vector<sf::Vector2i> m_lights;
    int m_lightCount = 0;
    EnginePtrs m_enginePtrs;
    mutable std::mutex m_lightMutex; // the light-slot lock, a leaf
};

#pragma once

#include "render/Animate.h"

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

// The scripted movements a sprite plays on its object, as the frame records it pushes into the
// object's animation queue, frame i at index i. Every record carries the object's pixel position
// `own`.

// A lunge away from and back towards the other party: 15 frames.
std::vector<Animate> AttackFrames(sf::Vector2f own, sf::Vector2f other);
// A hop knocked back from the other party (its horizontal side only): 40 frames.
std::vector<Animate> HitFrames(sf::Vector2f own, sf::Vector2f other);
std::vector<Animate> ShiverFrames(sf::Vector2f own);
// A small figure of eight, 4 ticks a step.
std::vector<Animate> SwirlFrames(sf::Vector2f own);
// The quad grows from nothing to full size.
std::vector<Animate> AppearFrames(sf::Vector2f own);
// Death kind 1: wobble, fall over, lie still for 61 ticks, shrink away. 81 frames.
std::vector<Animate> FallOverFrames(sf::Vector2f own);
// Death kind 2: wobble, then sink into the ground over half the texture's width.
std::vector<Animate> SinkFrames(sf::Vector2f own, int textureWidth);

// Pushes a record into an animation queue at an index (0 = front). An existing record there
// absorbs it: offsets, rotation and insets add up, the image is taken only when the slot has
// none, and position, flag and countdown stay. Past the end the record is appended. So
// animations started together add up frame by frame.
template <class Queue> void PushAnimateInto(Queue& queue, const Animate& record, std::size_t index)
{
    if (index >= queue.size()) {
        queue.push_back(record);
        return;
    }
    Animate& slot = *std::next(queue.begin(), static_cast<std::ptrdiff_t>(index));
    slot.m_offset += record.m_offset;
    slot.m_rotation += record.m_rotation;
    slot.m_inset += record.m_inset;
    if (slot.m_image.empty())
        slot.m_image = record.m_image;
}

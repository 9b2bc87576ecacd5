/*
 * Works out scripted sprite movements as lists of frame records, each made of the object's pixel
 * position plus an offset, a rotation or an inset. The functions keep no state between calls. They
 * build their records through Frame, the lunge and the hit take their direction from AwayFrom, and
 * the two deaths open with the same Wobble. Only the swirl and the body lying still set a
 * countdown of their own.
 */
#include "objects/core/SpriteFrames.h"

#include <algorithm>
#include <cmath>

namespace {

Animate Frame(sf::Vector2f own, sf::Vector2f offset = {}, float rotation = 0.f, float inset = 0.f)
{
    return Animate(own, offset, rotation, sf::Vector2f(inset, inset));
}

// From the other party towards this object; a distance of 0 counts as 0.001 so that the lunge
// stays in place instead of dividing by zero.
sf::Vector2f AwayFrom(sf::Vector2f own, sf::Vector2f other)
{
    const sf::Vector2f d = own - other;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length == 0.f)
        length = 0.001f;
    return d / length;
}

// The first 24 frames of either death: a wobble between -8 and 2 degrees.
float Wobble(int i)
{
    // The inner cast cuts towards zero: frame 0 gives -3, frame 6 gives 2 from 2.98, frame 19
    // gives -8 from -8.996.
    return static_cast<float>(static_cast<int>(6.f * std::sin(0.25f * i) - 3.f));
}

} // namespace

std::vector<Animate> AttackFrames(sf::Vector2f own, sf::Vector2f other)
{
    const sf::Vector2f u = AwayFrom(own, other);
    std::vector<Animate> frames;
    for (int i = 0; i < 10; ++i)
        frames.push_back(Frame(own, u * (i * 0.5f)));
    // The way out ended at 4.5 pixels; the way back starts at the peak of 5 and stops at 1.
    for (int k = 5; k >= 1; --k)
        frames.push_back(Frame(own, u * static_cast<float>(k)));
    return frames;
}

std::vector<Animate> HitFrames(sf::Vector2f own, sf::Vector2f other)
{
    const float ux = AwayFrom(own, other).x;
    std::vector<Animate> frames;
    // Two arcs, highest at frames 5 and 15 with 10 pixels each; negative y is up.
    for (int i = 0; i < 20; ++i)
        frames.push_back(
            Frame(own, sf::Vector2f(i * 0.5f * ux, -10.f * std::abs(std::sin(i * 3.142f / 10.f)))));
    for (int k = 20; k >= 1; --k)
        frames.push_back(Frame(own, sf::Vector2f(k * 0.5f * ux, 0.f)));
    return frames;
}

std::vector<Animate> ShiverFrames(sf::Vector2f own)
{
    std::vector<Animate> frames;
    // Quarter turns: the offset runs 0, 1, 0, -1 pixels and repeats.
    for (int i = 0; i < 40; ++i)
        frames.push_back(Frame(own, sf::Vector2f(std::sin(i * 3.142f * 0.5f), 0.f)));
    return frames;
}

std::vector<Animate> SwirlFrames(sf::Vector2f own)
{
    std::vector<Animate> frames;
    for (int i = 0; i < 40; ++i) {
        const float t = i * 3.142f / 20.f;
        const float s = std::sin(t);
        const float c = std::cos(t);
        const float denominator = 1.f + s * s;
        // The -5 makes step 0 start at offset 0; step 20 lies 10 pixels to the left.
        Animate frame =
            Frame(own, sf::Vector2f(5.f * c / denominator - 5.f, 5.f * s * c / denominator));
        frame.m_countdown = 3;
        frames.push_back(frame);
    }
    return frames;
}

std::vector<Animate> AppearFrames(sf::Vector2f own)
{
    std::vector<Animate> frames;
    for (int i = 0; i < 40; ++i)
        frames.push_back(Frame(own, {}, 0.f, static_cast<float>(40 - i)));
    return frames;
}

std::vector<Animate> FallOverFrames(sf::Vector2f own)
{
    std::vector<Animate> frames;
    for (int i = 0; i < 40; ++i) {
        // The fall starts at 0 degrees in frame 24, gains 8 a frame and is held at 90 from frame
        // 36.
        const float rotation = i <= 23 ? Wobble(i) : std::min(8.f * i - 192.f, 90.f);
        frames.push_back(Frame(own, {}, rotation));
    }
    Animate lying = Frame(own, {}, 90.f);
    lying.m_countdown = 60;
    frames.push_back(lying);
    for (int j = 0; j < 40; ++j)
        frames.push_back(Frame(own, {}, 90.f, static_cast<float>(j)));
    return frames;
}

std::vector<Animate> SinkFrames(sf::Vector2f own, int textureWidth)
{
    const int half = textureWidth / 2;
    float rotation = 0.f;
    int inset = 0;
    std::vector<Animate> frames;
    for (int i = 0; i < textureWidth; ++i) {
        // With a width of 64 the inset grows from 1 in frame 25 to 31 in frame 55, then stays; the
        // rotation keeps frame 23's value.
        if (i <= 23)
            rotation = Wobble(i);
        else if (i > 24 && i - 24 < half)
            inset = i - 24;
        frames.push_back(Frame(own, {}, rotation, static_cast<float>(inset)));
    }
    return frames;
}

#pragma once

#include <boost/random/mersenne_twister.hpp>

#include <cstdint>
#include <string>

// One seeded random stream: a Mersenne twister, its seed and a count of the draws made from it.
// A world is rebuilt from its seed and a loaded game resumes every stream, so the number, the
// order and the unit of every draw are part of each caller's contract. A unit has no lock and
// is used by one thread only.
class RandUnit {
public:
    static constexpr int kMaxDraw = 120000;

    RandUnit(); // seeded from the current time

    // Uniform 1..120000. Counts one draw, however many engine outputs it takes.
    int Next();
    // Next() / 120000, in (0, 1].
    float NextUnit();
    // One draw d; true when p > d / 120000. Never true for p <= 0, always for p > 1.
    bool Chance(float p);
    // A normal variate; counts one draw.
    float Normal(float mean, float sigma);
    // Reseeds the engine; the draw count is kept.
    void Seed(int seed);
    // Puts the engine where its outputs since the seeding take it; a loaded unit's load did.
    void Restore();
    int GetCalls() const { return m_calls; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // Passes engine outputs through and counts them, so that Restore can land on the exact
    // position: a normal variate or a redrawn Next takes more than one output per draw.
    class CountingEngine {
    public:
        using result_type = boost::random::mt19937::result_type;
        CountingEngine(boost::random::mt19937& engine, std::uint64_t& outputs)
            : m_engine(engine), m_outputs(outputs)
        {
        }
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return 0xFFFFFFFFu; }
        result_type operator()()
        {
            ++m_outputs;
            return m_engine();
        }

    private:
        boost::random::mt19937& m_engine;
        std::uint64_t& m_outputs;
    };

    void CountDraw();
    // The engine set from the seed and taken on by the outputs counted.
    void Replay();
    // A loaded unit's engine put in place: the saved one, else the replay.
    void FixUpAfterLoad(int format, const std::string& engine);

    std::int32_t m_seed;
    std::int32_t m_calls = 0;    // draws since creation or load; survives Seed; wraps
    std::uint64_t m_outputs = 0; // engine outputs since the last seeding
    boost::random::mt19937 m_engine;
    // The load put the engine where the save left it, from the saved engine (a replay of
    // millions of outputs was a good part of a load) or, without one, by the replay.
    bool m_placedByLoad = false;
};

// The running game's streams, one per area of the program, plus a plain engine for normal
// variates that are a function of a seed alone. Drawing from another area's unit changes the
// sequences of a seeded world.
class RandGen {
public:
    RandGen();

    // The same seed for all six units: they then give the same sequence, each advanced only by
    // its own users.
    void Seed(int seed);
    void Restore();
    void LogCalls() const;
    // Depends only on its three arguments; no unit changes.
    float SeededNormal(int seed, float mean, float sigma);

    template <class Archive> void serialize(Archive& ar, unsigned);

    RandUnit m_baseRand;
    RandUnit m_drawRand;
    RandUnit m_mapRand;
    RandUnit m_waterRand;
    RandUnit m_objRand;
    RandUnit m_extraRand;

private:
    boost::random::mt19937 m_seededEngine; // default seed 5489
};

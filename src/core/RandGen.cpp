#include "core/RandGen.h"

#include "core/Archive.h"
#include "core/Log.h"

#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include <cstddef>
#include <ctime>
#include <locale>
#include <sstream>
#include <string>

namespace {

// Boost's distributions, not the standard library's: std::normal_distribution keeps a cached
// second variate between calls, which no save could restore. Boost's normal distribution is
// stateless, and its uniform int is the exact rule of the saved streams (output / 35791 + 1,
// redrawn above 120000).
template <class Engine> int UniformDraw(Engine& engine)
{
    return boost::random::uniform_int_distribution<int>(1, RandUnit::kMaxDraw)(engine);
}

template <class Engine> double StandardNormal(Engine& engine)
{
    return boost::random::normal_distribution<double>(0.0, 1.0)(engine);
}

} // namespace

RandUnit::RandUnit()
    : m_seed(static_cast<std::int32_t>(std::time(nullptr))),
      m_engine(static_cast<std::uint32_t>(m_seed))
{
}

void RandUnit::CountDraw()
{
    // Unsigned arithmetic: a long game wraps the count instead of overflowing it.
    m_calls = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_calls) + 1u);
}

int RandUnit::Next()
{
    CountDraw();
    CountingEngine engine(m_engine, m_outputs);
    return UniformDraw(engine);
}

float RandUnit::NextUnit()
{
    return static_cast<float>(Next() / static_cast<double>(kMaxDraw));
}

bool RandUnit::Chance(float p)
{
    // In double: dividing in float would round d / 120000 and flip borderline draws.
    return static_cast<double>(p) > Next() / static_cast<double>(kMaxDraw);
}

float RandUnit::Normal(float mean, float sigma)
{
    CountDraw();
    CountingEngine engine(m_engine, m_outputs);
    // A negative sigma mirrors the variate, which has the same distribution.
    return static_cast<float>(StandardNormal(engine) * sigma + mean);
}

void RandUnit::Seed(int seed)
{
    m_seed = seed;
    m_engine.seed(static_cast<std::uint32_t>(seed));
    m_outputs = 0;
}

namespace {

// The engine's own text of its state, in the classic locale.
std::string EngineText(const boost::random::mt19937& engine)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << engine;
    return text.str();
}

// False, the engine unchanged, when the text holds no state of one: the state's count of words,
// not all of them zero (a state a twister never leaves).
bool ReadEngine(const std::string& text, boost::random::mt19937& engine)
{
    std::istringstream words(text);
    words.imbue(std::locale::classic());
    std::size_t count = 0;
    bool anyBit = false;
    for (std::uint32_t word = 0; words >> word; ++count) {
        anyBit = anyBit || word != 0;
    }
    if (count != boost::random::mt19937::state_size || !words.eof() || !anyBit) {
        return false;
    }
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> engine;
    return true;
}

} // namespace

void RandUnit::Restore()
{
    if (!m_placedByLoad) {
        Replay();
    }
}

void RandUnit::Replay()
{
    const std::uint64_t outputs = m_outputs;
    Seed(m_seed);
    m_engine.discard(outputs); // jumps ahead for large counts, so a damaged count is cheap too
    m_outputs = outputs;
}

template <class Archive> void RandUnit::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 2, this);
    ar& m_seed& m_calls;
    if (format >= 1) {
        // 64 bits as the archive conventions save them; no engine runs to 2^63 outputs.
        long long outputs = static_cast<long long>(m_outputs);
        ar& outputs;
        m_outputs = static_cast<std::uint64_t>(outputs);
    }
    std::string engine = Archive::is_loading::value ? std::string() : EngineText(m_engine);
    if (format >= 2) {
        ar& engine;
    }
    if (Archive::is_loading::value) {
        FixUpAfterLoad(format, engine);
    }
}

void RandUnit::FixUpAfterLoad(int format, const std::string& engine)
{
    // Format 0 kept no output count: one output per draw, exact only when every draw since
    // seeding was a plain one that needed no redraw.
    if (format < 1) {
        m_outputs = static_cast<std::uint32_t>(m_calls);
    }
    // Formats 0 and 1 kept no engine, nor does a damaged save: it is replayed from the seed.
    // The engine is in place from here on, so a loaded unit saves what it read.
    if (!ReadEngine(engine, m_engine)) {
        Replay();
    }
    m_placedByLoad = true;
}

RandGen::RandGen() = default;

void RandGen::Seed(int seed)
{
    for (RandUnit* unit :
         {&m_baseRand, &m_drawRand, &m_mapRand, &m_waterRand, &m_objRand, &m_extraRand}) {
        unit->Seed(seed);
    }
}

void RandGen::Restore()
{
    for (RandUnit* unit :
         {&m_baseRand, &m_drawRand, &m_mapRand, &m_waterRand, &m_objRand, &m_extraRand}) {
        unit->Restore();
    }
}

void RandGen::LogCalls() const
{
    Log("Calls since mapseed", m_mapRand.GetCalls());
    Log("Calls since objseed", m_objRand.GetCalls());
    Log("Calls since drawseed", m_drawRand.GetCalls());
    Log("Calls since waterseed", m_waterRand.GetCalls());
    Log("Calls since extraseed", m_extraRand.GetCalls());
}

float RandGen::SeededNormal(int seed, float mean, float sigma)
{
    m_seededEngine.seed(static_cast<std::uint32_t>(seed));
    return static_cast<float>(StandardNormal(m_seededEngine) * sigma + mean);
}

template <class Archive> void RandGen::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_baseRand;
    ar& m_waterRand;
    ar& m_drawRand;
    ar& m_objRand;
    ar& m_mapRand;
    ar& m_extraRand;
}

template void RandUnit::serialize(boost::archive::text_oarchive&, unsigned);
template void RandUnit::serialize(SaveIn&, unsigned);
template void RandGen::serialize(boost::archive::text_oarchive&, unsigned);
template void RandGen::serialize(SaveIn&, unsigned);

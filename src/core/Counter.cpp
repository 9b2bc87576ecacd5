/*
 * Runs the world's calendar and a set of named stopwatches. Tick moves the calendar on by one
 * step, and the phase, darkness and periodic tests work from the tick it leaves behind, so they
 * follow game time rather than real time. The stopwatches measure time from an injected source and
 * share one map under a mutex. Init sets up a new game, while serialize restores a saved one,
 * rebuilds the derived periods and refuses a calendar it cannot trust.
 */
#include "core/Counter.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/XMLReaders.h"

#include <SFML/System/Clock.hpp>

#include <limits>
#include <stdexcept>

namespace {

constexpr int kTicksPerDay = 7200;
constexpr int kTicksPerYear = 86400;   // twelve days
constexpr int kTicksPerSeason = 21600; // three days
constexpr int kHoursPerDay = 24;

// Time counts from the first call, not from program start. The stopwatches only subtract one
// reading from another, so the zero point does not matter.
sf::Time WallClock()
{
    static const sf::Clock start; // reading a clock changes nothing, so both threads may
    return start.getElapsedTime();
}

} // namespace

Counter::Counter() : Counter(WallClock)
{
}

Counter::Counter(TimeSource now) : m_now(std::move(now))
{
    // The day's length already has its in-class default of 7200 here, so the period table is
    // filled before a tick test can read it.
    RefreshDayFractions();
}

void Counter::SetTimeSource(TimeSource now)
{
    // The lock covers the map. The stopwatch methods call m_now before taking it, which is why the
    // source has to be in place before the threads use it.
    std::lock_guard<std::mutex> lock(m_timerMutex);
    m_now = std::move(now);
    m_timers.clear(); // start times of another source mean nothing to this one
}

void Counter::RefreshDayFractions()
{
    const int ticksPerDay = GetTicksPerDay();
    // Integer division drops the remainder: divisor 7 gives 7200 / 7 = 1028 ticks. Slot 0 is not
    // filled, and IsDayFractionTick turns divisor 0 away before the lookup.
    for (int divisor = 1; divisor <= kCachedDivisors; ++divisor)
        m_dayFractionPeriods[divisor].store(ticksPerDay / divisor, std::memory_order_relaxed);
}

void Counter::Init(const tinyxml2::XMLDocument* localMapSheet)
{
    m_ticksPerDay.store(kTicksPerDay, std::memory_order_relaxed);
    m_ticksPerYear.store(kTicksPerYear, std::memory_order_relaxed);
    m_ticksPerSeason.store(kTicksPerSeason, std::memory_order_relaxed);
    RefreshDayFractions();
    SetFrequency(m_temperatureUpdateFrequency,
                 ReadCInt("temperatureUpdateFrequency", localMapSheet),
                 "temperatureUpdateFrequency");
    SetFrequency(m_waterUpdateFrequency, ReadCInt("waterUpdateFrequency", localMapSheet),
                 "waterUpdateFrequency");
    Reset();
}

// Shared by Init and loading. A value of 0 becomes 1, which makes the matching periodic test hold
// on each tick.
void Counter::SetFrequency(Field& field, int value, const char* name)
{
    // Both frequencies are periods of the tick tests; a zero one would divide by zero, and a
    // huge one would overflow the multiples the layers take of it.
    const int kMaxFrequency = 1000000;
    if (value < 1) {
        Log(std::string("WARNING: ") + name + " below 1, using 1");
        value = 1;
    } else if (value > kMaxFrequency) {
        Log(std::string("WARNING: ") + name + " above 1000000, using 1000000");
        value = kMaxFrequency;
    }
    field.store(value, std::memory_order_relaxed);
}

void Counter::Tick()
{
    // Each field is stored once with its final value, so a reader on the other thread never
    // sees hour 24 or the year's length as a tick.
    const int ticksPerDay = GetTicksPerDay();
    int tick = GetTick() + 1;
    int hour = GetHour();
    // An hour is 7200 / 24 = 300 ticks, so tick 300 starts hour 1. At tick 7200 the hour reaches
    // 24 here and the day step below puts it back to 0.
    if (tick % (ticksPerDay / kHoursPerDay) == 0) {
        ++hour;
    }
    if (tick % ticksPerDay == 0) {
        // The day number runs on across years: with twelve days to a year, year 2 opens on day 13.
        m_day.store(GetDay() + 1, std::memory_order_relaxed);
        hour = 0;
    }
    if (tick == GetTicksPerYear()) {
        m_year.store(GetYear() + 1, std::memory_order_relaxed);
        tick = 0;
    }
    m_hour.store(hour, std::memory_order_relaxed);
    m_tick.store(tick, std::memory_order_relaxed);
}

void Counter::Advance(int ticks)
{
    // Single steps let the hour, day and year carry as they do in play. A count of 0 or less does
    // nothing.
    for (int i = 0; i < ticks; ++i) {
        Tick();
    }
}

void Counter::Reset()
{
    m_tick.store(0, std::memory_order_relaxed);
    m_day.store(1, std::memory_order_relaxed);
    m_year.store(1, std::memory_order_relaxed);
    m_hour.store(0, std::memory_order_relaxed);
}

float Counter::GetDayFraction() const
{
    const int ticksPerDay = GetTicksPerDay();
    return static_cast<float>(GetTick() % ticksPerDay) / static_cast<float>(ticksPerDay);
}

// The four phase tests split the day without gap or overlap: ticks 0 to 3600 are daytime, 3601 to
// 4500 nightfall, 4501 to 6300 darkness and 6301 to 7199 first light.
bool Counter::IsDaytime() const
{
    const float f = GetDayFraction();
    return f >= 0.0f && f <= 0.5f;
}

bool Counter::IsNightfall() const
{
    const float f = GetDayFraction();
    return f > 0.5f && f <= 0.625f;
}

bool Counter::IsDarkness() const
{
    const float f = GetDayFraction();
    return f > 0.625f && f <= 0.875f;
}

bool Counter::IsFirstLight() const
{
    const float f = GetDayFraction();
    return f > 0.875f && f <= 1.0f;
}

float Counter::GetDarkness(int depth) const
{
    const float f = GetDayFraction();
    const float d = static_cast<float>(depth);
    if (f > 0.5f && f <= 0.625f) {
        // Nightfall lasts an eighth of a day, so the factor 8 stretches it to the full depth. With
        // depth 100, fraction 0.5625 gives -0.0625 * 8 * 100 = -50.
        return (0.5f - f) * 8.0f * d;
    }
    if (f > 0.625f && f <= 0.875f) {
        return -d;
    }
    if (f > 0.875f) {
        return (f - 1.0f) * 8.0f * d;
    }
    return 0.0f;
}

bool Counter::IsEvery(int period, int offset) const
{
    if (period < 1) {
        return false;
    }
    // The tick restarts at 0 each year, so a period that does not divide 86400 has a short last
    // gap: period 1000 holds at 86000 and again 400 ticks later. Different offsets spread work of
    // the same period over different ticks.
    return (GetTick() + offset) % period == 0;
}

bool Counter::IsDayFractionTick(int divisor, int offset) const
{
    if (divisor == 0) {
        return false;
    }
    if (divisor > 0 && divisor <= kCachedDivisors) {
        return IsEvery(m_dayFractionPeriods[divisor].load(std::memory_order_relaxed), offset);
    }
    // Divisors above 1024 are divided here. Those above 7200 give period 0 and negative ones a
    // period below 1, both of which IsEvery answers with false.
    return IsEvery(GetTicksPerDay() / divisor, offset);
}

bool Counter::IsDayFractionTick(int divisor) const
{
    return IsDayFractionTick(divisor, 0);
}

bool Counter::IsTwelfthOfYear(int offset) const
{
    // 86400 / 12 = 7200, so this holds once a day.
    return IsEvery(GetTicksPerYear() / 12, offset);
}

bool Counter::IsTemperatureTick() const
{
    return IsEvery(GetTemperatureUpdateFrequency(), 0);
}

int Counter::FutureTick(int delay) const
{
    if (delay == 0) {
        return -1;
    }
    // Wraps into the next year: tick 86000 with a delay of 1000 gives 600. Compare such a stamp
    // for equality, since it can be smaller than the current tick.
    return (GetTick() + delay) % GetTicksPerYear();
}

sf::Time Counter::ElapsedLocked(const std::string& name, sf::Time now)
{
    auto it = m_timers.find(name);
    if (it == m_timers.end()) {
        // A new stopwatch reports zero, so the first interval test on a name starts it and returns
        // false for a period of 0 or more.
        m_timers.emplace(name, now);
        return sf::Time::Zero;
    }
    return now - it->second;
}

void Counter::AddTimer(const std::string& name)
{
    // Read before locking, so that the time source runs outside the leaf lock.
    const sf::Time now = m_now();
    std::lock_guard<std::mutex> lock(m_timerMutex);
    // emplace leaves an existing stopwatch running, whereas RestartTimer overwrites its start.
    m_timers.emplace(name, now);
}

void Counter::RestartTimer(const std::string& name)
{
    const sf::Time now = m_now();
    std::lock_guard<std::mutex> lock(m_timerMutex);
    m_timers[name] = now;
}

int Counter::ElapsedMs(const std::string& name)
{
    const sf::Time now = m_now();
    std::lock_guard<std::mutex> lock(m_timerMutex);
    return ElapsedLocked(name, now).asMilliseconds();
}

int Counter::ElapsedUs(const std::string& name)
{
    const sf::Time now = m_now();
    std::lock_guard<std::mutex> lock(m_timerMutex);
    // Going through the unsigned type keeps the low 32 bits, so the result turns negative after
    // 2147483647 microseconds.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(ElapsedLocked(name, now).asMicroseconds()));
}

bool Counter::IntervalPassedSec(int seconds, const std::string& name)
{
    const sf::Time now = m_now();
    std::lock_guard<std::mutex> lock(m_timerMutex);
    if (ElapsedLocked(name, now).asSeconds() > static_cast<float>(seconds)) {
        // Restarts from now, not from the end of the period, so lateness is not carried into the
        // next interval.
        m_timers[name] = now;
        return true;
    }
    return false;
}

bool Counter::IntervalPassedMs(int milliseconds, const std::string& name)
{
    const sf::Time now = m_now();
    std::lock_guard<std::mutex> lock(m_timerMutex);
    // Compares whole milliseconds: 100.9 ms counts as 100 and does not pass a period of 100.
    if (ElapsedLocked(name, now).asMilliseconds() > milliseconds) {
        m_timers[name] = now;
        return true;
    }
    return false;
}

void Counter::CheckLoaded() const
{
    // Refused rather than mended: any guess at a calendar would move every periodic event.
    // The calendar's lengths are constants every save of this game holds; any other lengths
    // would size the day's work and the histories past anything the game plans for.
    const int ticksPerYear = GetTicksPerYear();
    // Only the first fault is reported. A tick of 86400 or more must be refused because Tick wraps
    // on equality and would count past the year's end.
    const char* fault = nullptr;
    if (GetTicksPerDay() != kTicksPerDay) {
        fault = "ticks per day not 7200";
    } else if (GetTicksPerSeason() != kTicksPerSeason) {
        fault = "ticks per season not 21600";
    } else if (ticksPerYear != kTicksPerYear) {
        fault = "ticks per year not 86400";
    } else if (GetTick() < 0 || GetTick() >= ticksPerYear) {
        fault = "tick outside the year";
    } else if (GetHour() < 0 || GetHour() >= kHoursPerDay) {
        fault = "hour outside the day";
    } else if (GetDay() < 1 || GetDay() == std::numeric_limits<int>::max()) {
        fault = "day outside 1 to the largest int"; // the next day must not overflow
    } else if (GetYear() < 1 || GetYear() == std::numeric_limits<int>::max()) {
        fault = "year outside 1 to the largest int";
    }
    if (fault != nullptr) {
        Log("ERROR: Damaged clock in save", std::string(fault));
        throw std::runtime_error(std::string("damaged clock: ") + fault);
    }
}

template <class Archive> void Counter::Transfer(Archive& ar, Field& field)
{
    // The archive works on a plain int, so the atomic is copied out, and written back only when
    // loading.
    std::int32_t value = field.load(std::memory_order_relaxed);
    ar& value;
    if (Archive::is_loading::value) {
        field.store(value, std::memory_order_relaxed);
    }
}

template <class Archive> void Counter::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // This order is the save layout for both directions; moving a line would put old saves' values
    // into the wrong fields. The stopwatches and the period table are not saved.
    Transfer(ar, m_tick);
    Transfer(ar, m_ticksPerYear);
    Transfer(ar, m_ticksPerSeason);
    Transfer(ar, m_day);
    Transfer(ar, m_year);
    Transfer(ar, m_hour);
    Transfer(ar, m_ticksPerDay);
    Transfer(ar, m_waterUpdateFrequency);
    Transfer(ar, m_temperatureUpdateFrequency);

    if (Archive::is_loading::value) {
        // A damaged save must never divide by zero later: frequencies below 1 are mended,
        // a broken calendar refuses the load.
        RefreshDayFractions();
        SetFrequency(m_waterUpdateFrequency, GetWaterUpdateFrequency(), "waterUpdateFrequency");
        SetFrequency(m_temperatureUpdateFrequency, GetTemperatureUpdateFrequency(),
                     "temperatureUpdateFrequency");
        CheckLoaded();
    }
}

// The template bodies live in this source file, so each archive type used elsewhere needs its
// instantiation here.
template void Counter::serialize(boost::archive::text_oarchive&, unsigned);
template void Counter::serialize(SaveIn&, unsigned);

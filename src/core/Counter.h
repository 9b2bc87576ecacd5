#pragma once

#include <SFML/System/Time.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

// The world's calendar and a table of named wall-clock stopwatches.
//
// The calendar is written by the logic thread's tick and read by both threads without a lock:
// each field is a relaxed atomic, so a reader may see a tick half applied but never a torn
// value. The stopwatches are shared by both threads and sit behind the timer lock, a leaf of
// the global lock order: nothing else is locked, and nothing is logged, while it is held.
class Counter {
public:
    // Wall-clock time since some fixed start; tests inject their own to run without sleeping.
    using TimeSource = std::function<sf::Time()>;

    Counter();
    explicit Counter(TimeSource now);
    // The stopwatches read `now` from here on, each starting again at its next use. Before the
    // threads read the clock: when a world makes it or takes a loaded one.
    void SetTimeSource(TimeSource now);
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    // New game: the calendar constants, the two update frequencies from the map-data document,
    // then tick 0 of day 1 of year 1.
    void Init(const tinyxml2::XMLDocument* localMapSheet);
    void Tick();
    void Advance(int ticks);
    // Back to tick 0 of day 1 of year 1; constants, frequencies and stopwatches stay.
    void Reset();

    int GetTick() const { return m_tick.load(std::memory_order_relaxed); }
    int GetHour() const { return m_hour.load(std::memory_order_relaxed); }
    int GetDay() const { return m_day.load(std::memory_order_relaxed); }
    int GetYear() const { return m_year.load(std::memory_order_relaxed); }
    int GetTicksPerDay() const { return m_ticksPerDay.load(std::memory_order_relaxed); }
    int GetTicksPerYear() const { return m_ticksPerYear.load(std::memory_order_relaxed); }
    int GetTicksPerSeason() const { return m_ticksPerSeason.load(std::memory_order_relaxed); }
    int GetWaterUpdateFrequency() const
    {
        return m_waterUpdateFrequency.load(std::memory_order_relaxed);
    }
    int GetTemperatureUpdateFrequency() const
    {
        return m_temperatureUpdateFrequency.load(std::memory_order_relaxed);
    }
    int GetTicksPerHour() const { return GetTicksPerDay() / 24; }

    float GetDayFraction() const;
    bool IsDaytime() const;
    bool IsNightfall() const;
    bool IsDarkness() const;
    bool IsFirstLight() const;
    // 0 by day, down to -depth through nightfall, -depth in darkness, back up over first light.
    float GetDarkness(int depth) const;

    // Periodic tests. A period that works out below 1 never holds.
    bool IsEvery(int period, int offset) const;
    bool IsDayFractionTick(int divisor, int offset) const;
    bool IsDayFractionTick(int divisor) const;
    bool IsTwelfthOfYear(int offset) const;
    bool IsTemperatureTick() const;
    // The stamp `delay` ticks from now within the year; -1 (at once) for a delay of 0.
    int FutureTick(int delay) const;

    // Stopwatches: a name seen for the first time creates one, running from that moment.
    void AddTimer(const std::string& name);
    void RestartTimer(const std::string& name);
    int ElapsedMs(const std::string& name);
    int ElapsedUs(const std::string& name); // 32 bits: wraps after about 35 minutes
    // True, and the stopwatch restarts, once strictly more than the period has passed.
    bool IntervalPassedSec(int seconds, const std::string& name);
    bool IntervalPassedMs(int milliseconds, const std::string& name);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    using Field = std::atomic<std::int32_t>;

    // Elapsed time of the named stopwatch, created when new; the caller holds m_timerMutex.
    sf::Time ElapsedLocked(const std::string& name, sf::Time now);
    void SetFrequency(Field& field, int value, const char* name);
    void CheckLoaded() const;
    // The periods of the day fractions, from the day's length; IsDayFractionTick runs for every
    // object several times a tick, so it reads them rather than dividing.
    void RefreshDayFractions();

    template <class Archive> static void Transfer(Archive& ar, Field& field);

    // Defined before Init runs so that a clock is never read uninitialised.
    Field m_ticksPerDay{7200};
    Field m_hour{0};
    Field m_tick{0};
    Field m_waterUpdateFrequency{1};
    Field m_temperatureUpdateFrequency{1};
    std::map<std::string, sf::Time> m_timers; // start time of each stopwatch
    Field m_ticksPerYear{86400};
    Field m_ticksPerSeason{21600};
    Field m_day{1};
    Field m_year{1};

    // Ticks per day / divisor for the divisors up to kCachedDivisors.
    static constexpr int kCachedDivisors = 1024;
    std::array<Field, kCachedDivisors + 1> m_dayFractionPeriods;

    TimeSource m_now;
    std::mutex m_timerMutex; // the timer lock (leaf)
};

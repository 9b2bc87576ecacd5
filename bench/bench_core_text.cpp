// Figures for the log writer and the number conversions, which every subsystem calls from both
// threads. Later text hot paths add their benchmarks here.
#include "core/Conversions.h"
#include "core/Log.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

namespace {

// Logs into a temporary folder, never into the caller's working directory.
class TempLogDir {
public:
    TempLogDir()
        : m_previous(boost::filesystem::current_path()),
          m_dir(boost::filesystem::temp_directory_path() /
                boost::filesystem::unique_path("doz-bench-%%%%-%%%%"))
    {
        boost::filesystem::create_directories(m_dir);
        boost::filesystem::current_path(m_dir);
    }
    ~TempLogDir()
    {
        boost::system::error_code ec;
        boost::filesystem::current_path(m_previous, ec);
        boost::filesystem::remove_all(m_dir, ec);
    }

private:
    boost::filesystem::path m_previous;
    boost::filesystem::path m_dir;
};

void BM_LogEntry(benchmark::State& state)
{
    TempLogDir dir;
    for (auto _ : state)
        Log("ALERT: No task with ID", 17);
}
BENCHMARK(BM_LogEntry);

void BM_IntToString(benchmark::State& state)
{
    int value = -2147483647;
    for (auto _ : state)
        benchmark::DoNotOptimize(IntToString(value += 7919));
}
BENCHMARK(BM_IntToString);

void BM_FloatToString(benchmark::State& state)
{
    float value = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToString(value, 2));
        value += 1.37f;
    }
}
BENCHMARK(BM_FloatToString);

void BM_StringToInt(benchmark::State& state)
{
    const std::string text = "-1234567";
    for (auto _ : state)
        benchmark::DoNotOptimize(StringToInt(text, "bench"));
}
BENCHMARK(BM_StringToInt);

void BM_StringToFloat(benchmark::State& state)
{
    const std::string text = "1234.5678";
    for (auto _ : state)
        benchmark::DoNotOptimize(StringToFloat(text));
}
BENCHMARK(BM_StringToFloat);

} // namespace

#pragma once

// The benchmarks' folders: the staged runtime folder of the build tree, and a working folder of
// a run's own holding a link to the staged data, so that the data loads and the log lines land
// there.

#include <boost/filesystem.hpp>

namespace bench {

// The staged runtime folder beside the benchmark's own folder in the build tree.
inline boost::filesystem::path RuntimeDir()
{
    return boost::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
}

// A fresh working folder with the staged data, current for the life of the object.
class BenchFolder {
public:
    BenchFolder() : m_previous(boost::filesystem::current_path())
    {
        namespace fs = boost::filesystem;
        m_path = fs::temp_directory_path() / fs::unique_path("doz-bench-%%%%-%%%%");
        fs::create_directories(m_path);
        fs::create_directory_symlink(RuntimeDir() / "data", m_path / "data");
        fs::current_path(m_path);
    }
    ~BenchFolder()
    {
        boost::system::error_code ignored;
        boost::filesystem::current_path(m_previous, ignored);
        boost::filesystem::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    boost::filesystem::path m_previous;
    boost::filesystem::path m_path;
};

} // namespace bench

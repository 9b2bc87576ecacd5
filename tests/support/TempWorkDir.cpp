/*
 * Gives a test its own working folder by changing the process's current directory, then fills it
 * from the runtime tree by symlink or by copy. The helpers build their paths from the stored
 * folder, so they still reach it if the current directory moves. That directory belongs to the
 * whole process, so objects whose lives overlap must end in reverse order of their making.
 */
#include "support/TempWorkDir.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace testing_support {

TempWorkDir::TempWorkDir() : m_previous(fs::current_path().string())
{
    fs::path dir = fs::temp_directory_path() / fs::unique_path("doz-test-%%%%-%%%%-%%%%");
    fs::create_directories(dir);
    m_path = dir.string();
    fs::current_path(dir);
}

TempWorkDir::~TempWorkDir()
{
    // The error_code overloads keep a failed clean-up from throwing out of the destructor.
    // remove_all deletes a symlink itself, not its target, so linked runtime folders survive.
    boost::system::error_code ec;
    fs::current_path(m_previous, ec);
    fs::remove_all(m_path, ec);
}

void TempWorkDir::LinkRuntime(const std::string& folder) const
{
    // Throws when the name is already there, so a folder can be linked once, and not after
    // CopyRuntime.
    fs::create_symlink(fs::path(DOZ_RUNTIME_DIR) / folder, fs::path(m_path) / folder);
}

void TempWorkDir::CopyRuntime(const std::string& folder) const
{
    fs::path from = fs::path(DOZ_RUNTIME_DIR) / folder;
    fs::path to = fs::path(m_path) / folder;
    for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
        fs::path target = to / fs::relative(it->path(), from);
        if (fs::is_directory(it->path()))
            fs::create_directories(target);
        else {
            fs::create_directories(target.parent_path());
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
        }
    }
}

void TempWorkDir::StageGame() const
{
    CopyRuntime("data");
    for (const char* folder : {"art", "sound", "fonts", "shaders"})
        LinkRuntime(folder);
}

std::string TempWorkDir::ReadFile(const std::string& relative) const
{
    std::ifstream in(fs::path(m_path) / relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TempWorkDir::WriteFile(const std::string& relative, const std::string& content) const
{
    fs::path p = fs::path(m_path) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + p.string());
}

} // namespace testing_support

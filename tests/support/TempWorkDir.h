#pragma once

#include <string>

namespace testing_support {

// Makes a fresh temporary folder the working directory for the life of the object, so that
// tests writing "log.txt", "saves/..." or "data/options.xml" never meet each other when ctest
// runs them in parallel. The previous working directory is restored on destruction.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::string& Path() const { return m_path; }

    // Links a folder of the staged runtime tree ("data", "art", "sound", "fonts", "shaders")
    // into the temporary folder, for tests that read game content.
    void LinkRuntime(const std::string& folder) const;
    // Copies it instead, for tests that write into it.
    void CopyRuntime(const std::string& folder) const;
    // What a running game reads: the data copied (the game writes its options there), the art,
    // sound, fonts and shaders linked.
    void StageGame() const;

    // The whole content of a file in the temporary folder ("" when missing).
    std::string ReadFile(const std::string& relative) const;
    void WriteFile(const std::string& relative, const std::string& content) const;

private:
    std::string m_previous;
    std::string m_path;
};

} // namespace testing_support

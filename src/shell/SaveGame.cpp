#include "shell/SaveGame.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "ui/UI.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

const std::vector<std::string> kSaveFiles = {"gomfile.txt",     "taskfile.txt",  "mapfile.txt",
                                             "uifile.txt",      "eventfile.txt", "counterfile.txt",
                                             "achievefile.txt", "miscfile.txt"};

namespace {

const char* const kTempSuffix = ".tmp";

std::string FilePath(const std::string& name, const std::string& file)
{
    return SaveFolder(name) + "/" + file;
}

// One archive of one or two roots, written through their pointers. The stream is checked once
// the archive has ended and the file is closed: a full disk shows only there.
template <class... Roots> void SaveArchive(const std::string& path, Roots*... roots)
{
    LockGuard lock(fileMutex);
    std::ofstream out = OpenArchiveOut(path);
    if (!out) {
        throw std::runtime_error("cannot open " + path);
    }
    {
        boost::archive::text_oarchive archive(out);
        (archive << ... << roots);
    }
    out.close();
    if (out.fail()) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Reads one root into its slot. The library hands out the new object before filling it, so a
// root whose reading fails is deleted here, never left half-read in a slot.
template <class Root>
void LoadRoot(boost::archive::text_iarchive& archive, std::unique_ptr<Root>& slot,
              const std::string& path)
{
    Root* root = nullptr;
    try {
        archive >> root;
    } catch (...) {
        delete root;
        throw;
    }
    slot.reset(root);
    if (!slot) {
        throw std::runtime_error("null root in " + path);
    }
}

template <class... Roots>
void LoadArchive(const std::string& path, std::unique_ptr<Roots>&... slots)
{
    LockGuard lock(fileMutex);
    std::ifstream in = OpenArchiveIn(path);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    try {
        boost::archive::text_iarchive archive(in);
        (LoadRoot(archive, slots, path), ...);
    } catch (const std::exception& e) {
        Log("ERROR: Damaged save: " + fs::path(path).filename().string() + ": " + e.what());
        throw;
    }
}

// Removes what a failed save wrote; errors here would hide the first one, so they are ignored.
void DiscardTemporaries(const std::string& name, bool folderCreated)
{
    std::error_code ignored;
    if (folderCreated) {
        fs::remove_all(SaveFolder(name), ignored);
        return;
    }
    for (const std::string& file : kSaveFiles) {
        fs::remove(FilePath(name, file) + kTempSuffix, ignored);
    }
}

} // namespace

bool IsSaveNameAllowed(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return name.find_first_of("/\\:") == std::string::npos;
}

bool CheckSaveName(const std::string& name)
{
    if (IsSaveNameAllowed(name)) {
        return true;
    }
    Log("ERROR: Refused save name: " + name);
    return false;
}

std::string SaveFolder(const std::string& name)
{
    return "saves/" + name;
}

std::string SaveFailedText(const std::string& name)
{
    return "Save failed: " + name;
}

std::string LoadFailedText(const std::string& name)
{
    return "Cannot load " + name + ": save missing or damaged";
}

LoadedRoots::LoadedRoots() = default;
LoadedRoots::~LoadedRoots() = default;
LoadedRoots::LoadedRoots(LoadedRoots&&) noexcept = default;
LoadedRoots& LoadedRoots::operator=(LoadedRoots&&) noexcept = default;

void WriteSaveFolder(const std::string& name, const SaveRoots& roots)
{
    if (!IsSaveNameAllowed(name)) {
        throw std::invalid_argument("refused save name " + name);
    }
    const fs::path folder = SaveFolder(name);
    const bool folderCreated = !fs::exists(folder);
    fs::create_directories(folder);

    auto temp = [&](const std::string& file) { return FilePath(name, file) + kTempSuffix; };
    try {
        SaveArchive(temp("gomfile.txt"), roots.gom);
        SaveArchive(temp("taskfile.txt"), roots.taskManager);
        roots.counter->RestartTimer("SZM");
        SaveArchive(temp("mapfile.txt"), roots.localMap);
        Log("SZM", roots.counter->ElapsedMs("SZM"));
        SaveArchive(temp("uifile.txt"), roots.ui);
        SaveArchive(temp("eventfile.txt"), roots.eventsM);
        SaveArchive(temp("counterfile.txt"), roots.counter);
        SaveArchive(temp("achievefile.txt"), roots.achieveMg);
        SaveArchive(temp("miscfile.txt"), roots.randGen, roots.pathM);
        // All eight are whole: only now do they replace the previous save.
        for (const std::string& file : kSaveFiles) {
            fs::rename(temp(file), FilePath(name, file));
        }
    } catch (...) {
        DiscardTemporaries(name, folderCreated);
        throw;
    }
    Log("TE: Finished saving game");
}

bool CheckSaveFolder(const std::string& name)
{
    if (!IsSaveNameAllowed(name)) {
        Log("ERROR: Refused save name: " + name);
        return false;
    }
    for (const std::string& file : kSaveFiles) {
        const std::string path = FilePath(name, file);
        std::error_code error;
        if (!fs::is_regular_file(path, error)) {
            Log("ERROR: Save file missing", path);
            return false;
        }
        try {
            LockGuard lock(fileMutex);
            std::ifstream in = OpenArchiveIn(path);
            boost::archive::text_iarchive header(in);
        } catch (const std::exception& e) {
            Log("ERROR: Damaged save: " + file + ": " + e.what());
            return false;
        }
    }
    return true;
}

LoadedRoots ReadSaveFolder(const std::string& name)
{
    if (!IsSaveNameAllowed(name)) {
        throw std::invalid_argument("refused save name " + name);
    }
    LoadedRoots roots;
    LoadArchive(FilePath(name, "mapfile.txt"), roots.localMap);
    LoadArchive(FilePath(name, "gomfile.txt"), roots.gom);
    LoadArchive(FilePath(name, "taskfile.txt"), roots.taskManager);
    LoadArchive(FilePath(name, "uifile.txt"), roots.ui);
    LoadArchive(FilePath(name, "eventfile.txt"), roots.eventsM);
    LoadArchive(FilePath(name, "counterfile.txt"), roots.counter);
    LoadArchive(FilePath(name, "achievefile.txt"), roots.achieveMg);
    LoadArchive(FilePath(name, "miscfile.txt"), roots.randGen, roots.pathM);
    return roots;
}

#include "shell/SaveGame.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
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

// The map first, then the others in the order they are written.
const SaveFile kReadOrder[] = {SaveFile::eMap,          SaveFile::eObjects, SaveFile::eTasks,
                               SaveFile::eHud,          SaveFile::eEvents,  SaveFile::eClock,
                               SaveFile::eAchievements, SaveFile::eMisc};

std::string FilePath(const std::string& name, const std::string& file)
{
    return SaveFolder(name) + "/" + file;
}

// One archive of the roots that the file holds, written through their pointers. The stream is
// checked once the archive has ended and the file is closed: a full disk shows only there.
void SaveArchive(const std::string& path, const SaveRoots& roots, SaveFile file)
{
    LockGuard lock(fileMutex);
    std::ofstream out = OpenArchiveOut(path);
    if (!out) {
        throw std::runtime_error("cannot open " + path);
    }
    {
        boost::archive::text_oarchive archive(out);
        roots.ForEach([&](const auto& slot) {
            if constexpr (std::decay_t<decltype(slot)>::kFile != SaveFile::eNone) {
                if (slot.kFile == file) {
                    auto* root = slot.owned.get();
                    archive << root;
                }
            }
        });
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

void LoadArchive(const std::string& path, LoadedRoots& roots, SaveFile file)
{
    LockGuard lock(fileMutex);
    std::ifstream in = OpenArchiveIn(path);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    try {
        boost::archive::text_iarchive archive(in);
        roots.ForEach([&](auto& slot) {
            if constexpr (std::decay_t<decltype(slot)>::kFile != SaveFile::eNone) {
                if (slot.kFile == file) {
                    LoadRoot(archive, slot.owned, path);
                }
            }
        });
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
        Counter* clock = roots.Get<Counter>();
        for (std::size_t file = 0; file < kSaveFiles.size(); ++file) {
            const bool map = SaveFile(file) == SaveFile::eMap;
            if (map) {
                clock->RestartTimer("SZM");
            }
            SaveArchive(temp(kSaveFiles[file]), roots, SaveFile(file));
            if (map) {
                Log("SZM", clock->ElapsedMs("SZM"));
            }
        }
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
    for (SaveFile file : kReadOrder) {
        LoadArchive(FilePath(name, kSaveFiles[std::size_t(file)]), roots, file);
    }
    return roots;
}

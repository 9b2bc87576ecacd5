#include "shell/SaveGame.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/FileWrite.h"
#include "core/GlobalLocks.h"
#include "core/Isolated.h"
#include "core/LoadRelease.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/LoopRules.h"
#include "tribes/TaskManager.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

const std::vector<std::string> kSaveFiles = {"gomfile.txt",     "taskfile.txt",  "mapfile.txt",
                                             "uifile.txt",      "eventfile.txt", "counterfile.txt",
                                             "achievefile.txt", "miscfile.txt"};
const char* const kManifestFile = "manifest.txt";

namespace {

// Written after the roots of every archive: a file cut anywhere, even inside its last number,
// lacks it.
const std::string kEndMarker = "end of save";
const char* const kManifestTitle = "Devav Of Zun save";
// A manifest is a few hundred bytes; a larger file is not one, and is never read whole.
const std::uintmax_t kManifestMaxBytes = 4096;

// What the reading of a save in its own process may take beyond the game's own memory, and how
// long: far more than any real save needs.
const std::size_t kCheckHeadroom = std::size_t(2) << 30;
const std::chrono::milliseconds kCheckTimeout(120000);

// A save's sibling folders while it is replaced. Names never contain ':', so no save is called so.
const char* const kFreshSuffix = ":new";
const char* const kAsideSuffix = ":old";

// The map first, then the others in the order they are written.
const SaveFile kReadOrder[] = {SaveFile::eMap,          SaveFile::eObjects, SaveFile::eTasks,
                               SaveFile::eHud,          SaveFile::eEvents,  SaveFile::eClock,
                               SaveFile::eAchievements, SaveFile::eMisc};

// A save that is refused: the file it names and why, logged once where the load gives up.
struct DamagedSave : std::runtime_error {
    using std::runtime_error::runtime_error;
    DamagedSave(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason)
    {
    }
};

// One archive of the roots that the file holds, written through their pointers, then the end
// marker. The stream is checked once the archive has ended and the file is closed: a full disk
// shows only there.
void SaveArchive(const fs::path& path, const SaveRoots& roots, SaveFile file)
{
    LockGuard lock(fileMutex);
    std::ofstream out = OpenArchiveOut(path.string());
    if (!out) {
        throw std::runtime_error("cannot open " + path.string());
    }
    {
        boost::archive::text_oarchive archive(out);
        roots.ForEach([&](const auto& slot) {
            if constexpr (std::decay_t<decltype(slot)>::kFile != SaveFile::eNone) {
                if (slot.kFile == file) {
                    auto* root = slot.owned.get();
                    // A world without the manager has nothing to save that would load again.
                    if (root == nullptr) {
                        throw std::runtime_error("no manager to save in " + path.string());
                    }
                    archive << root;
                }
            }
        });
        archive << kEndMarker;
    }
    out.close();
    if (out.fail()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Reads one root into its slot. The library hands out the new object before filling it, so a
// root whose reading fails is never left half-read in a slot: it goes to `failed`, which the
// caller lets go once the file lock is released, since taking a world apart takes other locks.
template <class Root>
void LoadRoot(SaveIn& archive, std::unique_ptr<Root>& slot, const std::string& file,
              std::shared_ptr<void>& failed)
{
    Root* root = nullptr;
    try {
        archive >> root;
    } catch (...) {
        failed = std::shared_ptr<Root>(root);
        throw;
    }
    slot.reset(root);
    if (!slot) {
        throw DamagedSave(file, "null root");
    }
}

void LoadArchive(const fs::path& path, LoadedRoots& roots, SaveFile file)
{
    const std::string name = path.filename().string();
    std::shared_ptr<void> failedRoot; // released after the lock below
    std::unique_lock<std::recursive_mutex> lock(fileMutex);
    // A save that makes the trial read slow or hang holds up neither the log nor other threads.
    const UnlockedWhileWaiting unlocked(lock);
    const std::unique_ptr<ArchiveIn> opened = OpenArchiveIn(path.string());
    ArchiveIn& in = *opened;
    if (!in) {
        throw DamagedSave(name, "cannot open");
    }
    try {
        SaveIn archive(in);
        roots.ForEach([&](auto& slot) {
            if constexpr (std::decay_t<decltype(slot)>::kFile != SaveFile::eNone) {
                if (slot.kFile == file) {
                    LoadRoot(archive, slot.owned, name, failedRoot);
                }
            }
        });
        std::string marker;
        try {
            archive >> marker;
        } catch (const boost::archive::archive_exception&) {
            marker.clear();
        }
        if (marker != kEndMarker) {
            throw DamagedSave(name, "end marker missing or wrong");
        }
    } catch (const DamagedSave&) {
        throw;
    } catch (const std::exception& e) {
        const std::string count = in.CountFault();
        throw DamagedSave(name, count.empty() ? e.what() : count);
    }
}

std::string NewSaveId()
{
    std::random_device device;
    const std::uint64_t id = (std::uint64_t(device()) << 32) ^ device();
    std::ostringstream text;
    text << std::hex << std::setw(16) << std::setfill('0') << id;
    return text.str();
}

struct FileSeal {
    std::uintmax_t size = 0;
    std::uint32_t crc = 0;
};

FileSeal SealOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // zlib's CRC-32 is the manifest's (the common reflected one) and runs several bytes a step:
    // a byte-table CRC was a sixth of a save.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    FileSeal seal;
    std::vector<char> buffer(std::size_t(1) << 16);
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
        const auto bytes = static_cast<uInt>(in.gcount());
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), bytes);
        seal.size += bytes;
    }
    seal.crc = static_cast<std::uint32_t>(crc);
    return seal;
}

// The manifest of a folder: what its eight files must be.
struct Manifest {
    std::string id;
    std::vector<FileSeal> seals; // in kSaveFiles order
};

// Reads the manifest; throws DamagedSave with the reason when it is missing or no manifest of
// this game's saves.
Manifest ReadManifest(const fs::path& folder)
{
    const fs::path path = folder / kManifestFile;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() != fs::file_type::regular) {
        throw DamagedSave(kManifestFile, fs::is_symlink(status) ? "symbolic link" : "missing");
    }
    if (fs::file_size(path, error) > kManifestMaxBytes || error) {
        throw DamagedSave(kManifestFile, "not a manifest");
    }
    std::ifstream in(path);
    std::string title;
    std::getline(in, title);
    std::string key, name;
    int version = -1;
    Manifest manifest;
    in >> key >> version;
    if (title != kManifestTitle || key != "version" || !in) {
        throw DamagedSave(kManifestFile, "not a manifest");
    }
    if (version != kSaveVersion) {
        throw DamagedSave(kManifestFile, "save version " + std::to_string(version) +
                                             ", this game reads " + std::to_string(kSaveVersion));
    }
    in >> key >> manifest.id;
    if (key != "id" || manifest.id.empty()) {
        throw DamagedSave(kManifestFile, "no save id");
    }
    for (const std::string& file : kSaveFiles) {
        FileSeal seal;
        in >> key >> name >> seal.size >> std::hex >> seal.crc >> std::dec;
        if (!in || key != "file" || name != file) {
            throw DamagedSave(kManifestFile, "no entry for " + file);
        }
        manifest.seals.push_back(seal);
    }
    return manifest;
}

// Why the folder is no whole save ("" when it is one): a symbolic link, a missing or foreign
// manifest, a file missing, a link, or not the size and CRC-32 the manifest gives.
std::string FolderFault(const fs::path& folder)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (fs::is_symlink(status)) {
        return folder.filename().string() + ": symbolic link";
    }
    if (!fs::is_directory(status)) {
        return folder.filename().string() + ": missing";
    }
    try {
        const Manifest manifest = ReadManifest(folder);
        for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
            const fs::path path = folder / kSaveFiles[i];
            const fs::file_status file = fs::symlink_status(path, error);
            if (file.type() != fs::file_type::regular) {
                throw DamagedSave(kSaveFiles[i],
                                  fs::is_symlink(file) ? "symbolic link" : "missing");
            }
            const FileSeal seal = SealOf(path);
            if (seal.size != manifest.seals[i].size || seal.crc != manifest.seals[i].crc) {
                throw DamagedSave(kSaveFiles[i], "size or CRC-32 not those of the manifest");
            }
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

fs::path Sibling(const std::string& name, const char* suffix)
{
    return SaveFolder(name) + suffix;
}

// The folder holding the newest whole save of the name: the first whole one of SaveCopyFolders.
// Throws DamagedSave, naming the folder's own fault, when there is none.
fs::path FindWholeSave(const std::string& name)
{
    const fs::path folder = SaveFolder(name);
    for (const std::string& copy : SaveCopyFolders(name)) {
        if (FolderFault(copy).empty()) {
            if (copy != folder) {
                Log("ALERT: Save taken from the whole copy beside it", copy);
            }
            return copy;
        }
    }
    throw DamagedSave(FolderFault(folder));
}

// Something of the player's other than a folder (a plain file, say) stands under the name: a save
// would move it aside and remove it with the old save. A link is no such thing: a save replaces
// the link, never what it points to.
bool IsFileInTheWay(const fs::path& folder)
{
    std::error_code error;
    const fs::file_type type = fs::symlink_status(folder, error).type();
    return type != fs::file_type::not_found && type != fs::file_type::none &&
           type != fs::file_type::directory && type != fs::file_type::symlink;
}

// The player's own files in the old folder go along into the new one.
void KeepOtherFiles(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(from, error))) {
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string file = entry.path().filename().string();
        if (file == kManifestFile ||
            std::find(kSaveFiles.begin(), kSaveFiles.end(), file) != kSaveFiles.end() ||
            !entry.is_regular_file() || entry.is_symlink()) {
            continue;
        }
        fs::copy_file(entry.path(), to / file);
        SyncPath(to / file);
    }
}

// Puts the whole new folder in the old one's place. At every moment a whole save is there under
// the name or beside it, and a load finds the newest (FindWholeSave).
void ReplaceFolder(const fs::path& fresh, const fs::path& folder, const fs::path& aside)
{
    std::error_code error;
    const bool hadOld = fs::symlink_status(folder, error).type() != fs::file_type::not_found;
    if (hadOld) {
        fs::remove_all(aside);
        fs::rename(folder, aside);
    }
    try {
        fs::rename(fresh, folder);
    } catch (...) {
        if (hadOld) {
            fs::rename(aside, folder, error);
        }
        throw;
    }
    SyncPath(folder.parent_path());
    fs::remove_all(aside, error); // the new save is in place: a leftover here costs nothing
}

// Reads the files in order, marking a step after each file (and every so many objects and
// cells, see MarkIsolatedItem). `mayRead` is asked before each file and stops the read
// (IsolatedStop) by saying no.
LoadedRoots ReadRoots(const fs::path& folder, const std::function<bool()>& mayRead)
{
    ReleaseOnRefusal release; // left after the roots below on a refusal, so it runs last
    LoadedRoots roots;
    for (const SaveFile file : kReadOrder) {
        if (!mayRead()) {
            throw IsolatedStop();
        }
        LoadArchive(folder / kSaveFiles[std::size_t(file)], roots, file);
        MarkIsolatedStep();
    }
    release.Accept();
    return roots;
}

// The archive library trusts the class and object ids of a save: an edited one can make it
// build an object of another class where a field expects its own, or refer a pointer to an
// object of another type, which no check in this process could see before it crashes. So the
// folder is read first in a process of its own, under a memory cap and a time limit, and this
// process follows it step by step (IsolatedFollower): it reads on past a step only once that
// one has read on past the next without a fault, so the same bytes read after the same bytes do
// here what they did there. The steps are the files and runs of objects and cells, so the two
// reads overlap but for a step. The other process ends as soon as its read is done, so the
// world it read is left to the end of the process rather than taken apart object by object. Its
// log lines come back only with a refusal, and only those after the steps read here, which
// made their own.
LoadedRoots ReadCheckedRoots(const fs::path& folder)
{
    LoadedRoots roots;
    bool whole = false;
    std::size_t stepsRead = 0;
    const IsolatedResult result = RunIsolatedBeside(
        [&] { static_cast<void>(new LoadedRoots(ReadRoots(folder, [] { return true; }))); },
        [&](const IsolatedStepsDone& checked) {
            IsolatedFollower follow(checked);
            try {
                roots = ReadRoots(folder, [&] { return follow.NextStepDone(); });
                whole = true;
            } catch (const IsolatedStop&) {
            }
            stepsRead = follow.StepsPassed();
        },
        kCheckHeadroom, kCheckTimeout);
    if (result.ok && whole) {
        return roots;
    }
    const std::size_t loggedHere = stepsRead == 0 ? 0 : result.linesBeforeStep.at(stepsRead - 1);
    for (std::size_t line = loggedHere; line < result.logLines.size(); ++line) {
        Log(result.logLines[line]);
    }
    if (result.threw) {
        throw DamagedSave(result.fault); // already "file: reason"
    }
    throw DamagedSave(folder.filename().string(), "reading it " + result.fault);
}

} // namespace

bool IsSaveNameAllowed(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    return plain && name.find_first_of("/\\:") == std::string::npos;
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

std::vector<std::string> SaveCopyFolders(const std::string& name)
{
    return {Sibling(name, kFreshSuffix), SaveFolder(name), Sibling(name, kAsideSuffix)};
}

std::string PlayerSaveNameFault(const std::string& name)
{
    if (!IsSaveNameAllowed(name)) {
        return "Name not allowed!";
    }
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (!plain) {
        return "Only plain letters allowed!";
    }
    if (name.find_first_not_of(' ') == std::string::npos) {
        return "Name is blank!";
    }
    for (int slot = 0; slot < kAutosaveSlots; ++slot) {
        if (name == AutosaveName(slot)) {
            return "Name kept for the autosave!";
        }
    }
    if (IsFileInTheWay(SaveFolder(name))) {
        return "A file has that name!";
    }
    return "";
}

std::string SaveFailedText(const std::string& name)
{
    return "Save failed: " + name;
}

std::string LoadFailedText(const std::string& name)
{
    return "Cannot load " + name + ": save missing or damaged";
}

void SealSaveFolder(const std::string& folder, const std::string& saveId)
{
    std::ostringstream text;
    text << kManifestTitle << "\nversion " << kSaveVersion << "\nid " << saveId << "\n";
    for (const std::string& file : kSaveFiles) {
        const FileSeal seal = SealOf(fs::path(folder) / file);
        text << "file " << file << " " << seal.size << " " << std::hex << std::setw(8)
             << std::setfill('0') << seal.crc << std::dec << "\n";
    }
    const fs::path path = fs::path(folder) / kManifestFile;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.close();
        if (out.fail()) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    SyncPath(path);
}

void WriteSaveFolder(const std::string& name, const SaveRoots& roots)
{
    if (!IsSaveNameAllowed(name)) {
        throw std::invalid_argument("refused save name " + name);
    }
    const fs::path folder = SaveFolder(name);
    const fs::path fresh = Sibling(name, kFreshSuffix);
    const fs::path aside = Sibling(name, kAsideSuffix);
    if (IsFileInTheWay(folder)) {
        throw std::runtime_error(folder.string() + " is a file of the player's, not a save");
    }
    fs::create_directories(folder.parent_path());
    // Left by a save that broke off: once whole it is the newest save, which a load takes, so it
    // goes into place before anything is removed; a half-written one is of no use.
    if (FolderFault(fresh).empty()) {
        ReplaceFolder(fresh, folder, aside);
    } else {
        fs::remove_all(fresh);
    }
    fs::create_directory(fresh);
    try {
        Counter* clock = roots.Get<Counter>();
        for (std::size_t file = 0; file < kSaveFiles.size(); ++file) {
            const bool map = SaveFile(file) == SaveFile::eMap;
            if (map && clock != nullptr) {
                clock->RestartTimer("SZM");
            }
            SaveArchive(fresh / kSaveFiles[file], roots, SaveFile(file));
            SyncPath(fresh / kSaveFiles[file]);
            if (map && clock != nullptr) {
                Log("SZM", clock->ElapsedMs("SZM"));
            }
        }
        KeepOtherFiles(folder, fresh);
        SealSaveFolder(fresh.string(), NewSaveId()); // last: it makes the folder whole
        SyncPath(fresh);
        ReplaceFolder(fresh, folder, aside);
    } catch (...) {
        std::error_code ignored; // a second error here would hide the first
        fs::remove_all(fresh, ignored);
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
    try {
        FindWholeSave(name);
    } catch (const DamagedSave& e) {
        Log("ERROR: Damaged save: " + std::string(e.what()));
        return false;
    }
    return true;
}

LoadedRoots ReadSaveFolder(const std::string& name)
{
    if (!IsSaveNameAllowed(name)) {
        throw std::invalid_argument("refused save name " + name);
    }
    LoadedRoots roots;
    try {
        roots = ReadCheckedRoots(FindWholeSave(name));
    } catch (const DamagedSave& e) {
        Log("ERROR: Damaged save: " + std::string(e.what()));
        throw;
    }
    // Outside the file lock, which is the innermost: the index takes the object lock.
    roots.Get<GOM>()->RebuildIndex();
    return roots;
}

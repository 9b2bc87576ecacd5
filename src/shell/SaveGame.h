#pragma once

#include <memory>
#include <string>
#include <vector>

class AchieveMg;
class Counter;
class EventsM;
class GOM;
class LocalMap;
class PathM;
class RandGen;
class TaskManager;
class UI;

// Saved games: the folder "saves/" + name holds eight text archives, one per group of world
// managers. A save writes every file beside the old one first and moves the eight into place only
// when all are written, so a failed save leaves the previous save of that name whole. A load reads
// into fresh managers, so a damaged folder never leaves a half-read world behind.

// The eight files, in the order they are written.
extern const std::vector<std::string> kSaveFiles;

// A name must name one folder directly under "saves": not empty, no slash, backslash or colon,
// not "." or "..". Refused names are logged ("ERROR: Refused save name: " + name).
bool IsSaveNameAllowed(const std::string& name);
bool CheckSaveName(const std::string& name);

std::string SaveFolder(const std::string& name); // "saves/" + name

// What the player is shown when a save or a load fails.
std::string SaveFailedText(const std::string& name);
std::string LoadFailedText(const std::string& name);

// The nine roots of a running game, not owned.
struct SaveRoots {
    GOM* gom = nullptr;
    TaskManager* taskManager = nullptr;
    LocalMap* localMap = nullptr;
    UI* ui = nullptr;
    EventsM* eventsM = nullptr;
    Counter* counter = nullptr;
    AchieveMg* achieveMg = nullptr;
    RandGen* randGen = nullptr;
    PathM* pathM = nullptr;
};

// The nine roots read from a folder, owned until the running game takes them.
struct LoadedRoots {
    LoadedRoots();
    ~LoadedRoots();
    LoadedRoots(LoadedRoots&&) noexcept;
    LoadedRoots& operator=(LoadedRoots&&) noexcept;

    std::unique_ptr<LocalMap> localMap;
    std::unique_ptr<GOM> gom;
    std::unique_ptr<TaskManager> taskManager;
    std::unique_ptr<UI> ui;
    std::unique_ptr<EventsM> eventsM;
    std::unique_ptr<Counter> counter;
    std::unique_ptr<AchieveMg> achieveMg;
    std::unique_ptr<RandGen> randGen;
    std::unique_ptr<PathM> pathM;
};

// Writes the folder (creating "saves" and the folder as needed; other files in it stay). Logs
// "SZM" with the map archive's milliseconds, timed on the game clock, then "TE: Finished saving
// game". Throws on any failure, after removing what this save wrote (and the folder when this
// save created it). Takes no lock but fileMutex, one archive at a time: the caller keeps the
// world still.
void WriteSaveFolder(const std::string& name, const SaveRoots& roots);

// True when the folder holds the eight files and each begins with an archive header; otherwise
// logs "ERROR: " with the reason. Reads only.
bool CheckSaveFolder(const std::string& name);

// Reads the eight files in the order map, objects, tasks, UI, events, clock, achievements, misc.
// Throws on a missing or damaged file or a null root; nothing read is kept then.
LoadedRoots ReadSaveFolder(const std::string& name);

#pragma once

#include "shell/World.h"

#include <string>
#include <vector>

// Saved games: the folder "saves/" + name holds eight text archives, one per group of world
// managers, each ending in an end marker after its roots, and last a manifest: the save's id, the
// save version and each file's size and CRC-32. A save writes a whole new folder beside the old
// one ("saves/<name>:new"), flushed to the disk, then moves the old one aside (":old"), the new
// one into place and removes the old: at every moment one whole save is there under the name or
// beside it, and a load takes the newest whole one. No whole copy is removed before a newer one
// is whole. A load checks the manifest before it parses
// anything and reads into fresh managers, so a damaged folder never leaves a half-read world.

// The eight files, in the order they are written; SaveFile (World.h) indexes them.
extern const std::vector<std::string> kSaveFiles;
// Written last into the folder; it makes the save whole.
extern const char* const kManifestFile;
// The version of the whole save the manifest gives; a save of another version is refused.
constexpr int kSaveVersion = 1;

// A name must name one folder directly under "saves": not empty, no slash, backslash or colon, no
// control character (NUL included), not "." or "..". Refused names are logged
// ("ERROR: Refused save name: " + name).
bool IsSaveNameAllowed(const std::string& name);
bool CheckSaveName(const std::string& name);

std::string SaveFolder(const std::string& name); // "saves/" + name

// The folders that may hold the save of the name, newest first, as a load tries them: the copy a
// save broke off after it was whole ("saves/<name>:new"), the folder itself, and the old one a
// save moved aside (":old").
std::vector<std::string> SaveCopyFolders(const std::string& name);

// Why the player may not save under a name of the save screen, as the screen says it; "" when
// they may. Beyond IsSaveNameAllowed: not blank; printable ASCII alone, as the name box types
// (a folder named otherwise outside the game, in UTF-8 say, loads but is not saved over); not an
// autosave's name, which the autosave would write over; and no plain file of that name in
// "saves", which a save would remove.
std::string PlayerSaveNameFault(const std::string& name);

// What the player is shown when a save or a load fails.
std::string SaveFailedText(const std::string& name);
std::string LoadFailedText(const std::string& name);

// A world's saved managers as a save writes them, and as a load returns them: read from a folder,
// owned until the running world takes them (its unsaved managers stay empty).
using SaveRoots = WorldManagers;
using LoadedRoots = WorldManagers;

// Writes the folder (creating "saves" as needed; the player's other files in it go along), after
// putting in place the whole copy a save broke off left beside it. Logs
// "SZM" with the map archive's milliseconds, timed on the game clock, then "TE: Finished saving
// game". Throws on any failure (a plain file under the name among them), after removing what
// this save wrote; the previous save of the
// name stays whole. Takes no lock but fileMutex, one archive at a time: the caller keeps the
// world still.
void WriteSaveFolder(const std::string& name, const SaveRoots& roots);

// Writes the manifest of the folder's eight files as they are now (tests and tools re-seal a
// folder they edited).
void SealSaveFolder(const std::string& folder, const std::string& saveId);

// True when a whole save of the name is found (the folder, or a whole copy a save broken off
// left beside it; SaveCopyFolders); otherwise logs "ERROR: Damaged save: " + file + ": " + reason.
// Reads only.
bool CheckSaveFolder(const std::string& name);

// Reads the eight files of the newest whole save in the order map, objects, tasks, UI, events,
// clock, achievements, misc. Throws on a missing or damaged file, a null root or a wrong end
// marker, after logging "ERROR: Damaged save: " + file + ": " + reason; nothing read is kept then.
LoadedRoots ReadSaveFolder(const std::string& name);

#pragma once

#include "shell/World.h"

#include <string>
#include <vector>

// Saved games: the folder "saves/" + name holds eight text archives, one per group of world
// managers. A save writes every file beside the old one first and moves the eight into place only
// when all are written, so a failed save leaves the previous save of that name whole. A load reads
// into fresh managers, so a damaged folder never leaves a half-read world behind.

// The eight files, in the order they are written; SaveFile (World.h) indexes them.
extern const std::vector<std::string> kSaveFiles;

// A name must name one folder directly under "saves": not empty, no slash, backslash or colon,
// not "." or "..". Refused names are logged ("ERROR: Refused save name: " + name).
bool IsSaveNameAllowed(const std::string& name);
bool CheckSaveName(const std::string& name);

std::string SaveFolder(const std::string& name); // "saves/" + name

// What the player is shown when a save or a load fails.
std::string SaveFailedText(const std::string& name);
std::string LoadFailedText(const std::string& name);

// A world's saved managers as a save writes them, and as a load returns them: read from a folder,
// owned until the running world takes them (its unsaved managers stay empty).
using SaveRoots = WorldManagers;
using LoadedRoots = WorldManagers;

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

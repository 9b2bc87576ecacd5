#pragma once

#include "core/FileWrite.h"
#include "core/XMLReaders.h"
#include "shell/Options.h"

#include <string>

// The player's options file, "data/options.xml": sections "display", "tileEngine", "sound" and
// "font" below the root, one element per option. Read once at start-up, written back once at
// shutdown. Main thread only, while no logic thread exists.

extern const char* const kOptionsFilePath;

// root/section/key of the options document. A key that is not there at all (or a missing file
// or section) takes the shipped file's value and logs "ERROR: Option missing" with
// "section/key", so that a damaged file still gives a usable window, HUD and text. A key whose
// text begins with no number takes the shipped value too, with "ERROR: Option not a number,
// using the default" and "section/key" and the text; so does a number outside the option's range
// (NaN included), with "ERROR: Option out of range, using the default": volumes 0 to 1, the
// interface scale 0.25 to 4, the tooltip delay 0 to 60 seconds, the scroll speeds 0 to 1000. An
// option the game does not ship reads as 0 instead.
int ReadOptionInt(const XMLDoc* doc, const std::string& section, const std::string& key);
float ReadOptionFloat(const XMLDoc* doc, const std::string& section, const std::string& key);
// Texts such as the font paths, with the same fallback.
std::string ReadOptionText(const XMLDoc* doc, const std::string& section, const std::string& key);

// Set the text of root/section/key, creating whatever is missing (the root is "options").
// Integers as "%d"; floats with at most 8 significant digits ("%.8g": 0.8f is "0.80000001").
// A value outside the option's range is written as the shipped one, with the reader's line.
void WriteOptionInt(XMLDoc* doc, int value, const std::string& section, const std::string& key);
void WriteOptionFloat(XMLDoc* doc, float value, const std::string& section, const std::string& key);

// The seventeen values read at start-up. Fourteen make the Options record; the three sound
// factors go to the audio object.
struct OptionValues {
    int dimX = 0;
    int dimY = 0;
    int autosave = 0;
    int mapScroll = 0;
    int keyScroll = 0;
    bool customCursor = false;
    int drawFPSTarget = 0;
    float toolTipTime = 0.f;
    float ambientMultiplier = 0.f;
    float uiMultiplier = 0.f;
    float musicMultiplier = 0.f;
    float uiScale = 0.f;
    bool isFirstTime = false;
    bool vsync = false;
    bool fahrenheit = false;
    bool imperial = false;
    bool allowDebug = false;
};

OptionValues ReadOptionValues(const XMLDoc* doc);
Options MakeOptions(const OptionValues& values);

// Writes the fifteen values that change while the game runs, in the fixed order. "vsync",
// "allowDebug" and "updateFPSTarget" keep the text they were read with; any option that is not
// in the document at all (a damaged or missing file) is added with its shipped value, and any
// shipped key binding with its whole element, so the file is complete again after the next exit.
void WriteOptionValues(XMLDoc* doc, const Options& options, float ambientMultiplier,
                       float uiMultiplier, float musicMultiplier);

// Saves the document indented. A file already at the path that does not parse is first copied
// to path + ".broken-" and the time (the last three copies are kept), since the document read
// from it holds only what could be read of it. The new file replaces the old one whole (every
// write, the flush and the close checked, then a rename), so a failed write leaves the old file
// as it was. A failure logs an "ERROR: " line and returns false.
bool SaveOptionsFile(XMLDoc* doc, const std::string& path = kOptionsFilePath,
                     const FileCalls& calls = SystemFileCalls());

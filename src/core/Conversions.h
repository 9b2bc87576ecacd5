#pragma once

#include <string>

// Number <-> text conversions, always in the classic locale ("." as decimal point, no grouping).
// The four number conversions run wholly under fileMutex, so they wait while a save archive is
// written or read; a thread that already holds fileMutex may call them freely.

std::string IntToString(int value);

// Fixed-point notation with exactly `decimals` digits after the point (none and no point for 0);
// never an exponent, a large value prints all its integer digits.
std::string FloatToString(float value, int decimals);

// The int that the whole text spells (optional sign, digits, nothing else), or 0 after two
// "ALERT MYLEXICAL FAILED STRINGTOINT" log lines. `id` only labels the report.
int StringToInt(const std::string& text, const std::string& id);

// The float that the whole text spells ("nan" and "inf" included), or 0 after one
// "ALERT MYLEXICAL FAILED STRINGTOFLOAT" log line.
float StringToFloat(const std::string& text);

// "(x, y)"
std::string PointToString(int x, int y);

std::string BoolToOnOff(bool flag);

// A sheet number truncated toward zero; NaN gives 0 and a value beyond the int range (only a
// broken data file has one) is held at the range's end rather than converted out of range.
int TruncToInt(float value);

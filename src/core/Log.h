#pragma once

#include <SFML/System/Vector2.hpp>

#include <functional>
#include <string>

// The game's only diagnostic channel. Each call appends one entry to "log.txt" in the working
// directory: a newline, then the text, optionally followed by ": " and one or two values.
// A log that cannot be opened or written loses the entry silently; Log never throws.
// Callers mark the kind of entry with a prefix in the text ("ERROR: ", "ALERT: ", "GM: "...).
void Log(const std::string& text);
void Log(const std::string& text, int value);
void Log(const std::string& text, int a, int b);
void Log(const std::string& text, float value);      // 8 digits after the point
void Log(const std::string& text, float a, float b); // 6 digits after the point each
void Log(const std::string& text, const std::string& value);
void Log(const std::string& text, const sf::Vector2i& cell); // same as (text, column, row)

// For a line that can fire on every call or every tick for as long as its cause lasts. Counts
// one more occurrence of the cause and says whether the caller writes its lines this time: the
// first time, then the 10th, 100th, 1000th... time, each of those after a line "Repeated <n>
// times: <cause>". A lasting fault so costs a few lines instead of the disk. Either thread.
bool LogDue(const std::string& cause);
// Forgets every count: a new world's faults are its own.
void ForgetLogRepeats();

// From now on every entry goes to `sink` instead of the file (a process that checks a save for
// the game hands its entries back this way). Call it before any other thread logs.
void SetLogSink(std::function<void(const std::string&)> sink);

// Double arguments would be ambiguous between the int and float forms; they log as floats.
void Log(const std::string& text, double value);
void Log(const std::string& text, double a, double b);

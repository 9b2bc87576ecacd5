#pragma once

// Values saved and read back through text archives on streams set up as the game sets up its
// save files (core/Archive.h), without the files.

#include "core/Archive.h"

#include <sstream>
#include <string>

namespace testing_support {

// What a save file would hold for the values, written in order into one archive (only the
// archive's header for none).
template <class... T> std::string SaveToText(const T&... values)
{
    std::ostringstream out;
    ImbueArchiveStream(out);
    {
        boost::archive::text_oarchive archive(out);
        if constexpr (sizeof...(T) > 0) {
            (archive << ... << values);
        }
    }
    return out.str();
}

// Reads the values in order from such text, as a load does; throws what the archive throws.
template <class... T> void LoadFromText(const std::string& text, T&... values)
{
    ArchiveIn in(text);
    SaveIn archive(in);
    (archive >> ... >> values);
}

// The value read from such text.
template <class T> T LoadedFromText(const std::string& text)
{
    T value;
    LoadFromText(text, value);
    return value;
}

// A saved copy read back into another value.
template <class T, class U> void SaveAndLoad(const T& from, U& into)
{
    LoadFromText(SaveToText(from), into);
}

} // namespace testing_support

#pragma once

// Conventions of the saved-game text archives.
//
// Every persistent class has a default constructor and one serialize for both directions that
// reads like a table: its format number first (SaveFormat), then its base part through
// boost::serialization::base_object, then its items in saved order; items added by a later
// format stand at the end, each group behind `if (format >= n)`. The library's own version
// argument is never consulted.
//
// Serialize is declared in the header and defined in the .cpp, which instantiates it for the two
// text archives:
//   template void Fire::serialize(boost::archive::text_oarchive&, unsigned);
//   template void Fire::serialize(boost::archive::text_iarchive&, unsigned);
//
// A polymorphic class saved through a pointer to a base class is exported under its exact class
// name: BOOST_CLASS_EXPORT_KEY(Fire) in its header (after the class) and
// BOOST_CLASS_EXPORT_IMPLEMENT(Fire) in its .cpp, which includes this header first so that the
// text archives are known there. Everything is built into one shared library, so the linker
// never drops a file whose only job is a registration.
//
// Map objects, tribes and tasks are shared through boost::shared_ptr; an object reached through
// several pointers is written once and loads back as one object.
//
// A loading stream takes every unsigned long it reads for a string's length and every unsigned
// long long for a collection's size (see ImbueArchiveStream): a 64-bit field is saved as long
// long, never as std::size_t or std::uint64_t, which are unsigned long here.

#include "core/Log.h"
#include "core/SaveNumbers.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/core/demangle.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <exception>
#include <fstream>
#include <ios>
#include <istream>
#include <memory>
#include <string>
#include <typeinfo>

// The class's format number. Saving writes `current` and returns it. Loading reads the stored
// number and returns it; a number above `current` comes from a newer game, whose extra items this
// code cannot skip, and one below 0 from no game at all, so either is refused with an "ERROR: "
// line and the archive error rather than read out of place. `self` only names the class in that
// line: pass `this`.
template <class Archive, class T> int SaveFormat(Archive& ar, int current, const T* /*self*/)
{
    int format = current;
    ar& format;
    if (Archive::is_loading::value && (format > current || format < 0)) {
        const std::string name = boost::core::demangle(typeid(T).name());
        Log(std::string("ERROR: Save format ") +
                (format < 0 ? "below 0" : "newer than this game reads") + ", " + name +
                " (stored, own)",
            format, current);
        throw boost::archive::archive_exception(
            boost::archive::archive_exception::unsupported_class_version, name.c_str());
    }
    return format;
}

// Runs one guarded step of a serialize. A standard exception is logged as `alert` with its
// message (the text-and-text form) and then rethrown: swallowing it would leave the archive out
// of place, and the rest of the load would read garbage while looking successful.
template <class Body> void GuardSerialize(const std::string& alert, Body&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        Log(alert, std::string(e.what()));
        throw;
    }
}

// The same, for a class whose report is more than one line: `report` receives the exception and
// writes the class's own lines; the exception is rethrown after it.
template <class Body, class Report> void GuardSerializeReport(Body&& body, Report&& report)
{
    try {
        body();
    } catch (const std::exception& e) {
        report(e);
        throw;
    }
}

// Save streams read and write NaN and infinity as "nan" and "inf" (the plain text archive writes
// them but refuses them on reading, so such a save would never load), and every number without
// the locale's printf and strtod (core/SaveNumbers.h). Imbue every archive stream before the
// archive is created on it; the text of finite numbers is the classic locale's.
//
// The same streams check every collection's size and every string's length before its loader
// allocates: the collections' in the reader below, the strings' in the number reader, as the
// archive reads a length, and nothing else it reads, as an unsigned long.
void ImbueArchiveStream(std::ios& stream);

// The most items of one collection, or characters of one string, a stream of unknown size may
// hold: far above any real game.
constexpr std::size_t kMaxArchiveCount = std::size_t(1) << 24;

// Holds the stream's collection sizes and string lengths, all together, to what its size in bytes
// could hold (OpenArchiveIn does it for its file).
void LimitArchiveCounts(std::ios& stream, std::size_t bytes);

// Why the stream refused a size or a length ("" when it refused none), to log with the
// archive's error.
std::string ArchiveCountFault(std::ios& stream);

// The text of a save read for one text archive, already imbued and held to its size. It reads
// from the whole text in memory, and its numbers straight from the bytes (core/SaveNumbers.h).
class ArchiveIn : public std::istream {
public:
    explicit ArchiveIn(std::string text);
    ArchiveIn(const ArchiveIn&) = delete;
    ArchiveIn& operator=(const ArchiveIn&) = delete;

private:
    std::unique_ptr<SaveBytes> m_bytes; // made before the stream reads through it
};

// A save file opened for one text archive, already imbued. A file read is read whole; one that
// cannot be read gives a stream that has failed.
std::ofstream OpenArchiveOut(const std::string& path);
std::unique_ptr<ArchiveIn> OpenArchiveIn(const std::string& path);

// Every collection the archives load reads its size here: the library's list, vector, map and
// set loaders (and so every grid and list built on them) read a collection_size_type, and the
// text archives read it as `stream >> size`, which finds this reader before the plain number's.
// A size above the items the rest of the stream could hold cannot be real, as each item takes a
// token of at least two bytes: it fails the stream before anything is allocated, so the archive
// throws, and ArchiveCountFault tells why. A string's length is held the same way, a byte a
// character. A stream not given its size is held to kMaxArchiveCount for each size.
namespace boost {
namespace serialization {
std::istream& operator>>(std::istream& stream, collection_size_type& size);
} // namespace serialization
} // namespace boost

// The window library's value types, saved item by item without a format number and without the
// library's class record: a colour is exactly "r g b a" as numbers, a vector "x y".
namespace boost {
namespace serialization {

template <class Archive> void serialize(Archive& ar, sf::Color& c, const unsigned)
{
    ar& c.r& c.g& c.b& c.a; // the text archives write 8-bit values as numbers, not chars
}

template <class Archive> void serialize(Archive& ar, sf::Vector2f& v, const unsigned)
{
    ar& v.x& v.y;
}

template <class Archive> void serialize(Archive& ar, sf::Vector2i& v, const unsigned)
{
    ar& v.x& v.y;
}

} // namespace serialization
} // namespace boost

BOOST_CLASS_IMPLEMENTATION(sf::Color, boost::serialization::object_serializable)
BOOST_CLASS_TRACKING(sf::Color, boost::serialization::track_never)
BOOST_CLASS_IMPLEMENTATION(sf::Vector2f, boost::serialization::object_serializable)
BOOST_CLASS_TRACKING(sf::Vector2f, boost::serialization::track_never)
BOOST_CLASS_IMPLEMENTATION(sf::Vector2i, boost::serialization::object_serializable)
BOOST_CLASS_TRACKING(sf::Vector2i, boost::serialization::track_never)

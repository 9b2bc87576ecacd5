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
// text archives, the library's for saving and the save's own for loading (SaveIn, below):
//   template void Fire::serialize(boost::archive::text_oarchive&, unsigned);
//   template void Fire::serialize(SaveIn&, unsigned);
//
// A polymorphic class saved through a pointer to a base class is exported under its exact class
// name: BOOST_CLASS_EXPORT_KEY(Fire) in its header (after the class) and
// BOOST_CLASS_EXPORT_IMPLEMENT(Fire) in its .cpp, which includes this header first so that the
// text archives are known there. Everything is built into one shared library, so the linker
// never drops a file whose only job is a registration.
//
// Map objects, tribes and tasks are shared through boost::shared_ptr; an object reached through
// several pointers is written once and loads back as one object.
// Saves are read with SaveIn over an ArchiveIn (below), never with the library's own archive.

#include "core/Log.h"
#include "core/SaveNumbers.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_text_iarchive.hpp>
#include <boost/archive/basic_text_iprimitive.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/core/demangle.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/item_version_type.hpp>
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
#include <cstdint>
#include <exception>
#include <fstream>
#include <ios>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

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

// Save streams write NaN and infinity as "nan" and "inf" (the plain text archive writes them but
// refuses them on reading, so such a save would never load), and every number without the
// locale's printf (core/SaveNumbers.h). Imbue every stream a save is written to before the
// archive is created on it; the text of finite numbers is the classic locale's.
void ImbueArchiveStream(std::ios& stream);

// The text of a save read for one archive (SaveIn), whole in memory. It also holds the save's
// collection sizes and string lengths, all together, to what its size in bytes could hold: a size
// above the items the rest of the text could hold cannot be real, as each item takes a token of
// at least two bytes, and a string's characters take a byte each. So a collection claims two
// bytes an item and a string a byte a character, and all the claims of a text stay within it
// (an item's first token is no other item's: the items of a collection inside an item come after
// that collection's size). A refused size fails the read before anything is allocated.
class ArchiveIn : public std::istream {
public:
    explicit ArchiveIn(std::string text);
    ArchiveIn(const ArchiveIn&) = delete;
    ArchiveIn& operator=(const ArchiveIn&) = delete;

    SaveBytes& Bytes() { return *m_bytes; }

    // Claim the bytes for a collection of `count` items, or a string of `length` characters;
    // false, and the refusal kept for CountFault, when the bytes no claim took cannot hold it.
    bool ClaimCount(unsigned long long count);
    bool ClaimStringLength(unsigned long long length);

    // Why a size or a length was refused ("" when none was), to log with the archive's error.
    std::string CountFault() const;

    // From now on, the offset just past every size claimed goes to `ends` (null: nowhere), for
    // the damage tests, which edit each size of a save.
    void NoteClaimEnds(std::vector<std::size_t>* ends) { m_claimEnds = ends; }

private:
    struct Refusal {
        unsigned long long size = 0;
        bool stringLength = false;
    };
    bool Claim(unsigned long long size, unsigned long long limit, unsigned long long bytes,
               bool stringLength);
    std::size_t BytesLeft() const { return m_claimed < m_size ? m_size - m_claimed : 0; }

    std::unique_ptr<SaveBytes> m_bytes; // made before the stream reads through it
    std::size_t m_size = 0;
    std::size_t m_claimed = 0;
    std::optional<Refusal> m_refused;
    std::vector<std::size_t>* m_claimEnds = nullptr;
};

// A save file opened for one text archive: one for writing, already imbued; one for reading,
// read whole. A file that cannot be read gives a stream that has failed.
std::ofstream OpenArchiveOut(const std::string& path);
std::unique_ptr<ArchiveIn> OpenArchiveIn(const std::string& path);

// The archive every save is read with: the library's text archive, reading its numbers and
// strings straight from the bytes of an ArchiveIn rather than through the stream (most of a
// load was the stream's machinery), which reads exactly what the library's would. Every
// collection's size and string's length is claimed from the ArchiveIn as it is read, before its
// loader allocates; a refused one, or a number or a string that is not there, fails the stream
// and throws the library's stream error.
class SaveIn : public boost::archive::basic_text_iprimitive<std::istream>,
               public boost::archive::basic_text_iarchive<SaveIn> {
public:
    explicit SaveIn(ArchiveIn& in, unsigned int flags = 0);
    ~SaveIn() override = default;

private:
    friend class boost::archive::detail::interface_iarchive<SaveIn>;
    friend class boost::archive::basic_text_iarchive<SaveIn>;
    friend class boost::archive::load_access;

    template <class T> std::enable_if_t<std::is_arithmetic_v<T>> load(T& value)
    {
        LoadNumber(value);
    }
    // The library's own counters and ids, through the numbers they wrap, as its archive reads
    // them (a reference to an id reads as the id).
    void load(boost::archive::version_type& value) { LoadAs<std::uint_least32_t>(value); }
    void load(boost::archive::class_id_type& value) { LoadAs<std::int_least16_t>(value); }
    void load(boost::archive::object_id_type& value) { LoadAs<std::uint_least32_t>(value); }
    void load(boost::archive::tracking_type& value) { LoadAs<bool>(value); }
    void load(boost::archive::library_version_type& value) { LoadAs<std::uint_least16_t>(value); }
    void load(boost::serialization::item_version_type& value) { LoadAs<unsigned int>(value); }
    // The text archives write 8-bit values as numbers.
    void load(char& value) { LoadSmall<short>(value); }
    void load(signed char& value) { LoadSmall<short>(value); }
    void load(unsigned char& value) { LoadSmall<unsigned short>(value); }
    void load(boost::serialization::collection_size_type& size);
    void load(std::string& text);

    template <class Number, class Wrapper> void LoadAs(Wrapper& value)
    {
        Number& number = value;
        LoadNumber(number);
    }
    template <class Wide, class T> void LoadSmall(T& value)
    {
        Wide wide = 0;
        LoadNumber(wide);
        value = static_cast<T>(wide);
    }
    template <class T> void LoadNumber(T& value)
    {
        SaveBytes& bytes = m_in.Bytes();
        const char* next = ReadSaveNumber(bytes.Next(), bytes.End(), value);
        if (next == nullptr) {
            Refuse();
        }
        bytes.SkipTo(next);
    }
    [[noreturn]] void Refuse();

    ArchiveIn& m_in;
};

BOOST_SERIALIZATION_REGISTER_ARCHIVE(SaveIn)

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

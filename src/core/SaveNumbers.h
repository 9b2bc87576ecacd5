#pragma once

// The numbers of the save files: the writing facet of the save streams (ImbueArchiveStream puts
// it on every archive stream) and the reader of the bytes of a save being read.
//
// The text archive writes every number through the stream's num_put, which in the standard
// library goes through printf under a locale: most of a save's time. The writing facet writes the
// common forms with std::to_chars instead, and gives exactly the classic locale's text; anything
// else (a width, a sign flag, another base, long double) goes to the standard facet as before.
// NaN and infinity are written as the nonfinite facets of Boost.Math write them ("nan", "-nan",
// "inf", "-inf"), which the plain archive would refuse on reading. The reader below reads the
// same texts back, and also "infinity" and "nan(...)", in any case.

#include <boost/math/special_functions/nonfinite_num_facets.hpp>

#include <cstddef>
#include <ios>
#include <iterator>
#include <streambuf>
#include <string>

// The bytes of a save being read, held whole in memory. The save's archive reads its numbers
// and strings straight from them (SaveIn, core/Archive.h); the stream over them is the library's.
class SaveBytes : public std::streambuf {
public:
    explicit SaveBytes(std::string text);
    SaveBytes(const SaveBytes&) = delete;
    SaveBytes& operator=(const SaveBytes&) = delete;

    // The bytes not read yet, and the read taken on to `next`, which lies between the two.
    const char* Next() const { return gptr(); }
    const char* End() const { return egptr(); }
    std::size_t Offset() const { return static_cast<std::size_t>(gptr() - eback()); }
    void SkipTo(const char* next);

private:
    std::string m_text;
};

// Reads one number of the type from the bytes at `next`, as the standard stream reads it in the
// classic locale with the nonfinite facets, white space before it skipped: a short or an int as
// a long that must fit, a bool as 0 or 1. Returns the byte after the number, or null where that
// stream would fail. Defined for bool, the integers from short up and float and double.
template <class T> const char* ReadSaveNumber(const char* next, const char* end, T& value);

class SaveNumPut : public boost::math::nonfinite_num_put<char> {
protected:
    using Iter = std::ostreambuf_iterator<char>;
    Iter do_put(Iter out, std::ios_base& io, char fill, bool value) const override;
    Iter do_put(Iter out, std::ios_base& io, char fill, long value) const override;
    Iter do_put(Iter out, std::ios_base& io, char fill, unsigned long value) const override;
    Iter do_put(Iter out, std::ios_base& io, char fill, long long value) const override;
    Iter do_put(Iter out, std::ios_base& io, char fill, unsigned long long value) const override;
    Iter do_put(Iter out, std::ios_base& io, char fill, double value) const override;
    using boost::math::nonfinite_num_put<char>::do_put;
};

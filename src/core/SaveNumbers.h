#pragma once

// The number facets of the save streams (ImbueArchiveStream puts them on every archive stream).
//
// The text archives write and read every number through the stream's num_put and num_get, which
// in the standard library go through printf and strtod under a locale: most of a save's time.
// These facets write and read the common forms with std::to_chars and std::from_chars instead,
// and give exactly the classic locale's text and values, state bits included; anything else
// (a width, a sign flag, another base, long double) goes to the standard facet as before.
// NaN and infinity are written and read as the nonfinite facets of Boost.Math do ("nan",
// "-nan", "inf", "-inf"; reading also "infinity" and "nan(...)", in any case), which the plain
// archive would refuse on reading.

#include <boost/math/special_functions/nonfinite_num_facets.hpp>

#include <ios>
#include <iterator>
#include <streambuf>
#include <string>

// The bytes of a save being read, held whole in memory. A stream that reads through them and is
// attached to them has its numbers read straight from the bytes, without the stream's character
// by character iterators: most of a load was the numbers' characters taken one by one.
class SaveBytes : public std::streambuf {
public:
    explicit SaveBytes(std::string text);
    SaveBytes(const SaveBytes&) = delete;
    SaveBytes& operator=(const SaveBytes&) = delete;

    // The stream, which reads through this buffer, reads its numbers from the bytes.
    void Attach(std::ios_base& stream);
    // The buffer a stream was attached to, or null.
    static SaveBytes* Of(std::ios_base& stream);

    // The bytes not read yet, and the read taken on to `next`, which lies between the two.
    const char* Next() const { return gptr(); }
    const char* End() const { return egptr(); }
    void SkipTo(const char* next);

private:
    std::string m_text;
};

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

class SaveNumGet : public boost::math::nonfinite_num_get<char> {
protected:
    using Iter = std::istreambuf_iterator<char>;
    using State = std::ios_base::iostate;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state, bool& value) const override;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state, long& value) const override;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state,
                unsigned short& value) const override;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state,
                unsigned int& value) const override;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state,
                unsigned long& value) const override;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state,
                long long& value) const override;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state,
                unsigned long long& value) const override;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state, float& value) const override;
    Iter do_get(Iter in, Iter end, std::ios_base& io, State& state, double& value) const override;
    using boost::math::nonfinite_num_get<char>::do_get;
};

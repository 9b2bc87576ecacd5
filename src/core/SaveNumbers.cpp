#include "core/SaveNumbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <type_traits>
#include <utility>

namespace {

using OutIter = std::ostreambuf_iterator<char>;
using State = std::ios_base::iostate;

// ---------------------------------------------------------------------------------------------
// Writing

// Decimal without width or sign flag: the text is then the digits alone.
bool PlainDecimal(const std::ios_base& io)
{
    const std::ios_base::fmtflags flags = io.flags();
    return io.width() == 0 && (flags & std::ios_base::basefield) == std::ios_base::dec &&
           !(flags & std::ios_base::showpos);
}

template <class T> OutIter PutInteger(OutIter out, T value)
{
    char text[24];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    return std::copy(text, result.ptr, out);
}

// The archives write every float and double in scientific notation with a fixed precision;
// to_chars with a precision rounds exactly as printf's "%.*e" does.
constexpr std::streamsize kMaxPlainPrecision = 40;

bool PlainScientific(const std::ios_base& io, double value)
{
    const std::ios_base::fmtflags flags = io.flags();
    const std::ios_base::fmtflags unusual =
        std::ios_base::showpos | std::ios_base::showpoint | std::ios_base::uppercase;
    return io.width() == 0 && (flags & std::ios_base::floatfield) == std::ios_base::scientific &&
           !(flags & unusual) && io.precision() >= 0 && io.precision() <= kMaxPlainPrecision &&
           std::isfinite(value);
}

// Most saved floats are 0 or small whole numbers, whose "%.*e" text needs no rounding when their
// digits fit the precision: written here from the integer's digits, far cheaper than the general
// conversion. Null when the value is not such a number. `text` holds kMaxPlainPrecision + 8.
char* PutWholeScientific(char* text, double value, int precision)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e15) || magnitude != std::floor(magnitude)) {
        return nullptr;
    }
    char digits[16];
    char* end =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(magnitude)).ptr;
    const int exponent = static_cast<int>(end - digits) - 1;
    if (exponent > precision) {
        return nullptr;
    }
    char* out = text;
    if (std::signbit(value)) {
        *out++ = '-';
    }
    *out++ = digits[0];
    if (precision > 0) {
        *out++ = '.';
        out = std::copy(digits + 1, end, out);
        out = std::fill_n(out, precision - exponent, '0');
    }
    *out++ = 'e';
    *out++ = '+';
    if (exponent < 10) {
        *out++ = '0';
    }
    return std::to_chars(out, out + 2, exponent).ptr;
}

// ---------------------------------------------------------------------------------------------
// Reading, as the classic locale reads (state bits and the value on failure included), straight
// from the bytes of a save held in memory.

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The next character, lower-cased, without taking it; 0 at the end.
template <class It> char Peek(It& in, const It& end)
{
    return in == end ? '\0' : Lower(*in);
}

// Takes the characters of `word` (lower case) as long as they match; true when all did.
template <class It> bool Match(It& in, const It& end, const char* word)
{
    while (*word != '\0' && in != end && Lower(*in) == *word) {
        ++word;
        ++in;
    }
    return *word == '\0';
}

// An integer in base 10: an optional sign, then digits. No digits: 0 and failbit. Out of range:
// the nearest limit and failbit. A minus sign before an unsigned type wraps, as strtoul does.
template <class T, class It> It GetInteger(It in, const It& end, State& state, T& value)
{
    using Unsigned = std::make_unsigned_t<T>;
    bool atEnd = in == end;
    char c = atEnd ? '\0' : *in;
    bool negative = false;
    if (!atEnd && (c == '-' || c == '+')) {
        negative = c == '-';
        atEnd = ++in == end;
        c = atEnd ? '\0' : *in;
    }
    const bool toMinimum = negative && std::is_signed_v<T>;
    const Unsigned max = toMinimum ? Unsigned(Unsigned(0) - Unsigned(std::numeric_limits<T>::min()))
                                   : Unsigned(std::numeric_limits<T>::max());
    const Unsigned tenthOfMax = max / 10;
    Unsigned result = 0;
    bool digits = false;
    bool overflow = false;
    while (!atEnd) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned('0');
        if (digit > 9) {
            break;
        }
        digits = true;
        if (result > tenthOfMax) {
            overflow = true;
        } else {
            result = Unsigned(result * 10);
            overflow = overflow || result > max - digit;
            result = Unsigned(result + digit);
        }
        atEnd = ++in == end;
        c = atEnd ? '\0' : *in;
    }
    if (!digits) {
        value = 0;
        state |= std::ios_base::failbit;
    } else if (overflow) {
        value = toMinimum ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
        state |= std::ios_base::failbit;
    } else {
        value = negative ? T(Unsigned(Unsigned(0) - result)) : T(result);
    }
    if (atEnd) {
        state |= std::ios_base::eofbit;
    }
    return in;
}

// The characters of a number as the classic locale gathers them, short ones without allocating.
class NumberText {
public:
    void Add(char c)
    {
        if (m_size < sizeof m_short) {
            m_short[m_size++] = c;
            return;
        }
        if (m_long.empty()) {
            m_long.assign(m_short, m_size);
        }
        m_long += c;
    }
    const char* Begin() const { return m_long.empty() ? m_short : m_long.c_str(); }
    std::size_t Size() const { return m_long.empty() ? m_size : m_long.size(); }
    // The text ended by a NUL, for the C library.
    const char* CString()
    {
        if (m_long.empty()) {
            m_long.assign(m_short, m_size);
        }
        return m_long.c_str();
    }

private:
    char m_short[48];
    std::size_t m_size = 0;
    std::string m_long;
};

// Gathers an unsigned decimal number: digits with one point, then "e" or "E", an optional sign
// and digits once a digit was seen; stops at the first character that does not fit.
template <class It> It GatherNumber(It in, const It& end, NumberText& text)
{
    bool mantissa = false;
    bool point = false;
    bool exponent = false;
    while (in != end) {
        const char c = *in;
        if (c >= '0' && c <= '9') {
            text.Add(c);
            mantissa = true;
        } else if (c == '.' && !point && !exponent) {
            text.Add(c);
            point = true;
        } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
            text.Add('e');
            exponent = true;
            if (++in == end) {
                break;
            }
            const char sign = *in;
            if (sign != '+' && sign != '-') {
                continue;
            }
            text.Add(sign);
        } else {
            break;
        }
        ++in;
    }
    return in;
}

locale_t ClassicC()
{
    static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    return classic;
}

double StrToValue(const char* text, char** rest, double)
{
    return ::strtod_l(text, rest, ClassicC());
}

float StrToValue(const char* text, char** rest, float)
{
    return ::strtof_l(text, rest, ClassicC());
}

// The number's value. from_chars and strtod both round correctly, so they agree wherever
// from_chars takes the whole text; the C library decides the rest (malformed text: 0 and
// failbit; beyond the range: the largest value and failbit; below it: what strtod gives).
template <class T> void ConvertNumber(NumberText& text, State& state, T& value)
{
    T parsed{};
    const char* first = text.Begin();
    const char* last = first + text.Size();
    const std::from_chars_result result = std::from_chars(first, last, parsed);
    if (result.ec == std::errc() && result.ptr == last && first != last) {
        value = parsed;
        return;
    }
    const char* cText = text.CString();
    char* rest = nullptr;
    const T converted = StrToValue(cText, &rest, T());
    if (rest == cText || *rest != '\0') {
        value = 0;
        state |= std::ios_base::failbit;
    } else if (converted == std::numeric_limits<T>::infinity()) {
        value = std::numeric_limits<T>::max();
        state |= std::ios_base::failbit;
    } else if (converted == -std::numeric_limits<T>::infinity()) {
        value = -std::numeric_limits<T>::max();
        state |= std::ios_base::failbit;
    } else {
        value = converted;
    }
}

// A float or double: an optional sign, then "inf", "infinity", "nan", "nan(...)" in any case, or
// a decimal number. Two signs fail.
template <class T, class It> It GetFloating(It in, const It& end, State& state, T& value)
{
    char c = Peek(in, end);
    const bool negative = c == '-';
    bool refused = false;
    if (negative || c == '+') {
        ++in;
        c = Peek(in, end);
        refused = c == '-' || c == '+';
    }
    if (refused) {
        state |= std::ios_base::failbit;
    } else if (c == 'i') {
        ++in;
        if (!Match(in, end, "nf")) {
            state |= std::ios_base::failbit;
        } else if (Peek(in, end) != 'i') {
            value = std::numeric_limits<T>::infinity();
        } else if (++in, Match(in, end, "nity")) {
            value = std::numeric_limits<T>::infinity();
        } else {
            state |= std::ios_base::failbit;
        }
    } else if (c == 'n') {
        ++in;
        bool read = Match(in, end, "an");
        if (read && Peek(in, end) == '(') {
            ++in;
            char inside = Peek(in, end);
            while (inside != '\0' && inside != ')' && inside != ' ' && inside != '\n' &&
                   inside != '\t') {
                ++in;
                inside = Peek(in, end);
            }
            read = inside == ')';
            if (read) {
                ++in;
            }
        }
        if (read) {
            value = std::copysign(std::numeric_limits<T>::quiet_NaN(), T(1));
        } else {
            state |= std::ios_base::failbit;
        }
    } else if (c == 'q' || c == 's') {
        state |= std::ios_base::failbit; // the legacy "qnan" and "snan" are not read
    } else {
        NumberText text;
        in = GatherNumber(in, end, text);
        ConvertNumber(text, state, value);
    }
    if (negative && !refused) {
        value = -value;
    }
    if (in == end) {
        state |= std::ios_base::eofbit;
    }
    return in;
}

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

template <class T> const char* ReadSaveNumber(const char* next, const char* end, T& value)
{
    while (next != end && IsSpace(*next)) {
        ++next;
    }
    State state = std::ios_base::goodbit;
    if constexpr (std::is_same_v<T, bool>) {
        long number = -1;
        next = GetInteger(next, end, state, number);
        if (number != 0 && number != 1) {
            state |= std::ios_base::failbit;
        }
        value = number == 1;
    } else if constexpr (std::is_same_v<T, short> || std::is_same_v<T, int>) {
        long number = 0;
        next = GetInteger(next, end, state, number);
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
            state |= std::ios_base::failbit;
        }
        value = static_cast<T>(number);
    } else if constexpr (std::is_floating_point_v<T>) {
        next = GetFloating(next, end, state, value);
    } else {
        next = GetInteger(next, end, state, value);
    }
    return (state & std::ios_base::failbit) ? nullptr : next;
}

template const char* ReadSaveNumber(const char*, const char*, bool&);
template const char* ReadSaveNumber(const char*, const char*, short&);
template const char* ReadSaveNumber(const char*, const char*, unsigned short&);
template const char* ReadSaveNumber(const char*, const char*, int&);
template const char* ReadSaveNumber(const char*, const char*, unsigned int&);
template const char* ReadSaveNumber(const char*, const char*, long&);
template const char* ReadSaveNumber(const char*, const char*, unsigned long&);
template const char* ReadSaveNumber(const char*, const char*, long long&);
template const char* ReadSaveNumber(const char*, const char*, unsigned long long&);
template const char* ReadSaveNumber(const char*, const char*, float&);
template const char* ReadSaveNumber(const char*, const char*, double&);

// ---------------------------------------------------------------------------------------------

SaveNumPut::Iter SaveNumPut::do_put(Iter out, std::ios_base& io, char fill, bool value) const
{
    if (PlainDecimal(io) && !(io.flags() & std::ios_base::boolalpha)) {
        *out = value ? '1' : '0';
        return ++out;
    }
    return std::num_put<char>::do_put(out, io, fill, value);
}

SaveNumPut::Iter SaveNumPut::do_put(Iter out, std::ios_base& io, char fill, long value) const
{
    return PlainDecimal(io) ? PutInteger(out, value)
                            : std::num_put<char>::do_put(out, io, fill, value);
}

SaveNumPut::Iter SaveNumPut::do_put(Iter out, std::ios_base& io, char fill,
                                    unsigned long value) const
{
    return PlainDecimal(io) ? PutInteger(out, value)
                            : std::num_put<char>::do_put(out, io, fill, value);
}

SaveNumPut::Iter SaveNumPut::do_put(Iter out, std::ios_base& io, char fill, long long value) const
{
    return PlainDecimal(io) ? PutInteger(out, value)
                            : std::num_put<char>::do_put(out, io, fill, value);
}

SaveNumPut::Iter SaveNumPut::do_put(Iter out, std::ios_base& io, char fill,
                                    unsigned long long value) const
{
    return PlainDecimal(io) ? PutInteger(out, value)
                            : std::num_put<char>::do_put(out, io, fill, value);
}

SaveNumPut::Iter SaveNumPut::do_put(Iter out, std::ios_base& io, char fill, double value) const
{
    if (!PlainScientific(io, value)) {
        return nonfinite_num_put::do_put(out, io, fill, value);
    }
    char text[64];
    const int precision = static_cast<int>(io.precision());
    char* end = PutWholeScientific(text, value, precision);
    if (end == nullptr) {
        end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision)
                .ptr;
    }
    return std::copy(text, end, out);
}

SaveBytes::SaveBytes(std::string text) : m_text(std::move(text))
{
    setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
}

void SaveBytes::SkipTo(const char* next)
{
    gbump(static_cast<int>(next - gptr()));
}

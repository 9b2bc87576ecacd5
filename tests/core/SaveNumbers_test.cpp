#include "core/SaveNumbers.h"

#include <boost/math/special_functions/nonfinite_num_facets.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The save streams must write and read numbers exactly as the standard library does in the
// classic locale with the nonfinite facets: the oracle here is a stream set up that way.
namespace {

void ImbueStandard(std::ios& stream)
{
    std::locale withPut(std::locale::classic(), new boost::math::nonfinite_num_put<char>);
    stream.imbue(std::locale(withPut, new boost::math::nonfinite_num_get<char>));
}

// The save streams' writing facet, without the archive on top.
void ImbueSaveNumbers(std::ios& stream)
{
    stream.imbue(std::locale(std::locale::classic(), new SaveNumPut));
}

// The text of `value` written as the archives write it: floats and doubles in scientific
// notation with the precision that keeps every bit.
template <class T> std::string Written(T value, bool saveStream)
{
    std::ostringstream out;
    if (saveStream) {
        ImbueSaveNumbers(out);
    } else {
        ImbueStandard(out);
    }
    if constexpr (std::is_floating_point_v<T>) {
        out << std::setprecision(std::numeric_limits<T>::max_digits10) << std::scientific;
    }
    out << value;
    return out.str();
}

// What a reader makes of `text`: whether it read a number, the value's bytes and what is left
// unread. The archive refuses a save at the first number that fails, so on a failure neither
// the value nor the rest matter.
template <class T> struct Reading {
    bool read = false;
    T value{};
    std::string rest;
};

// The standard stream, the oracle.
template <class T> Reading<T> StandardRead(const std::string& text)
{
    std::istringstream in(text);
    ImbueStandard(in);
    Reading<T> reading;
    std::memset(&reading.value, 0x5A, sizeof reading.value);
    in >> reading.value;
    reading.read = !in.fail();
    in.clear();
    std::getline(in, reading.rest, '\0');
    return reading;
}

// The reader of a save's bytes.
template <class T> Reading<T> SaveRead(const std::string& text)
{
    Reading<T> reading;
    std::memset(&reading.value, 0x5A, sizeof reading.value);
    const char* end = text.data() + text.size();
    const char* next = ReadSaveNumber(text.data(), end, reading.value);
    reading.read = next != nullptr;
    if (next != nullptr) {
        reading.rest.assign(next, end);
    }
    return reading;
}

template <class T> void ExpectSameReading(const std::string& text)
{
    const Reading<T> standard = StandardRead<T>(text);
    const Reading<T> save = SaveRead<T>(text);
    const char* type = typeid(T).name();
    ASSERT_EQ(save.read, standard.read) << type << " \"" << text << "\"";
    if (standard.read) {
        EXPECT_EQ(0, std::memcmp(&save.value, &standard.value, sizeof(T)))
            << type << " \"" << text << "\": " << save.value << " vs " << standard.value;
        EXPECT_EQ(save.rest, standard.rest) << type << " \"" << text << "\"";
    }
}

template <class T> std::vector<T> EdgeValues()
{
    using L = std::numeric_limits<T>;
    std::vector<T> values = {T(0), T(1), L::max(), L::min(), L::lowest()};
    if constexpr (std::is_floating_point_v<T>) {
        const T more[] = {T(-0.0),         T(0.1),           T(-2.5),        T(1e-3),
                          L::denorm_min(), -L::denorm_min(), L::epsilon(),   T(123456.789),
                          L::infinity(),   -L::infinity(),   L::quiet_NaN(), -L::quiet_NaN()};
        values.insert(values.end(), std::begin(more), std::end(more));
    } else if constexpr (std::is_signed_v<T>) {
        values.push_back(T(-1));
        values.push_back(T(L::min() + 1));
    }
    return values;
}

// Random bit patterns of the type: every exponent and mantissa shape, non-finite ones included.
template <class T, class Bits> std::vector<T> RandomFloats(int count)
{
    std::mt19937_64 random(20240);
    std::vector<T> values;
    for (int i = 0; i < count; ++i) {
        const Bits bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}

} // namespace

TEST(SaveNumbers, WrittenAsTheStandardStreamWritesThem)
{
    auto check = [](auto values) {
        for (auto value : values) {
            EXPECT_EQ(Written(value, true), Written(value, false)) << value;
        }
    };
    check(EdgeValues<int>());
    check(EdgeValues<unsigned>());
    check(EdgeValues<short>());
    check(EdgeValues<unsigned short>());
    check(EdgeValues<long>());
    check(EdgeValues<unsigned long>());
    check(EdgeValues<long long>());
    check(EdgeValues<unsigned long long>());
    check(EdgeValues<float>());
    check(EdgeValues<double>());
    check(std::vector<bool>{false, true});
    // Whole numbers, short and as long as the precision holds and longer, which need rounding.
    check(std::vector<float>{-0.f, 32.f, -768.f, 1e9f, 4294967296.f, 9999999999.f, 1e15f});
    check(std::vector<double>{-0.0, 96.0, -144.0, 99999999999999999.0, 123456789012345678.0,
                              999999999999999.0, 1e15, -4503599627370496.0});
    check(RandomFloats<float, std::uint32_t>(20000));
    check(RandomFloats<double, std::uint64_t>(20000));
}

TEST(SaveNumbers, ReadAsTheStandardStreamReadsThem)
{
    // Well-formed, malformed, out of range, non-finite, and the characters a number stops at,
    // with and without white space before it.
    const std::vector<std::string> texts = {
        "0",
        " \n\t\r\v\f-3 ",
        "\n",
        "  1.5e3\n",
        "7 8",
        "-12",
        "+12",
        "007",
        "-0",
        "1.5",
        "-2.500000000e+00",
        "3.000000000e-05 x",
        ".5",
        "5.",
        "1e5",
        "1E-5",
        "1.2.3",
        "1e5e6",
        "1e",
        "1e+",
        "e5",
        ".",
        "-",
        "+",
        "--5",
        "+-5",
        "-+5",
        "",
        " ",
        "abc",
        "0x1F",
        "1,5",
        "255",
        "256",
        "65535",
        "65536",
        "-1",
        "-32768",
        "-32769",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "4294967295",
        "4294967296",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "18446744073709551615",
        "18446744073709551616",
        "-18446744073709551615",
        "99999999999999999999999",
        "3.4028235e38",
        "3.5e38",
        "-3.5e38",
        "1e39",
        "1.7976931348623157e308",
        "1e309",
        "-1e309",
        "1e-39",
        "1e-46",
        "4.9406564584124654e-324",
        "1e-400",
        "0.000000000000000000000000000000000000000000000000000000000000000000000000001",
        "123456789012345678901234567890123456789012345678901234567890.5e-10",
        "inf",
        "-inf",
        "+inf",
        "INF",
        "infinity",
        "-Infinity",
        "infin",
        "in",
        "nan",
        "-nan",
        "NaN",
        "nan(123)",
        "nan(12",
        "nan(1 2)",
        "nanq",
        "qnan",
        "snan",
        "na",
        "1",
        "2",
    };
    for (const std::string& text : texts) {
        ExpectSameReading<bool>(text);
        ExpectSameReading<short>(text);
        ExpectSameReading<unsigned short>(text);
        ExpectSameReading<int>(text);
        ExpectSameReading<unsigned>(text);
        ExpectSameReading<long>(text);
        ExpectSameReading<unsigned long>(text);
        ExpectSameReading<long long>(text);
        ExpectSameReading<unsigned long long>(text);
        ExpectSameReading<float>(text);
        ExpectSameReading<double>(text);
    }
}

TEST(SaveNumbers, WrittenFloatsReadBackAsTheStandardStreamReadsThem)
{
    for (float value : RandomFloats<float, std::uint32_t>(20000)) {
        ExpectSameReading<float>(Written(value, false));
    }
    for (double value : RandomFloats<double, std::uint64_t>(20000)) {
        ExpectSameReading<double>(Written(value, false));
    }
}

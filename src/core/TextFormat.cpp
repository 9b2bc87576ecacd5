#include "core/TextFormat.h"

#include "core/Conversions.h"

std::string WrapText(unsigned width, const std::string& text)
{
    if (text.size() < width)
        return text;

    // The result matches the text position for position (a break turns a blank into a newline),
    // so a break cuts the result back to the last blank and re-reads the text after it. The
    // count is the line's characters plus one on every line, the first too, so that no line
    // holds more than width characters where a blank allows the break.
    std::string result;
    result.reserve(text.size());
    std::size_t n = 1;
    bool blankSeen = false;
    std::size_t s = 0;
    for (std::size_t j = 0; j < text.size(); ++j) {
        if (text[j] == ' ') {
            blankSeen = true;
            s = j;
        }
        if (n > width && blankSeen && j - s < width) {
            result.resize(s);
            result += '\n';
            n = 1;
            j = s;
            continue;
        }
        result += text[j];
        ++n;
    }
    return result;
}

std::string PadRight(const std::string& text, int width, const std::string& suffix)
{
    std::string result = text;
    const long long blanks = static_cast<long long>(width) - static_cast<long long>(text.size());
    if (blanks > 0)
        result.append(static_cast<std::size_t>(blanks), ' ');
    return result + suffix;
}

std::string ReplaceTag(const std::string& text, const std::string& tag, const std::string& value)
{
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[') {
            result += text[i++];
            continue;
        }
        const std::size_t close = text.find(']', i + 1);
        if (close == std::string::npos) {
            result.append(text, i, std::string::npos);
            break;
        }
        const std::string inside = text.substr(i + 1, close - i - 1);
        if (inside == tag)
            result += value;
        else
            result += "[" + inside + "]";
        i = close + 1;
    }
    return result;
}

std::string FormatTemperature(bool fahrenheit, float celsius, int decimals)
{
    if (fahrenheit) {
        const float degrees = static_cast<float>(celsius * 1.8 + 32);
        return FloatToString(degrees, decimals) + "\xB0"
                                                  "F";
    }
    return FloatToString(celsius, decimals) + "\xB0"
                                              "C";
}

std::string FormatWeight(bool imperial, float grams, int decimals)
{
    if (imperial) {
        // 0.0022 as the game has always shown pounds, not the exact 0.00220462.
        const float pounds = static_cast<float>(grams * 0.0022);
        return FloatToString(pounds, decimals) + " lb";
    }
    return FloatToString(grams / 1000, decimals) + " kg";
}

#include "core/XMLSalvage.h"

#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

namespace {

const std::size_t npos = std::string::npos;

bool IsNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ':' || u >= 0x80;
}

// Just past the last character of the markup that begins with the '<' at `at`; npos when the
// text ends (or another markup begins) first.
std::size_t MarkupEnd(const std::string& text, std::size_t at)
{
    static const std::pair<const char*, const char*> kDelimited[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    for (const auto& [open, close] : kDelimited) {
        if (text.compare(at, std::strlen(open), open) == 0) {
            const std::size_t end = text.find(close, at + std::strlen(open));
            return end == npos ? npos : end + std::strlen(close);
        }
    }
    // A tag ends at the first '>' outside a quoted attribute value.
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        } else if (c == '<' || c == '\0') {
            return npos;
        }
    }
    return npos;
}

std::string NameAt(const std::string& text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && IsNameChar(text[end]))
        ++end;
    return text.substr(from, end - from);
}

} // namespace

std::string SalvageXML(const std::string& text)
{
    // The elements open just past the last whole tag, `good`: every step that fails stops
    // before it changes them.
    std::vector<std::string> open;
    std::size_t good = 0;
    for (std::size_t at = text.find('<'); at != npos; at = text.find('<', good)) {
        const std::size_t end = MarkupEnd(text, at);
        if (end == npos)
            break;
        const char kind = text[at + 1];
        if (kind == '/') {
            if (open.empty() || open.back() != NameAt(text, at + 2))
                break;
            open.pop_back();
        } else if (kind != '!' && kind != '?') {
            const std::string name = NameAt(text, at + 1);
            if (name.empty())
                break;
            if (text[end - 2] != '/')
                open.push_back(name);
        }
        good = end;
    }
    std::string salvaged = text.substr(0, good);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        salvaged += "</" + *it + ">";
    return salvaged;
}

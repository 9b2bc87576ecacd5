/*
 * Produces the final SVG text for a manifest entry by replacing the {{...}} placeholders in its
 * source. ExpandSource reads the file and gives it to an Expander, whose Expand copies plain text
 * and whose Placeholder resolves each marker, calling Expand again for includes. The parameters
 * looked up on the way are remembered, so CheckAllUsed makes sense only after the whole expansion.
 */
#include "SvgSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string ReadText(const std::string& path, const ManifestEntry& e)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ManifestError(e.Where(), "cannot read the art source " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Strips spaces and tabs only; text of nothing else gives an empty string.
std::string Trim(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(" \t");
    const std::size_t b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The whole text must be a number: "12" passes, "12px" and an empty string do not.
bool ParseNumber(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Four significant digits, without trailing zeros: 2.0 gives 2 and a third gives 0.3333.
std::string FormatNumber(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// The ramp steps: the same hue towards black for outlines and shade, towards white for light.
std::string RampStep(const std::string& colour, const std::string& step, const ManifestEntry& e)
{
    if (colour.size() != 7 || colour[0] != '#' ||
        colour.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw ManifestError(e.Where(), "'" + colour + "' is not a colour #rrggbb for |" + step);
    double k = 0;
    if (step == "darker")
        k = -0.55;
    else if (step == "dark")
        k = -0.3;
    else if (step == "light")
        k = 0.3;
    else if (step == "lighter")
        k = 0.55;
    else
        throw ManifestError(e.Where(), "unknown ramp step |" + step);
    const unsigned long v = std::strtoul(colour.c_str() + 1, nullptr, 16);
    char buf[8];
    int ch[3] = {int(v >> 16 & 0xff), int(v >> 8 & 0xff), int(v & 0xff)};
    // For #406080 and "light", 64 becomes 64 + 191 * 0.3 = 121, and the result is #7990a6.
    for (int& c : ch)
        c = int(std::lround(k < 0 ? c * (1 + k) : c + (255 - c) * k));
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch[0], ch[1], ch[2]);
    return buf;
}

class Expander {
public:
    Expander(const ManifestEntry& e, const std::string& artRoot) : m_e(e), m_root(artRoot) {}

    // Inserted values go straight to the output and are not scanned again, so a {{ inside a
    // parameter's value stays as it is. Included text is expanded before it comes back.
    std::string Expand(const std::string& text, int depth)
    {
        // The source itself is depth 0. The limit also ends a file that includes itself.
        if (depth > 4)
            throw ManifestError(m_e.Where(), "includes nest deeper than 4");
        std::string out;
        std::size_t pos = 0;
        while (true) {
            const std::size_t open = text.find("{{", pos);
            if (open == std::string::npos)
                break;
            const std::size_t close = text.find("}}", open);
            if (close == std::string::npos)
                throw ManifestError(m_e.Where(), "unclosed {{ in " + SourcePath(m_e, m_root));
            out.append(text, pos, open - pos);
            out += Placeholder(Trim(text.substr(open + 2, close - open - 2)), depth);
            pos = close + 2;
        }
        out.append(text, pos, std::string::npos);
        return out;
    }

    void CheckAllUsed() const
    {
        for (const auto& [key, value] : m_e.params)
            if (!m_used.count(key))
                throw ManifestError(m_e.Where(), "the source " + m_e.style +
                                                     " takes no parameter '" + key + "'");
    }

private:
    // Peels the body from the right: ramp step, default, then operation, leaving the key. In
    // {{h*2=10}} the operation applies to the default too, giving 20 when h is not set.
    std::string Placeholder(const std::string& body, int depth)
    {
        if (body.rfind("include:", 0) == 0) {
            const std::string name = Trim(body.substr(8));
            if (name.empty() || name.find("..") != std::string::npos)
                throw ManifestError(m_e.Where(), "bad include '" + name + "'");
            return Expand(ReadText(m_root + "/shared/" + name, m_e), depth + 1);
        }
        std::string key = body, fallback, step;
        bool hasFallback = false;
        const std::size_t bar = key.find('|');
        if (bar != std::string::npos) {
            step = Trim(key.substr(bar + 1));
            key = key.substr(0, bar);
        }
        const std::size_t eq = key.find('=');
        if (eq != std::string::npos) {
            fallback = Trim(key.substr(eq + 1));
            hasFallback = true;
            key = key.substr(0, eq);
        }
        char op = 0;
        double operand = 0;
        // Searched after the default is cut off, so a default may be negative. A key can't contain
        // these characters: {{line-width}} reads as line minus "width" and fails as bad
        // arithmetic.
        const std::size_t opAt = key.find_first_of("+-*/");
        if (opAt != std::string::npos) {
            op = key[opAt];
            if (!ParseNumber(Trim(key.substr(opAt + 1)), operand))
                throw ManifestError(m_e.Where(), "bad arithmetic in {{" + body + "}}");
            key = key.substr(0, opAt);
        }
        key = Trim(key);

        std::string value;
        // The size wins over parameters named W or H; those are never marked as used, so
        // CheckAllUsed rejects them.
        if (key == "W" || key == "H") {
            value = std::to_string(key == "W" ? m_e.width : m_e.height);
        } else if (auto it = m_e.params.find(key); it != m_e.params.end()) {
            value = it->second;
            m_used.insert(key);
        } else if (hasFallback) {
            value = fallback;
        } else {
            throw ManifestError(m_e.Where(),
                                "the source " + m_e.style + " needs the parameter '" + key + "'");
        }
        // Only arithmetic demands a number; otherwise the value goes in exactly as written.
        if (op) {
            double v = 0;
            if (!ParseNumber(value, v))
                throw ManifestError(m_e.Where(), "parameter " + key + " is not a number: " + value);
            if (op == '/' && operand == 0)
                throw ManifestError(m_e.Where(), "division by zero in {{" + body + "}}");
            v = op == '+'   ? v + operand
                : op == '-' ? v - operand
                : op == '*' ? v * operand
                            : v / operand;
            value = FormatNumber(v);
        }
        if (!step.empty())
            value = RampStep(value, step, m_e);
        return value;
    }

    // Both are references, so the entry and the root path must outlive the expander.
    const ManifestEntry& m_e;
    const std::string& m_root;
    // Keys found in the entry's parameters so far, in the source and its includes alike.
    std::set<std::string> m_used;
};

} // namespace

std::string SourcePath(const ManifestEntry& entry, const std::string& artRoot)
{
    return artRoot + "/" + entry.style;
}

std::string ExpandSource(const ManifestEntry& entry, const std::string& artRoot)
{
    Expander expander(entry, artRoot);
    std::string svg = expander.Expand(ReadText(SourcePath(entry, artRoot), entry), 0);
    expander.CheckAllUsed();
    return svg;
}

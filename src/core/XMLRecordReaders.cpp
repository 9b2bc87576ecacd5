/*
 * Reads lists, single values and number series out of an XML data document, and sets single texts
 * in one. The readers walk from the root through three named levels to the children they want,
 * handing null along, so a missing level simply leaves nothing to read. Lookups by reference share
 * one loop, whose callback decides whether the search goes on after a match. The recipe text and
 * the image frames are built on top of such reads. Only the writer changes a document, and no
 * state is kept between calls.
 */
#include "core/XMLRecordReaders.h"

#include "core/Conversions.h"
#include "core/Log.h"

#include <tinyxml2.h>

#include <algorithm>

using tinyxml2::XMLElement;

namespace {

const XMLElement* Child(const XMLElement* parent, const std::string& name)
{
    // Accepting a null parent is what lets calls be nested without a check at each step.
    if (!parent || name.empty())
        return nullptr;
    return parent->FirstChildElement(name.c_str());
}

const XMLElement* Path(const XMLDoc* doc, const std::string& a, const std::string& b,
                       const std::string& c)
{
    return doc ? Child(Child(Child(doc->RootElement(), a), b), c) : nullptr;
}

// Both texts must be equal exactly; the chance in the reference plays no part. The candidate must
// not be null.
bool Matches(const XMLElement* candidate, const ObjInfo& info)
{
    return ElemText(candidate->FirstChildElement("type")) == info.m_type &&
           ElemText(candidate->FirstChildElement("name")) == info.m_name;
}

// Calls f on every child of root/a/b/c named d that matches the reference, in document order,
// until f returns false.
template <class F>
void ForEachMatch(const XMLDoc* doc, const std::string& a, const std::string& b,
                  const std::string& c, const std::string& d, const ObjInfo& info, F f)
{
    for (const XMLElement* e = Child(Path(doc, a, b, c), d); e;
         e = e->NextSiblingElement(d.c_str())) {
        // The callback runs only for a match, so its false ends the search while a non-matching
        // element never does.
        if (Matches(e, info) && !f(e))
            return;
    }
}

} // namespace

std::vector<ObjInfoCount> ReadObjInfoList(const XMLDoc* doc, const std::string& a,
                                          const std::string& b, const std::string& c,
                                          const std::string& x)
{
    std::vector<ObjInfoCount> infos;
    for (const XMLElement* e = Child(Path(doc, a, b, c), x); e;
         e = e->NextSiblingElement(x.c_str())) {
        const XMLElement* type = e->FirstChildElement("type");
        // The entry is logged but still added, so the list keeps one item per element.
        if (!type)
            Log("ERROR: No type defined in xml");
        ObjInfo info(ElemText(type), ElemText(e->FirstChildElement("name")));
        if (const XMLElement* chance = e->FirstChildElement("chance"))
            info.m_chance = ValidateFloatText(chance);
        int amount = 1;
        // Raising to 1 comes first, so the clamp only ever acts on the upper bound: -3 becomes 1
        // before the clamp sees it, and 250 is held at 100.
        if (const XMLElement* amountElem = e->FirstChildElement("amount"))
            amount = ClampDataValue(std::max(ValidateIntText(amountElem), 1), 1, kMaxObjInfoAmount,
                                    "amount");
        infos.emplace_back(info, amount);
    }
    return infos;
}

float ReadCCCCFloatGivenInfo(const XMLDoc* doc, const std::string& a, const std::string& b,
                             const std::string& c, const std::string& d, const ObjInfo& info,
                             const std::string& leaf)
{
    // Stays 0 when nothing matches, which a caller cannot tell from a stored 0.
    float value = 0;
    ForEachMatch(doc, a, b, c, d, info, [&](const XMLElement* e) {
        value = ValidateFloatText(Child(e, leaf));
        // Stops at the first match even if it has no such leaf; a later match is not tried.
        return false;
    });
    return value;
}

std::string ReadCCCCStringGivenInfo(const XMLDoc* doc, const std::string& a, const std::string& b,
                                    const std::string& c, const std::string& d, const ObjInfo& info,
                                    const std::string& leaf)
{
    std::string value;
    ForEachMatch(doc, a, b, c, d, info, [&](const XMLElement* e) {
        value = ElemText(Child(e, leaf));
        return false;
    });
    return value;
}

std::vector<std::string> ReadCCCCStringListGivenInfo(const XMLDoc* doc, const std::string& a,
                                                     const std::string& b, const std::string& c,
                                                     const std::string& d, const ObjInfo& info,
                                                     const std::string& leaf)
{
    std::vector<std::string> values;
    ForEachMatch(doc, a, b, c, d, info, [&](const XMLElement* e) {
        for (const XMLElement* l = Child(e, leaf); l; l = l->NextSiblingElement(leaf.c_str()))
            values.push_back(ElemText(l));
        // Going on after each match gathers the leaves of duplicates into one list, in document
        // order.
        return true;
    });
    return values;
}

std::vector<float> ReadCCCCFloatSeries(const XMLDoc* doc, const std::string& a,
                                       const std::string& b, const std::string& c,
                                       const std::string& d)
{
    std::vector<float> values;
    const XMLElement* elem = Child(Path(doc, a, b, c), d);
    if (!elem)
        return values;
    const std::string text = ElemText(elem);
    std::string::size_type start = 0;
    // Each pass moves start beyond the separator it found, or beyond the end of the text, so the
    // loop must finish. With "5//7/" start goes 0, 2, 3, 5, 6, and the passes at 2 and 5 find
    // empty pieces.
    while (start <= text.size()) {
        std::string::size_type end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            values.push_back(StringToFloat(text.substr(start, end - start)));
        start = end + 1;
    }
    return values;
}

std::string BuildRecipeText(const XMLDoc* sheet, const ObjInfo& info, const std::string& section,
                            const std::string& title)
{
    const std::string& group = info.m_type;
    const std::string& entry = info.m_name;

    std::string ability = ReadCCCCString(sheet, group, entry, section, "ability");
    if (ability.empty())
        ability = "None";
    // The sheet's time counts 300 to the hour, so 450 gives 1.5.
    const float hours = ReadCCCCFloat(sheet, group, entry, section, "time") / 300.f;

    return "===" + title + ":===\n" + "Ability:\n " + ability + "\n" + "Materials:\n" +
           FormatObjInfoCounts(ReadObjInfoList(sheet, group, entry, section, "material"), true) +
           "Base Time:\n " + FloatToString(hours, 1) + " hours\n";
}

void ReadAnimateImages(const XMLDoc* sheet, const ObjInfo& info, std::vector<std::string>& frames)
{
    const std::vector<std::string> texts =
        ReadCCCCTexts(sheet, info.m_type, info.m_name, "image", "animate");
    if (texts.empty()) {
        // Replaces the list, dropping frames the caller already had, whereas found frames are
        // added after them.
        frames.assign(1, "");
        return;
    }
    frames.insert(frames.end(), texts.begin(), texts.end());
}

void WriteCCCCValue(XMLDoc* doc, const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d, const std::string& value)
{
    if (!doc)
        return;
    // An element without a name would be written out as broken XML.
    if (a.empty() || b.empty() || c.empty() || d.empty()) {
        Log("ERROR: WriteCCCCValue empty element name", a + "/" + b + "/" + c + "/" + d);
        return;
    }
    // Reached only once all four names are known to be filled, so a refused write leaves the
    // document untouched.
    tinyxml2::XMLNode* parent = doc->RootElement();
    if (!parent)
        parent = doc->InsertEndChild(doc->NewElement("root"));
    // Goes down one level per name, reusing the first child so named, the same one Child would
    // find. If only a/b exists, c and d are created.
    for (const std::string* name : {&a, &b, &c, &d}) {
        tinyxml2::XMLElement* next = parent->FirstChildElement(name->c_str());
        if (!next)
            next = parent->InsertEndChild(doc->NewElement(name->c_str()))->ToElement();
        parent = next;
    }
    parent->ToElement()->SetText(value.c_str());
}

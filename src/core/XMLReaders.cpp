/*
 * Walks a TinyXML-2 document from its root along a list of element names and turns what it reaches
 * into presence flags, texts, numbers or lists. The path readers pass their names to Find, which
 * takes one Child step per name, and hand the element to a text, number or sibling helper; null
 * passes through all of these, so a missing path needs no check on the way. While an XMLReadMemo
 * lives on the calling thread, Find gets the first two steps from it through a thread-local
 * pointer. A document shared between threads has to go through PrimeForSharedReads first.
 */
#include "core/XMLReaders.h"

#include "core/Conversions.h"
#include "core/Log.h"
#include "core/XMLReadMemo.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

// One step of a path. An empty name must select nothing: TinyXML-2 reads a null name as "any
// element", and never pass one.
const XMLElement* Child(const XMLNode* parent, const std::string& name)
{
    if (!parent || name.empty())
        return nullptr;
    return parent->FirstChildElement(name.c_str());
}

// Set by the memo's constructor and cleared by its destructor. Being thread-local, it needs no
// lock: a reader on another thread sees null and walks the document itself.
thread_local XMLReadMemo* memo = nullptr;

const XMLElement* Find(const XMLDoc* doc, std::initializer_list<const std::string*> path)
{
    if (!doc)
        return nullptr;
    const std::string* const* name = path.begin();
    const XMLElement* elem = doc->RootElement();
    // The memo holds only elements two steps down, so a path of one name is walked from the root.
    // For root/a/b/c the memo gives b and the loop takes the one step left to c; for root/a/b the
    // loop does not run.
    if (memo != nullptr && path.size() >= 2) {
        elem = memo->Find(doc, *name[0], *name[1]);
        name += 2;
    }
    for (; name != path.end(); ++name) {
        if (!elem)
            return nullptr;
        elem = Child(elem, **name);
    }
    return elem;
}

// The element's first child when that is text. Not GetText: TinyXML-2 skips leading comments
// there, and an element that starts with a comment has no text.
const char* TextOf(const XMLElement* elem)
{
    const XMLNode* first = elem ? elem->FirstChild() : nullptr;
    return first && first->ToText() ? first->Value() : nullptr;
}

template <class Container> Container ChildNames(const XMLElement* parent)
{
    // Names come in document order and repeat when siblings share one; texts and comments between
    // the elements are passed over.
    Container names;
    for (const XMLElement* e = parent ? parent->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement())
        names.push_back(e->Name());
    return names;
}

template <class Container>
Container ChildNamesWithAtt(const XMLElement* parent, const std::string& att,
                            const std::string& value)
{
    Container names;
    for (const XMLElement* e = parent ? parent->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        // With a second argument, Attribute returns non-null only when the value equals it, so a
        // child without the attribute is left out like one with another value.
        if (e->Attribute(att.c_str(), value.c_str()))
            names.push_back(e->Name());
    }
    return names;
}

// Texts of `first` and its later siblings of the same name, skipping those without text.
template <class Container> Container SiblingTexts(const XMLElement* first, const std::string& x)
{
    Container texts;
    for (const XMLElement* e = first; e; e = e->NextSiblingElement(x.c_str())) {
        if (const char* text = TextOf(e))
            texts.push_back(text);
    }
    return texts;
}

void PrimeNode(const XMLNode* node)
{
    // The results are dropped on purpose: each call is made for the decoding it does in place.
    // Value covers an element's name and a text node's text alike, so only attributes need a loop.
    node->Value();
    if (const XMLElement* elem = node->ToElement()) {
        for (const tinyxml2::XMLAttribute* att = elem->FirstAttribute(); att; att = att->Next()) {
            att->Name();
            att->Value();
        }
    }
    // The parser refuses documents nested deeper than 100 levels, so this recursion is bounded.
    for (const XMLNode* child = node->FirstChild(); child; child = child->NextSibling())
        PrimeNode(child);
}

} // namespace

XMLReadMemo::XMLReadMemo()
{
    // An end iterator marks an empty slot. Inserting into a std::map leaves its iterators valid
    // and nothing is erased here, so a filled slot stays good as the map grows.
    m_recent.fill(m_found.end());
    memo = this;
}

XMLReadMemo::~XMLReadMemo()
{
    // Clears the pointer of the thread this runs on, so a memo must be destroyed on the thread
    // that made it.
    memo = nullptr;
}

const XMLElement* XMLReadMemo::Find(const XMLDoc* doc, const std::string& a, const std::string& b)
{
    for (const Found::const_iterator& recent : m_recent) {
        // The end test has to come first, because an empty slot must not be dereferenced.
        if (recent != m_found.end() && recent->first.doc == doc && recent->first.a == a &&
            recent->first.b == b)
            return recent->second;
    }
    // KeyView only refers to the caller's strings, and the transparent Less compares it with
    // stored keys, so the strings are copied into a Key only on a miss.
    auto found = m_found.find(KeyView{doc, a, b});
    // A null result is stored too, so a path that is missing is also walked only once.
    if (found == m_found.end())
        found = m_found.emplace(Key{doc, a, b}, Child(Child(doc->RootElement(), a), b)).first;
    // Slots are overwritten in turn, 0, 1, 2, 3 and then 0 again; a hit in the loop above does not
    // change that order.
    m_recent[m_nextRecent] = found;
    m_nextRecent = (m_nextRecent + 1) % kRecent;
    return found->second;
}

bool HasC(const XMLDoc* doc, const std::string& a)
{
    return Find(doc, {&a}) != nullptr;
}

bool HasCC(const XMLDoc* doc, const std::string& a, const std::string& b)
{
    return Find(doc, {&a, &b}) != nullptr;
}

// Tests the full path only, so it can be false where ReadCCCString still finds a text in the
// group's default.
bool HasCCC(const XMLDoc* doc, const std::string& a, const std::string& b, const std::string& c)
{
    return Find(doc, {&a, &b, &c}) != nullptr;
}

bool HasCCCC(const XMLDoc* doc, const std::string& a, const std::string& b, const std::string& c,
             const std::string& d)
{
    return Find(doc, {&a, &b, &c, &d}) != nullptr;
}

bool HasCCCCC(const XMLDoc* doc, const std::string& a, const std::string& b, const std::string& c,
              const std::string& d, const std::string& e)
{
    return Find(doc, {&a, &b, &c, &d, &e}) != nullptr;
}

std::string ElemText(const XMLElement* elem)
{
    const char* text = TextOf(elem);
    return text ? text : "";
}

// strtof/strtol in place of a "%f"/"%d" scan: the same leading-number rule, but a value out of
// range is caught instead of being undefined.
bool ReadFloatText(const XMLElement* elem, float& value)
{
    const char* text = TextOf(elem);
    if (!text)
        return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an ERANGE left by an
    // earlier call would pass for an overflow.
    errno = 0;
    const float read = std::strtof(text, &end);
    // The C library reports underflow as a range error too, but a number too small for a
    // float is still that number, rounded towards 0; only overflow is out of range.
    const bool overflow = errno == ERANGE && std::fabs(read) == HUGE_VALF;
    // When no number could be read, as in "abc", end stays at text; in "12abc" it stops at the "a"
    // and 12 is taken.
    if (end == text || overflow)
        return false;
    value = read;
    return true;
}

bool ReadIntText(const XMLElement* elem, int& value)
{
    const char* text = TextOf(elem);
    if (!text)
        return false;
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(text, &end, 10);
    // Where long has 64 bits, 3000000000 is read whole and caught by the INT_MAX test; where it
    // has 32, strtol reports ERANGE instead.
    if (end == text || errno == ERANGE || read < INT_MIN || read > INT_MAX)
        return false;
    value = static_cast<int>(read);
    return true;
}

float ValidateFloatText(const XMLElement* elem)
{
    float value = 0;
    // A null element leaves the 0 and returns quietly. An element that exists but has no text
    // fails the read and is logged with an empty text.
    if (!elem || ReadFloatText(elem, value))
        return value;
    const char* text = TextOf(elem);
    Log("ERROR: ValidateFloatText not valid", std::string(text ? text : ""));
    return 0;
}

// "2.5" reads as 2 without a log line, since strtol stops at the point.
int ValidateIntText(const XMLElement* elem)
{
    int value = 0;
    if (!elem || ReadIntText(elem, value))
        return value;
    const char* text = TextOf(elem);
    Log("ERROR: ValidateIntText not valid", std::string(text ? text : ""));
    return 0;
}

float ClampDataValue(float value, float low, float high, const std::string& what)
{
    if (value >= low && value <= high)
        return value;
    Log("ERROR: Data value out of range: " + what, value);
    // NaN fails both tests above and this one too, so it ends at low. For a range of 0 to 10, 12
    // gives 10, and -3 and NaN give 0.
    return value > high ? high : low;
}

int ClampDataValue(int value, int low, int high, const std::string& what)
{
    if (value >= low && value <= high)
        return value;
    Log("ERROR: Data value out of range: " + what, value);
    return value > high ? high : low;
}

int ReadCInt(const std::string& name, const XMLDoc* doc)
{
    const char* text = TextOf(Find(doc, {&name}));
    // A missing element or one without text gives 0 before StringToInt is called.
    return text ? StringToInt(text, name) : 0;
}

std::string ReadCCCString(const XMLDoc* doc, const std::string& a, const std::string& b,
                          const std::string& c)
{
    if (const XMLElement* e = Find(doc, {&a, &b, &c}))
        return ElemText(e);
    // The default drops b: after root/tools/axe/name comes root/tools/name. With a memo alive, (a,
    // c) is a key of its own, so all entries of the group share that one lookup.
    return ElemText(Find(doc, {&a, &c}));
}

float ReadCCCFloat(const XMLDoc* doc, const std::string& a, const std::string& b,
                   const std::string& c)
{
    // An entry whose text is no number gives 0 and a log line; the group's value does not stand in
    // for it.
    if (const XMLElement* e = Find(doc, {&a, &b, &c}))
        return ValidateFloatText(e);
    return ValidateFloatText(Find(doc, {&a, &c}));
}

std::string ReadCCCCString(const XMLDoc* doc, const std::string& a, const std::string& b,
                           const std::string& c, const std::string& d)
{
    if (const XMLElement* e = Find(doc, {&a, &b, &c, &d}))
        return ElemText(e);
    // Only b is dropped here as well, so c and d must both exist directly under the group for the
    // default to be found.
    return ElemText(Find(doc, {&a, &c, &d}));
}

float ReadCCCCFloat(const XMLDoc* doc, const std::string& a, const std::string& b,
                    const std::string& c, const std::string& d)
{
    if (const XMLElement* e = Find(doc, {&a, &b, &c, &d}))
        return ValidateFloatText(e);
    return ValidateFloatText(Find(doc, {&a, &c, &d}));
}

std::string ReadCCCCCString(const XMLDoc* doc, const std::string& a, const std::string& b,
                            const std::string& c, const std::string& d, const std::string& e)
{
    return ElemText(Find(doc, {&a, &b, &c, &d, &e}));
}

float ReadCCCCCFloat(const XMLDoc* doc, const std::string& a, const std::string& b,
                     const std::string& c, const std::string& d, const std::string& e)
{
    return ValidateFloatText(Find(doc, {&a, &b, &c, &d, &e}));
}

std::list<std::string> StringElemReader(const XMLDoc* doc, const std::string& a)
{
    const XMLElement* parent = Find(doc, {&a});
    if (!parent) {
        // A parent that exists but has no child elements also gives an empty list, without this
        // line.
        Log("ALERT: StringElemReader elem cannot be reached");
        return {};
    }
    return ChildNames<std::list<std::string>>(parent);
}

std::list<std::string> StringElemReaderObj(const XMLDoc* doc, const std::string& a)
{
    const XMLElement* parent = Find(doc, {&a});
    if (!parent) {
        Log("ALERT: StringElemReader elem cannot be reached");
        return {};
    }
    return ChildNamesWithAtt<std::list<std::string>>(parent, "type", "obj");
}

std::list<std::string> ReadCCValuesGivenAtt(const XMLDoc* doc, const std::string& a,
                                            const std::string& att, const std::string& value)
{
    const XMLElement* parent = Find(doc, {&a});
    if (!parent) {
        Log("ERROR: ReadCCValuesGivenAtt does not exist", a);
        Log("Attribute", att);
        Log("AttributeDesc", value);
        return {};
    }
    return ChildNamesWithAtt<std::list<std::string>>(parent, att, value);
}

std::vector<std::string> ReadCCCCValuesGivenAtt(const XMLDoc* doc, const std::string& a,
                                                const std::string& b, const std::string& c,
                                                const std::string& att, const std::string& value)
{
    const XMLElement* parent = Find(doc, {&a, &b, &c});
    // A parent without child elements is logged like a missing one; when it has children but none
    // matches, the empty list comes back quietly.
    if (!parent || !parent->FirstChildElement()) {
        Log("ERROR: ReadCCCCValuesGivenAtt does not exist");
        return {};
    }
    return ChildNamesWithAtt<std::vector<std::string>>(parent, att, value);
}

std::vector<std::string> ReadCCCValueList(const XMLDoc* doc, const std::string& a,
                                          const std::string& b)
{
    const XMLElement* parent = Find(doc, {&a, &b});
    if (!parent) {
        Log("ERROR: ReadCCCValueList does not exist");
        return {};
    }
    return ChildNames<std::vector<std::string>>(parent);
}

std::vector<std::string> ReadCCCCValueList(const XMLDoc* doc, const std::string& a,
                                           const std::string& b, const std::string& c)
{
    return ChildNames<std::vector<std::string>>(Find(doc, {&a, &b, &c}));
}

std::list<std::string> ReadCCCTextList(const XMLDoc* doc, const std::string& a,
                                       const std::string& b, const std::string& x)
{
    // Taking x as a separate step reaches the same first element as the three-name path in
    // ReadCCCTexts; an empty x gives an empty list in both.
    return SiblingTexts<std::list<std::string>>(Child(Find(doc, {&a, &b}), x), x);
}

std::vector<std::string> ReadCCCTexts(const XMLDoc* doc, const std::string& a, const std::string& b,
                                      const std::string& x)
{
    return SiblingTexts<std::vector<std::string>>(Find(doc, {&a, &b, &x}), x);
}

std::vector<std::string> ReadCCCCTexts(const XMLDoc* doc, const std::string& a,
                                       const std::string& b, const std::string& c,
                                       const std::string& x)
{
    return SiblingTexts<std::vector<std::string>>(Find(doc, {&a, &b, &c, &x}), x);
}

std::vector<int> ReadCCCCCIntList(const XMLDoc* doc, const std::string& a, const std::string& b,
                                  const std::string& c, const std::string& d, const std::string& x)
{
    std::vector<int> values;
    for (const XMLElement* e = Find(doc, {&a, &b, &c, &d, &x}); e;
         e = e->NextSiblingElement(x.c_str()))
        values.push_back(ValidateIntText(e));
    return values;
}

void PrimeForSharedReads(const XMLDoc* doc)
{
    // The document is itself a node, so one call covers the whole tree. Priming changes the
    // document's inner state despite the const, so it must finish before another thread reads from
    // it.
    if (doc)
        PrimeNode(doc);
}

#pragma once

#include <list>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

// Readers of the data documents by a path of element names below the root, whatever the root
// is called. Each step takes the first child element with exactly that name; an empty name
// selects nothing. A missing path gives a neutral result (false, "", 0, an empty list).
//
// On the object sheets a is the group and b the entry, so the three- and four-level single
// value readers fall back to the group's default (root/a/c...) when the entry's own path is
// missing. Whether the element exists decides, not what it holds: an entry's empty "weight"
// reads as 0, not as the group's weight.
//
// The readers never change a document, so both threads may use them at once on a document
// that was primed after loading (PrimeForSharedReads).

using XMLDoc = tinyxml2::XMLDocument;

bool HasC(const XMLDoc* doc, const std::string& a);
bool HasCC(const XMLDoc* doc, const std::string& a, const std::string& b);
bool HasCCC(const XMLDoc* doc, const std::string& a, const std::string& b, const std::string& c);
bool HasCCCC(const XMLDoc* doc, const std::string& a, const std::string& b, const std::string& c,
             const std::string& d);
bool HasCCCCC(const XMLDoc* doc, const std::string& a, const std::string& b, const std::string& c,
              const std::string& d, const std::string& e);

// The text that stands first inside the element, or "" (no element, empty, or its first child
// is an element or a comment).
std::string ElemText(const tinyxml2::XMLElement* elem);

// The leading number of the element's text ("12abc" is 12). No element: 0 quietly. No number,
// or one out of range: 0 and an "ERROR: Validate...Text not valid" line with the text. A float
// is out of range only beyond the largest float; one too small to hold reads as that number
// rounded ("1e-40", "1e-50" is 0).
float ValidateFloatText(const tinyxml2::XMLElement* elem);
int ValidateIntText(const tinyxml2::XMLElement* elem);
// The same reading without the line: false (and `value` untouched) where those give 0 and log.
bool ReadFloatText(const tinyxml2::XMLElement* elem, float& value);
bool ReadIntText(const tinyxml2::XMLElement* elem, int& value);

// A number of a data file held to the range its use allows (a size, a loop bound, an int it is
// converted to): a value outside, or NaN, logs "ERROR: Data value out of range: " + what with
// the value and gives the nearest end of the range (NaN the low one).
float ClampDataValue(float value, float low, float high, const std::string& what);
int ClampDataValue(int value, int low, int high, const std::string& what);

// root/name converted as a whole by StringToInt, so "12abc" is 0 with its alerts.
int ReadCInt(const std::string& name, const XMLDoc* doc);

std::string ReadCCCString(const XMLDoc* doc, const std::string& a, const std::string& b,
                          const std::string& c);
float ReadCCCFloat(const XMLDoc* doc, const std::string& a, const std::string& b,
                   const std::string& c);
std::string ReadCCCCString(const XMLDoc* doc, const std::string& a, const std::string& b,
                           const std::string& c, const std::string& d);
float ReadCCCCFloat(const XMLDoc* doc, const std::string& a, const std::string& b,
                    const std::string& c, const std::string& d);
// Five levels: the full path only, no group default.
std::string ReadCCCCCString(const XMLDoc* doc, const std::string& a, const std::string& b,
                            const std::string& c, const std::string& d, const std::string& e);
float ReadCCCCCFloat(const XMLDoc* doc, const std::string& a, const std::string& b,
                     const std::string& c, const std::string& d, const std::string& e);

// Names of the child elements of root/a (all of them, or only those marked type="obj").
std::list<std::string> StringElemReader(const XMLDoc* doc, const std::string& a);
std::list<std::string> StringElemReaderObj(const XMLDoc* doc, const std::string& a);

// Names of the child elements whose attribute `att` is exactly `value`.
std::list<std::string> ReadCCValuesGivenAtt(const XMLDoc* doc, const std::string& a,
                                            const std::string& att, const std::string& value);
std::vector<std::string> ReadCCCCValuesGivenAtt(const XMLDoc* doc, const std::string& a,
                                                const std::string& b, const std::string& c,
                                                const std::string& att, const std::string& value);

// Names of all child elements of root/a/b (logs when missing) and of root/a/b/c (quiet).
std::vector<std::string> ReadCCCValueList(const XMLDoc* doc, const std::string& a,
                                          const std::string& b);
std::vector<std::string> ReadCCCCValueList(const XMLDoc* doc, const std::string& a,
                                           const std::string& b, const std::string& c);

// Texts of the children named x, skipping those without text.
std::list<std::string> ReadCCCTextList(const XMLDoc* doc, const std::string& a,
                                       const std::string& b, const std::string& x);
std::vector<std::string> ReadCCCTexts(const XMLDoc* doc, const std::string& a, const std::string& b,
                                      const std::string& x);
std::vector<std::string> ReadCCCCTexts(const XMLDoc* doc, const std::string& a,
                                       const std::string& b, const std::string& c,
                                       const std::string& x);

// ValidateIntText of every child of root/a/b/c/d named x (0 for one that is no number).
std::vector<int> ReadCCCCCIntList(const XMLDoc* doc, const std::string& a, const std::string& b,
                                  const std::string& c, const std::string& d, const std::string& x);

// TinyXML-2 decodes names, texts and attribute values in place the first time they are read.
// Reading every one of them once right after loading makes all later reads pure, so the main
// and logic threads can share the documents without a lock.
void PrimeForSharedReads(const XMLDoc* doc);

#pragma once

#include "core/ObjInfo.h"
#include "core/XMLReaders.h"

#include <string>
#include <vector>

// Readers that build records out of a section of a data document, and the one writer.
// Paths, texts and missing data behave as in XMLReaders.h.

// The children of root/a/b/c named x as object references, each described by its own "type",
// "name" and "chance" (1.0 when missing), with its "amount": missing or below 1 counts as 1,
// above kMaxObjInfoAmount is held there with the reader's line. There is no group default: an
// entry without its own list has none.
constexpr int kMaxObjInfoAmount = 100;
std::vector<ObjInfoCount> ReadObjInfoList(const XMLDoc* doc, const std::string& a,
                                          const std::string& b, const std::string& c,
                                          const std::string& x);

// Among the children of root/a/b/c named d, the ones whose "type" and "name" match the
// reference: the first leaf of the first match, or every leaf of every match for the list form.
float ReadCCCCFloatGivenInfo(const XMLDoc* doc, const std::string& a, const std::string& b,
                             const std::string& c, const std::string& d, const ObjInfo& info,
                             const std::string& leaf);
std::string ReadCCCCStringGivenInfo(const XMLDoc* doc, const std::string& a, const std::string& b,
                                    const std::string& c, const std::string& d, const ObjInfo& info,
                                    const std::string& leaf);
std::vector<std::string> ReadCCCCStringListGivenInfo(const XMLDoc* doc, const std::string& a,
                                                     const std::string& b, const std::string& c,
                                                     const std::string& d, const ObjInfo& info,
                                                     const std::string& leaf);

// The "/"-separated numbers of root/a/b/c/d; empty pieces are skipped ("5//7/" is 5, 7).
std::vector<float> ReadCCCCFloatSeries(const XMLDoc* doc, const std::string& a,
                                       const std::string& b, const std::string& c,
                                       const std::string& d);

// What a piece of work needs, for hover boxes and panels: the section's ability, materials
// (with their chances) and base time in hours.
std::string BuildRecipeText(const XMLDoc* sheet, const ObjInfo& info, const std::string& section,
                            const std::string& title);

// Appends the entry's image/animate frames. With none the list becomes exactly one empty name,
// which tells the sprite to show the entry's still image instead.
void ReadAnimateImages(const XMLDoc* sheet, const ObjInfo& info, std::vector<std::string>& frames);

// Sets the text of root/a/b/c/d, creating whatever part of the path is missing (a document
// without a root gets one named "root"). Main thread only: the options document.
void WriteCCCCValue(XMLDoc* doc, const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d, const std::string& value);

/*
 * Runs damaged XML texts through SalvageXML, compares each result exactly, and then has tinyxml2
 * parse the non-empty ones to show that they are well formed.
 */
#include "core/XMLSalvage.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

TEST(XmlSalvage, KeepsEveryWholeTagAndClosesWhatIsOpen)
{
    using namespace std::string_literals;
    // Text after the last whole tag is dropped, since a number cut short still looks like a
    // number. Open elements are then closed innermost first, so <a><b>1280 becomes <a><b></b></a>.
    const struct {
        const char* what;
        // A std::string built with the s literal keeps the embedded zero bytes, where a plain C
        // string would end at the first.
        std::string text;
        std::string kept;
    } cases[] = {
        {"whole", "<a><b>1</b></a>", "<a><b>1</b></a>"},
        {"cut after a whole element", "<a><b>1</b><c>2", "<a><b>1</b><c></c></a>"},
        {"cut inside a number", "<a><b>1280", "<a><b></b></a>"},
        {"cut inside a tag", "<a><b>1</b><c", "<a><b>1</b></a>"},
        {"cut inside an end tag", "<a><b>1</b", "<a><b></b></a>"},
        {"a declaration and a comment", "<?xml version=\"1.0\"?><!-- x > y --><a><b/>",
         "<?xml version=\"1.0\"?><!-- x > y --><a><b/></a>"},
        {"a quoted '>'", "<a><b t=\"x>y\">1</b><c", "<a><b t=\"x>y\">1</b></a>"},
        {"a cut comment", "<a><b>1</b><!-- no end", "<a><b>1</b></a>"},
        {"a mismatched end tag", "<a><b>1</c><d>2</d></a>", "<a><b></b></a>"},
        {"a stray end tag", "<a></a></b><c/>", "<a></a>"},
        {"zeros where the disk lost the end", "<a><b>1</b>\0\0\0"s, "<a><b>1</b></a>"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string kept = SalvageXML(c.text);
        EXPECT_EQ(kept, c.kept);
        // tinyxml2 reports an empty text as an error, so the empty result is not parsed.
        if (!kept.empty()) {
            tinyxml2::XMLDocument doc;
            EXPECT_EQ(doc.Parse(kept.c_str(), kept.size()), tinyxml2::XML_SUCCESS);
        }
    }
}

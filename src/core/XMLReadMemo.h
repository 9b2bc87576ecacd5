#pragma once

#include "core/XMLReaders.h"

#include <array>
#include <functional>
#include <map>
#include <string>

// While one lives, the readers (core/XMLReaders.h) on the thread that made it remember, per
// document, the element two steps below the root that each (a, b) led to: a pass that reads the
// same entries for thousands of objects (a loaded game's set-up) walks a sheet's long lists of
// groups and entries once per entry instead of once per read. The documents must not change
// while it lives. One at a time per thread.
class XMLReadMemo {
public:
    XMLReadMemo();
    ~XMLReadMemo();
    XMLReadMemo(const XMLReadMemo&) = delete;
    XMLReadMemo& operator=(const XMLReadMemo&) = delete;

    // root/a/b of the document, or null.
    const tinyxml2::XMLElement* Find(const XMLDoc* doc, const std::string& a, const std::string& b);

private:
    struct Key {
        const XMLDoc* doc;
        std::string a;
        std::string b;
    };
    struct KeyView {
        const XMLDoc* doc;
        const std::string& a;
        const std::string& b;
    };
    struct Less {
        using is_transparent = void;
        template <class L, class R> bool operator()(const L& l, const R& r) const
        {
            if (l.doc != r.doc)
                return std::less<const XMLDoc*>()(l.doc, r.doc);
            const int a = l.a.compare(r.a);
            return a != 0 ? a < 0 : l.b < r.b;
        }
    };
    using Found = std::map<Key, const tinyxml2::XMLElement*, Less>;
    Found m_found;
    // An object's reads come in runs on one entry and on the groups its missing fields fall back
    // to: the last few found answer most of them without a search.
    static constexpr std::size_t kRecent = 4;
    std::array<Found::const_iterator, kRecent> m_recent;
    std::size_t m_nextRecent = 0; // the slot the next search fills
};

#pragma once

#include <functional>
#include <map>
#include <vector>

// Objects that keep themselves alive, as map objects do through a shared pointer to themselves,
// are never freed once a load that read them is refused: the archive lets go of them and
// nothing else holds them. While a thread runs a load in such a scope, each of them registers
// how it lets go of itself; a refused load (the scope left without Accept) runs every one, an
// accepted load forgets them. Outside a scope, registering does nothing.
//
// A release may name what it frees by a key: then it is registered once for that key, and
// Forget drops it when the thing has found an owner that frees it (a family listed by its
// manager, say). Keyed releases run after the others.
class ReleaseOnRefusal {
public:
    ReleaseOnRefusal();
    ~ReleaseOnRefusal();
    ReleaseOnRefusal(const ReleaseOnRefusal&) = delete;
    ReleaseOnRefusal& operator=(const ReleaseOnRefusal&) = delete;

    void Accept();
    static void Add(std::function<void()> release, const void* key = nullptr);
    static void Forget(const void* key);

private:
    std::vector<std::function<void()>> m_releases;
    std::map<const void*, std::function<void()>> m_keyed;
    ReleaseOnRefusal* m_outer;
};

#pragma once

#include <functional>
#include <vector>

// Objects that keep themselves alive, as map objects do through a shared pointer to themselves,
// are never freed once a load that read them is refused: the archive lets go of them and
// nothing else holds them. While a thread runs a load in such a scope, each of them registers
// how it lets go of itself; a refused load (the scope left without Accept) runs every one, an
// accepted load forgets them. Outside a scope, registering does nothing.
class ReleaseOnRefusal {
public:
    ReleaseOnRefusal();
    ~ReleaseOnRefusal();
    ReleaseOnRefusal(const ReleaseOnRefusal&) = delete;
    ReleaseOnRefusal& operator=(const ReleaseOnRefusal&) = delete;

    void Accept();
    static void Add(std::function<void()> release);

private:
    std::vector<std::function<void()>> m_releases;
    ReleaseOnRefusal* m_outer;
};

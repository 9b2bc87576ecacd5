#pragma once

#include <sys/resource.h>

#include <cstddef>

// Caps the process's address space at what it uses now plus `headroom` bytes, for the life of the
// object, so that an unbounded allocation fails at once with std::bad_alloc instead of taking
// the machine's memory. Does nothing under the sanitizers, which reserve vast shadow regions.
class MemoryCap {
public:
    explicit MemoryCap(std::size_t headroom);
    ~MemoryCap();
    MemoryCap(const MemoryCap&) = delete;
    MemoryCap& operator=(const MemoryCap&) = delete;

private:
    rlimit m_previous{};
    bool m_capped = false;
};

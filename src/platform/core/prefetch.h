#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Asks for the cache lines of the `bytes` at `p` ahead of their use. For walks over many
// records spread over the heap (objects, their components, the bodies' links): with the
// physics step in between, each record has left the caches since the last walk, and a walk
// that waits for one record after the other spends most of its time waiting. The caller asks
// a few records ahead of the one it works on, for writing if it will write them. On a
// compiler without the builtin, it does nothing.
inline void Prefetch(const void* p, std::size_t bytes, bool forWriting = false) {
#if defined(__GNUC__)
    constexpr std::uintptr_t kLine = 64;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    for (std::uintptr_t line = at & ~(kLine - 1); line < at + bytes; line += kLine) {
        const auto* l = reinterpret_cast<const void*>(line);
        if (forWriting)
            __builtin_prefetch(l, 1);
        else
            __builtin_prefetch(l, 0);
    }
#else
    (void)p;
    (void)bytes;
    (void)forWriting;
#endif
}

}  // namespace engine

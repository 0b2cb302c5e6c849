#pragma once
#include <cstddef>

namespace engine {

// Asks for the cache lines of the `bytes` at `p` ahead of their use. For walks over many
// records spread over the heap (objects, their components, the bodies' links): with the
// physics step in between, each record has left the caches since the last walk, and a walk
// that waits for one record after the other spends most of its time waiting. The caller asks
// a few records ahead of the one it works on, for writing if it will write them. On a
// compiler without the builtin, it does nothing.
//
// A walk over fewer records than kPrefetchFrom asks for nothing: a mini-game's few hundred
// objects and components, and their bodies, mostly stay in the caches from one walk to the
// next, and asking would only add instructions (about 1 % of a mini-game's when every walk
// asked).
constexpr std::size_t kPrefetchFrom = 256;
inline void Prefetch(const void* p, std::size_t bytes, bool forWriting = false) {
#if defined(__GNUC__)
    // Every 64 bytes and the last byte: that is each line the bytes touch, wherever they start.
    // Where it matters `bytes` is a constant, and the loop unrolls into a few instructions.
    const char* c = static_cast<const char*>(p);
    for (std::size_t at = 0; at < bytes + 63; at += 64) {
        const char* l = at < bytes ? c + at : c + bytes - 1;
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

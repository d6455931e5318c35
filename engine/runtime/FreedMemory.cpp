// SPDX-License-Identifier: MIT
#include "engine/runtime/FreedMemory.h"

// Any standard header defines __GLIBC__ on glibc; without one the test below is always false and
// nothing is ever handed back.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora::engine {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void useOneHeapForAllThreads()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace velmora::engine

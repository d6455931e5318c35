// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {

/// Hands the memory that the process has freed back to the system. The allocator keeps freed blocks
/// for reuse, so after a large temporary (a decoded file, an archive being unpacked) the resident size
/// stays at its peak until the allocator gives them up; this asks it to, once such work is over.
void returnFreedMemory();

/// Makes every thread allocate from the one heap that returnFreedMemory() hands back. The allocator
/// gives each thread that allocates its own heap, kept whole once the thread's work is done; the app's
/// work runs on the event thread, and Qt's helper threads (network, bus, network reachability) only
/// pass data to it, so their heaps add resident memory that is never given back. Called first thing
/// in main, before any thread starts.
void useOneHeapForAllThreads();

} // namespace velmora::engine

// SPDX-License-Identifier: MIT
#pragma once

namespace velmora::engine {

/// Hands the memory that the process has freed back to the system. The allocator keeps freed blocks
/// for reuse, so after a large temporary (a decoded file, an archive being unpacked) the resident size
/// stays at its peak until the allocator gives them up; this asks it to, once such work is over.
void returnFreedMemory();

} // namespace velmora::engine

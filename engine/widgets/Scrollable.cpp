// SPDX-License-Identifier: MIT
#include "engine/widgets/Scrollable.h"

#include "engine/display/Group.h"

namespace velmora::engine {

// Climbs from the object's parent, so a scrolling widget passed in is not returned as its own
// holder.
Scrollable* enclosingScrollable(const DisplayObject& object)
{
    for (Group* g = object.parent(); g; g = g->parent())
        if (auto* s = dynamic_cast<Scrollable*>(g))
            return s;
    return nullptr;
}

} // namespace velmora::engine

// SPDX-License-Identifier: MIT
#include "engine/widgets/ObjectRef.h"

namespace velmora::engine {

ObjectRef::ObjectRef(DisplayObject* object)
    : m_object(object)
    , m_alive(object ? object->lifetime() : std::weak_ptr<const void>())
{
}

bool sendTouch(const ObjectRef& object, TouchEvent event)
{
    DisplayObject* o = object.get();
    if (!o || !o->touchHandler())
        return false;
    // A copy: the handler may destroy its own object, and with it the stored handler.
    const DisplayObject::TouchHandler handler = o->touchHandler();
    event.target = o;
    return handler(event);
}

} // namespace velmora::engine

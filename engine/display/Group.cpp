// SPDX-License-Identifier: MIT
#include "engine/display/Group.h"

#include <algorithm>

namespace velmora::engine {

Group::Group() = default;

Group::~Group()
{
    // Children die before the group's own fields; none may point back at a parent that is going.
    for (auto& c : m_children)
        c->m_parent = nullptr;
}

DisplayObject* Group::insert(std::size_t index, std::unique_ptr<DisplayObject> object)
{
    // Refusing null here keeps every entry of m_children valid, so the loops over the children
    // dereference them unchecked.
    if (!object)
        return nullptr;
    DisplayObject* raw = object.get();
    raw->m_parent = this;
    // An index past the end means on top; without the clamp the iterator below would lie outside
    // the vector.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    return raw;
}

// Ownership passes to the caller, and dropping the result destroys the object. A null or foreign
// pointer matches no child and leaves the group as it was.
std::unique_ptr<DisplayObject> Group::take(DisplayObject* object)
{
    const std::size_t i = indexOf(object);
    if (i == m_children.size())
        return nullptr;
    std::unique_ptr<DisplayObject> out = std::move(m_children[i]);
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
    out->m_parent = nullptr;
    return out;
}

void Group::clear()
{
    // Take the children out first: a destructor that looks at this group sees it empty.
    auto children = std::move(m_children);
    m_children.clear();
    // The parent links are cut before the local vector goes out of scope and destroys the
    // children.
    for (auto& c : children)
        c->m_parent = nullptr;
}

void Group::toFront(DisplayObject* object)
{
    // The size is read after take() has removed the object: with three children, it goes back in
    // at index 2, the last place. For an object that isn't a child, nothing happens.
    if (auto owned = take(object))
        insert(m_children.size(), std::move(owned));
}

void Group::toBack(DisplayObject* object)
{
    // Index 0 is painted first, so every sibling covers it.
    if (auto owned = take(object))
        insert(0, std::move(owned));
}

std::size_t Group::indexOf(const DisplayObject* object) const
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [object](const auto& c) { return c.get() == object; });
    return static_cast<std::size_t>(it - m_children.begin());
}

DisplayObject* Group::findById(const std::string& id)
{
    if (this->id() == id)
        return this;
    // Each child's subtree is searched before its next sibling, so with duplicate ids a nested
    // object can win over a later direct child.
    for (auto& c : m_children) {
        if (c->id() == id)
            return c.get();
        if (auto* g = dynamic_cast<Group*>(c.get()))
            if (auto* found = g->findById(id))
                return found;
    }
    return nullptr;
}

QRectF Group::localBox() const
{
    QRectF box;
    for (const auto& c : m_children) {
        // Each child's box is mapped into this group's coordinates before joining; nested groups
        // recurse through their own localBox().
        const QRectF r = c->localTransform().mapRect(c->localBox());
        box = box.isNull() ? r : box.united(r);
    }
    return box;
}

Bounds Group::contentBounds() const
{
    // A group without children reports a zero-sized box at its origin, so it still has a position
    // in content coordinates.
    if (m_children.empty()) {
        const Point at = localToContent({0, 0});
        return {at.x, at.y, 0, 0};
    }
    QRectF box;
    for (const auto& c : m_children) {
        // The children's bounds are already in content coordinates, so they are joined without a
        // further transform.
        const Bounds b = c->contentBounds();
        const QRectF r(b.x, b.y, b.width, b.height);
        box = box.isNull() ? r : box.united(r);
    }
    return {box.x(), box.y(), box.width(), box.height()};
}

void Group::paint(QPainter& painter) const
{
    paintChildren(painter);
}

void Group::paintChildren(QPainter& painter) const
{
    for (const auto& c : m_children)
        c->render(painter);
}

} // namespace velmora::engine

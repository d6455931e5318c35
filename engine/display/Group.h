// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/DisplayObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace velmora::engine {

/// A display object that owns and paints its children, in order: the last child is on top.
/// Its box is what its children cover; setting its width or height does nothing.
class Group : public DisplayObject {
public:
    Group();
    ~Group() override;

    std::string kind() const override { return "group"; }

    /// Creates a child on top of the others.
    template <class T, class... A> T* create(A&&... args)
    {
        auto object = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = object.get();
        insert(numChildren(), std::move(object));
        return raw;
    }
    /// Adds an object at a position in the child order (clamped to the ends); returns it.
    DisplayObject* insert(std::size_t index, std::unique_ptr<DisplayObject> object);
    DisplayObject* append(std::unique_ptr<DisplayObject> object)
    {
        return insert(numChildren(), std::move(object));
    }
    /// Gives up a child without destroying it; empty when the object is not a child of this group.
    std::unique_ptr<DisplayObject> take(DisplayObject* object);
    /// Destroys every child.
    void clear();

    void toFront(DisplayObject* object);
    void toBack(DisplayObject* object);

    std::size_t numChildren() const { return m_children.size(); }
    DisplayObject* child(std::size_t index) const
    {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    /// The position of a child, or numChildren() when it is not one.
    std::size_t indexOf(const DisplayObject* object) const;
    /// The first object of the subtree (this group included) with that id, depth first.
    DisplayObject* findById(const std::string& id);

    double width() const override { return localBox().width(); }
    double height() const override { return localBox().height(); }
    void setWidth(double) override {}
    void setHeight(double) override {}
    QRectF localBox() const override;
    Bounds contentBounds() const override;
    bool containsLocal(QPointF) const override { return false; }

    /// Containers clip their children, plain groups do not.
    virtual bool clipsChildren() const { return false; }

protected:
    void paint(QPainter& painter) const override;
    void paintChildren(QPainter& painter) const;

private:
    std::vector<std::unique_ptr<DisplayObject>> m_children;
};

} // namespace velmora::engine

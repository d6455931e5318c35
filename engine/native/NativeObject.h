// SPDX-License-Identifier: MIT
#pragma once

#include "engine/display/Geometry.h"
#include "engine/display/ObjectRef.h"
#include "engine/runtime/Lifetime.h"

#include <memory>

namespace velmora::engine {

class NativeLayer;

/// A native object's place on the screen and its visibility. The position is the centre, in
/// content units; placed in a display object, it is in that object's own coordinates and the
/// native object follows it (when the object slides or scrolls), shows only while the object is
/// shown, and is removed with it.
class NativeObject {
public:
    NativeObject(const NativeObject&) = delete;
    NativeObject& operator=(const NativeObject&) = delete;
    virtual ~NativeObject();

    double x() const { return m_x; }
    double y() const { return m_y; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setPosition(double x, double y);
    void setSize(double width, double height);

    /// nullptr: content coordinates.
    void placeIn(DisplayObject* object);
    DisplayObject* placedIn() const;
    /// Where it is on the content area now.
    Bounds contentBounds() const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    /// Visible, and its display object (if any) shown on the stage.
    bool isShown() const;

    /// Removes the object from its layer; it is destroyed at the next frame, so this is safe from
    /// inside its own listener.
    void removeSelf();
    bool isRemoved() const { return m_removed; }
    /// Expires when the object is destroyed: for calls that may come after it.
    std::weak_ptr<const void> lifetime() const { return m_lifetime.token(); }

protected:
    explicit NativeObject(NativeLayer& layer);
    /// Tells the window (if any) that something it shows has changed.
    void changed();

    NativeLayer& m_layer;

private:
    friend class NativeLayer;

    bool placementLost() const { return m_placedIn.isSet() && !m_placedIn; }

    double m_x = 0;
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
    bool m_visible = true;
    bool m_removed = false;
    ObjectRef<DisplayObject> m_placedIn;
    Lifetime m_lifetime;
};

} // namespace velmora::engine

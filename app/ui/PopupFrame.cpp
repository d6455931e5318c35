// SPDX-License-Identifier: MIT
#include "app/ui/PopupFrame.h"

#include "app/ui/ImageSheetHelper.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"

namespace velmora::app {

// Builds the shared base of dialogs and popups in the overlay: a centred group, a shade that takes
// all input reaching it, then the picture. The ids of both parts derive from the group's id. The
// returned pointers are not owned by the caller.
void swallowTouches(engine::DisplayObject& object)
{
    object.setTouchHandler([](const engine::TouchEvent&) { return true; });
    object.setTapHandler([](const engine::TapEvent&) { return true; });
}

PopupFrame PopupFrame::create(UiContext& ui, const std::string& id, double shadeAlpha, double pictureHeight)
{
    const Properties& p = ui.properties();
    PopupFrame frame;
    frame.group = ui.overlay().create<engine::Group>();
    frame.group->setId(id);
    frame.group->setPosition(p.centerX(), p.centerY());

    frame.shade = frame.group->create<engine::Rect>(p.width(), p.height());
    frame.shade->setId(id + "Shade");
    frame.shade->setFillColor({0, 0, 0, shadeAlpha});
    swallowTouches(*frame.shade);

    // Appended after the shade, so the picture is drawn over it.
    frame.picture = frame.group->append(ui.imageSheetHelper().Image(Picture, Width, pictureHeight));
    frame.picture->setId(id + "Picture");
    return frame;
}

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#include "app/screens/compose/DimmedPanel.h"

#include "app/ui/ImageSheetHelper.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"

namespace velmora::app {

// Builds the dialog frame under the given parent and returns two plain pointers: view is shown,
// hidden and removed as a whole, while panel takes the content. The shade is created before the
// panel so that it lies beneath it. showOnTop later reveals the view and needs it to be attached
// to a parent still.
DimmedPanel DimmedPanel::create(UiContext& ui, engine::Group& parent, const std::string& id,
                                const std::string& picture, double width, double height)
{
    const Properties& p = ui.properties();
    DimmedPanel frame;
    frame.view = parent.create<engine::Group>();
    frame.view->setId(id);
    auto* shade = frame.view->create<engine::Rect>(p.width(), p.height());
    shade->setPosition(p.centerX(), p.centerY());
    shade->setFillColor({0, 0, 0, ShadeAlpha});
    swallowTouches(*shade);
    frame.panel = frame.view->create<engine::Group>();
    frame.panel->setPosition(p.centerX(), p.centerY());
    frame.panel->append(ui.imageSheetHelper().Image(picture, width, height))->setId(id + "Panel");
    return frame;
}

void showOnTop(engine::Group& view)
{
    view.setVisible(true);
    view.parent()->toFront(&view);
}

} // namespace velmora::app

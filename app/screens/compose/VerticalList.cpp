// SPDX-License-Identifier: MIT
#include "app/screens/compose/VerticalList.h"

#include "engine/display/Group.h"
#include "engine/widgets/ScrollView.h"

namespace velmora::app {

// Fills one set of scroll options and builds the view through the parent group, so the caller gets
// a plain pointer to use, not to delete. Position and size pass through unchanged; the fixed
// options make every list scroll alike.
engine::ScrollView* createVerticalList(engine::Stage& stage, engine::Group& parent, double left, double top,
                                       double width, double height, double bottomMargin)
{
    engine::ScrollView::Options options;
    options.left = left;
    options.top = top;
    options.width = width;
    options.height = height;
    options.backgroundColor = engine::Color::transparent();
    options.horizontalScrollDisabled = true;
    options.bounce = false;
    options.bottomMargin = bottomMargin;
    return parent.create<engine::ScrollView>(stage, options);
}

} // namespace velmora::app

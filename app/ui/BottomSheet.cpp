// SPDX-License-Identifier: MIT
#include "app/ui/BottomSheet.h"

#include "app/core/Properties.h"
#include "app/ui/Palette.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/runtime/Runtime.h"

namespace velmora::app {

namespace {
// Builds a hidden group holding a full-screen shade and a panel parked just below the screen, then
// animates both between their hidden and shown states. Sliding in makes the group visible before
// the transitions start; sliding out hides it only when the panel's transition completes. The
// wheel is not created here: wheelOptions() only describes one that fits under the tool bar.
constexpr double WheelFontSize = 18;
} // namespace

BottomSheet::BottomSheet(engine::Runtime& runtime, const Properties& properties, engine::Group& parent,
                         const std::string& id, double shadeAlpha)
    : m_runtime(runtime)
    , m_properties(properties)
    , m_shadeAlpha(shadeAlpha)
{
    const Properties& p = properties;
    m_view = parent.create<engine::Group>();
    m_view->setId(id);
    m_view->setVisible(false);
    m_shade = m_view->create<engine::Rect>(p.width(), p.height());
    m_shade->setPosition(p.centerX(), p.centerY());
    m_shade->setFillColor(palette::Black);
    m_shade->setAlpha(0);

    m_panel = m_view->create<engine::Group>();
    m_panel->setPosition(0, p.y() + p.height());
    m_toolBar = m_panel->create<engine::Rect>(p.width(), ToolBarHeight);
    // Anchored at its top edge, so the panel's y is also the tool bar's top.
    m_toolBar->setAnchor(0.5, 0);
    m_toolBar->setPosition(p.centerX(), 0);
    m_toolBar->setFillColor({0.96, 0.94, 0.9, 1});
}

BottomSheet::~BottomSheet()
{
    // The completion callback of slideOut() captures this object, so running transitions are
    // cancelled before the group and its children go.
    m_runtime.transitions().cancelAll(*m_panel);
    m_runtime.transitions().cancelAll(*m_shade);
    m_view->removeSelf();
}

bool BottomSheet::isShown() const
{
    return m_view->isVisible();
}

void BottomSheet::slideIn()
{
    const Properties& p = m_properties;
    m_view->setVisible(true);
    m_view->parent()->toFront(m_view);
    m_runtime.transitionTo(*m_shade, {{{engine::Property::Alpha, m_shadeAlpha}}, Properties::slideMenuTime});
    // Height is 44 + 32 * 5 = 204, so with y() 0 and height() 480 the panel comes to rest at 276.
    m_runtime.transitionTo(*m_panel,
                           {{{engine::Property::Y, p.y() + p.height() - Height}}, Properties::slideMenuTime});
}

void BottomSheet::slideOut(std::function<void()> hidden)
{
    const Properties& p = m_properties;
    m_runtime.transitionTo(*m_shade, {{{engine::Property::Alpha, 0}}, Properties::slideMenuTime});
    engine::TransitionSpec lower{{{engine::Property::Y, p.y() + p.height()}}, Properties::slideMenuTime};
    // isShown() stays true until this runs, and the group is hidden before the caller's callback,
    // which may be empty.
    lower.onComplete = [this, hidden = std::move(hidden)] {
        m_view->setVisible(false);
        if (hidden)
            hidden();
    };
    m_runtime.transitionTo(*m_panel, std::move(lower));
}

engine::PickerWheel::Options BottomSheet::wheelOptions(std::vector<std::string> rows, std::size_t start) const
{
    engine::PickerWheel::Options options;
    options.left = m_properties.x();
    options.top = ToolBarHeight;
    options.width = m_properties.width();
    options.rowHeight = RowHeight;
    options.visibleRows = VisibleRows;
    options.fontName = Properties::pickerWheelFont;
    options.fontSize = WheelFontSize;
    options.columns = {engine::PickerColumn{std::move(rows), start}};
    return options;
}

} // namespace velmora::app

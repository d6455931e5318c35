// SPDX-License-Identifier: MIT
#include "app/screens/compose/PizzaPicker.h"

#include "app/core/Properties.h"
#include "app/screens/compose/PizzaComposition.h"
#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/SimpleButton.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgets/PickerWheel.h"

namespace velmora::app {

namespace {
constexpr double ToolBarHeight = 44;
constexpr double RowHeight = 32;
constexpr int VisibleRows = 5;
constexpr double SheetHeight = ToolBarHeight + RowHeight * VisibleRows;
constexpr double ShadeAlpha = 0.4;
} // namespace

PizzaPicker::PizzaPicker(UiContext& ui, Properties& properties, engine::Group& parent)
    : m_ui(ui)
    , m_properties(properties)
{
    const Properties& p = properties;
    m_view = parent.create<engine::Group>();
    m_view->setId("pizzaPicker");
    m_view->setVisible(false);
    auto* shade = m_view->create<engine::Rect>(p.width(), p.height());
    shade->setPosition(p.centerX(), p.centerY());
    shade->setFillColor({0, 0, 0, 1});
    shade->setAlpha(0);
    swallowTouches(*shade);
    m_shade = shade;

    m_sheet = m_view->create<engine::Group>();
    m_sheet->setPosition(0, p.y() + p.height());
    auto* bar = m_sheet->create<engine::Rect>(p.width(), ToolBarHeight);
    bar->setAnchor(0.5, 0);
    bar->setPosition(p.centerX(), 0);
    bar->setFillColor({0.96, 0.94, 0.9, 1});
    swallowTouches(*bar);
    const auto arrow = [&](const char* id, double x, bool mirrored) {
        SimpleButton::Options o;
        o.active = "arrow-detail.png";
        o.inactive = o.active;
        o.touchArea = 0.6;
        o.callback = std::function<void()>([this] { other(); });
        auto* b = m_sheet->create<SimpleButton>(ui, std::move(o));
        b->setId(id);
        b->setPosition(x, ToolBarHeight / 2);
        if (mirrored)
            b->setScale(-1, 1);
    };
    arrow("pickerPrevious", p.x() + 24, true);
    arrow("pickerNext", p.x() + 60, false);
    auto confirmText = std::make_unique<engine::Text>(ui.fonts(), ui.getText("pizzaPickerConfirmText"),
                                                      Properties::boldFont, 16);
    confirmText->setFillColor(palette::Tomato);
    SimpleButton::Options o;
    o.activeObject = std::move(confirmText);
    o.segmented = true;
    o.callback = std::function<void()>([this] { confirm(); });
    auto* done = m_sheet->create<SimpleButton>(ui, std::move(o));
    done->setId("pickerConfirm");
    done->setPosition(p.x() + p.width() - 40, ToolBarHeight / 2);
}

PizzaPicker::~PizzaPicker()
{
    if (isShown() || m_properties.blockScreen)
        m_properties.blockScreen = false;
    m_ui.runtime().transitions().cancelAll(*m_sheet);
    m_ui.runtime().transitions().cancelAll(*m_shade);
    m_view->removeSelf();
}

bool PizzaPicker::isShown() const
{
    return m_view->isVisible();
}

std::vector<std::string> PizzaPicker::labels(const std::string& kind) const
{
    std::vector<std::string> texts;
    if (kind == Doughs)
        for (const DoughVariant& dough : m_doughs)
            texts.push_back(PizzaComposition::doughPickerText(dough));
    else
        for (const Variant& size : m_sizes)
            texts.push_back(size.unit.value_or(""));
    return texts;
}

void PizzaPicker::show(const std::string& kind, const std::vector<Variant>& sizes,
                       const std::vector<DoughVariant>& doughs, std::size_t start, Callback callback)
{
    m_sizes = sizes;
    m_doughs = doughs;
    m_kind = kind;
    m_start = start;
    m_callback = std::move(callback);
    build();
    m_properties.blockScreen = true;
    m_view->setVisible(true);
    m_view->parent()->toFront(m_view);
    const Properties& p = m_properties;
    m_ui.runtime().transitionTo(
        *m_sheet, {{{engine::Property::Y, p.y() + p.height() - SheetHeight}}, Properties::slideMenuTime});
    m_ui.runtime().transitionTo(*m_shade,
                                {{{engine::Property::Alpha, ShadeAlpha}}, Properties::slideMenuTime});
}

void PizzaPicker::build()
{
    if (m_wheel)
        m_wheel->removeSelf();
    const std::vector<std::string> rows = labels(m_kind);
    const auto recorded = m_recorded.find(m_kind);
    const std::size_t start = recorded != m_recorded.end() ? recorded->second.position : m_start;
    engine::PickerWheel::Options options;
    options.left = m_properties.x();
    options.top = ToolBarHeight;
    options.width = m_properties.width();
    options.rowHeight = RowHeight;
    options.visibleRows = VisibleRows;
    options.fontName = Properties::pickerWheelFont;
    options.fontSize = 18;
    options.columns = {engine::PickerColumn{rows, start > 0 ? start - 1 : 0}};
    m_wheel = m_sheet->create<engine::PickerWheel>(m_ui.stage(), options);
    m_wheel->setId("pickerWheel");
    record();
}

void PizzaPicker::record()
{
    if (!m_wheel || m_wheel->numColumns() == 0 || labels(m_kind).empty())
        return;
    m_recorded[m_kind] = {m_wheel->selectedRow(0) + 1, m_wheel->selectedText(0)};
}

void PizzaPicker::other()
{
    record();
    m_kind = m_kind == Sizes ? Doughs : Sizes;
    build();
}

void PizzaPicker::confirm()
{
    if (!isShown())
        return;
    record();
    const Properties& p = m_properties;
    m_ui.runtime().transitionTo(*m_shade, {{{engine::Property::Alpha, 0}}, Properties::slideMenuTime});
    engine::TransitionSpec lower{{{engine::Property::Y, p.y() + p.height()}}, Properties::slideMenuTime};
    lower.onComplete = [this] {
        m_view->setVisible(false);
        m_properties.blockScreen = false;
    };
    m_ui.runtime().transitionTo(*m_sheet, std::move(lower));
    // The callback runs at once, while the sheet is still going down.
    if (m_callback)
        m_callback(m_kind, m_recorded);
}

} // namespace velmora::app

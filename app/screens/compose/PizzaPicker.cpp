// SPDX-License-Identifier: MIT
#include "app/screens/compose/PizzaPicker.h"

#include "app/core/Properties.h"
#include "app/screens/compose/PizzaComposition.h"
#include "app/ui/BottomSheet.h"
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
// Runs a bottom sheet with one picker wheel that shows either a pizza's sizes or its doughs.
// show() stores the lists and the callback, build() makes the wheel for the current kind, and
// record() notes its row in m_recorded, which outlasts both a switch of kind and the closing of
// the sheet. Confirming hands that map to the callback. A wheel's row has to be recorded before
// the kind changes or the wheel is replaced.
constexpr double ShadeAlpha = 0.4;
} // namespace

PizzaPicker::PizzaPicker(UiContext& ui, Properties& properties, engine::Group& parent)
    : m_ui(ui)
    , m_properties(properties)
    , m_sheet(std::make_unique<BottomSheet>(ui.runtime(), properties, parent, "pizzaPicker", ShadeAlpha))
{
    const Properties& p = properties;
    swallowTouches(m_sheet->shade());
    swallowTouches(m_sheet->toolBar());
    engine::Group& panel = m_sheet->panel();
    // Both arrows call other(): with just two kinds, going back and going forward lead to the same
    // one.
    const auto arrow = [&](const char* id, double x, bool mirrored) {
        SimpleButton::Options o;
        o.active = "arrow-detail.png";
        o.inactive = o.active;
        o.touchArea = 0.6;
        o.callback = std::function<void()>([this] { other(); });
        auto* b = panel.create<SimpleButton>(ui, std::move(o));
        b->setId(id);
        b->setPosition(x, BottomSheet::ToolBarHeight / 2);
        // A negative x scale mirrors the right-pointing use of the picture, so one image serves
        // both arrows.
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
    auto* done = panel.create<SimpleButton>(ui, std::move(o));
    done->setId("pickerConfirm");
    done->setPosition(p.x() + p.width() - 40, BottomSheet::ToolBarHeight / 2);
}

PizzaPicker::~PizzaPicker()
{
    // The flag is otherwise cleared only when slideOut() calls back, so a picker destroyed while
    // open has to clear it itself.
    if (isShown() || m_properties.blockScreen)
        m_properties.blockScreen = false;
}

bool PizzaPicker::isShown() const
{
    return m_sheet->isShown();
}

std::vector<std::string> PizzaPicker::labels(const std::string& kind) const
{
    std::vector<std::string> texts;
    // Any kind other than Doughs is read as sizes. A size without a unit still gets an empty row,
    // which keeps row numbers equal to positions in the list.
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
    // The lists are copied because other() builds a wheel from them later, after this call has
    // returned. They must be stored before build(), which reads them.
    m_sizes = sizes;
    m_doughs = doughs;
    m_kind = kind;
    m_start = start;
    m_callback = std::move(callback);
    build();
    m_properties.blockScreen = true;
    m_sheet->slideIn();
}

void PizzaPicker::build()
{
    if (m_wheel)
        m_wheel->removeSelf();
    const std::vector<std::string> rows = labels(m_kind);
    const auto recorded = m_recorded.find(m_kind);
    // A recorded row wins over the start given by the caller, also one recorded during an earlier
    // showing.
    const std::size_t start = recorded != m_recorded.end() ? recorded->second.position : m_start;
    // Positions are 1-based and wheel rows 0-based: position 3 becomes row 2. A start of 0 becomes
    // row 0 instead of wrapping around.
    m_wheel = m_sheet->panel().create<engine::PickerWheel>(
        m_ui.stage(), m_sheet->wheelOptions(rows, start > 0 ? start - 1 : 0));
    m_wheel->setId("pickerWheel");
    // Recording at once means that a kind counts as chosen as soon as it is shown, even if the
    // wheel is never turned.
    record();
}

void PizzaPicker::record()
{
    // Without rows there is nothing to select, so an empty list leaves no entry in the map and the
    // callback has to cope with a missing kind.
    if (!m_wheel || m_wheel->numColumns() == 0 || labels(m_kind).empty())
        return;
    m_recorded[m_kind] = {m_wheel->selectedRow(0) + 1, m_wheel->selectedText(0)};
}

void PizzaPicker::other()
{
    // Must run first: record() files the row under m_kind and reads the wheel that build() is
    // about to remove.
    record();
    m_kind = m_kind == Sizes ? Doughs : Sizes;
    build();
}

void PizzaPicker::confirm()
{
    if (!isShown())
        return;
    // Takes the wheel's final row, which may have moved since build() recorded it.
    record();
    // The screen stays blocked until the sheet has finished sliding out, although the choice is
    // handed over before that.
    m_sheet->slideOut([this] { m_properties.blockScreen = false; });
    // The callback runs at once, while the sheet is still going down.
    if (m_callback)
        m_callback(m_kind, m_recorded);
}

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#include "app/ui/SimpleButton.h"

#include "app/ui/FilterAdder.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/UiContext.h"
#include "engine/display/Circle.h"
#include "engine/display/Stage.h"
#include "engine/runtime/EventBus.h"
#include "engine/widgets/Scrollable.h"

#include <cmath>

namespace velmora::app {

// Follows one touch at a time on a picture button and runs its callback on release. A touch that
// begins takes the stage focus for its id, moves switch the pressed look as the finger crosses the
// tolerance square, and the end gives the focus back before the callback runs. Deactivating, or a
// list taking the touch over, ends the press through the same release step but without the
// callback.
void runButtonCallback(UiContext& ui, const ButtonCallback& callback)
{
    if (const auto* function = std::get_if<std::function<void()>>(&callback)) {
        if (*function)
            (*function)();
    } else if (const auto* eventName = std::get_if<std::string>(&callback)) {
        ui.events().dispatch(*eventName);
    }
}

SimpleButton::SimpleButton(UiContext& ui, Options options)
    : m_ui(ui)
    , m_callback(std::move(options.callback))
    , m_segmented(options.segmented)
{
    const ImageSheetHelper& sheets = ui.imageSheetHelper();
    // A size counts only when both w and h are given; one alone falls back to the sheet frame.
    const auto picture = [&](const std::string& name) {
        return options.w && options.h ? sheets.Image(name, *options.w, *options.h) : sheets.Image(name);
    };
    if (m_segmented) {
        // Without a ready object the picture pointer stays null, which is why later code checks
        // it.
        if (options.activeObject)
            m_activePicture = append(std::move(options.activeObject));
    } else {
        // The pressed picture is added first, so it lies under the released one, and starts
        // hidden.
        if (!options.inactive.empty() && options.inactive != options.active) {
            m_inactivePicture = append(picture(options.inactive));
            m_inactivePicture->setVisible(false);
        }
        m_activePicture = append(picture(options.active));
    }
    if (!options.content.empty())
        append(sheets.Image(options.content));
    if (options.touchArea && m_activePicture) {
        // An active picture 60 wide with a touchArea of 0.2 gives a radius of 42.
        auto* circle = create<engine::Circle>(m_activePicture->width() * (0.5 + *options.touchArea));
        circle->setAlpha(0);
        // The circle is fully transparent, so it is marked as touchable explicitly.
        circle->setHitTestable(true);
    }
    // Measured once, after the children are added: a box 60 wide gives a tolerance of 80. Content
    // added later does not change it.
    const QRectF box = localBox();
    m_tolerance = box.width() / 2 + ToleranceMargin;
    m_reference = {box.center().x(), box.center().y()};
    setTouchHandler([this](const engine::TouchEvent& event) { return handleTouch(event); });
}

SimpleButton::~SimpleButton() = default;

std::unique_ptr<SimpleButton> SimpleButton::segmented(UiContext& ui, SegmentedOptions options)
{
    const ImageSheetHelper& sheets = ui.imageSheetHelper();
    auto group = std::make_unique<engine::Group>();
    auto* left = group->append(sheets.segmentsImg(options.segment1));
    auto* middle = group->append(sheets.segmentsImg(options.segment2));
    auto* right = group->append(sheets.segmentsImg(options.segment3));
    for (auto* piece : {left, middle, right})
        piece->setScale(0.5, 0.5);
    const double capsWidth = (left->width() + right->width()) * 0.5;
    // A requested width below that of the caps gives an empty middle, not a negative one.
    middle->setWidth(std::max(0.0, options.width - capsWidth));
    // Positions use the halved sizes so the pieces meet: a middle of 80 shows as 40, and a left
    // cap of 20 shows as 10, so the cap's centre is at -25.
    const double halfMiddle = middle->width() * 0.5 / 2;
    left->setPosition(-halfMiddle - left->width() * 0.5 / 2, 0);
    right->setPosition(halfMiddle + right->width() * 0.5 / 2, 0);

    Options button;
    button.activeObject = std::move(group);
    button.callback = std::move(options.callback);
    button.segmented = true;
    return std::make_unique<SimpleButton>(ui, std::move(button));
}

void SimpleButton::deactivate()
{
    // A press under way must be released here, since handleTouch ignores its remaining events from
    // now on.
    m_activated = false;
    if (m_trackedTouch)
        release();
}

bool SimpleButton::isInside(double x, double y) const
{
    // Both axes use the same tolerance, taken from the width, so the area is a square around the
    // box's centre.
    const engine::Point p = contentToLocal({x, y});
    return std::abs(p.x - m_reference.x) < m_tolerance && std::abs(p.y - m_reference.y) < m_tolerance;
}

void SimpleButton::showPressed(bool pressed)
{
    m_shownPressed = pressed;
    if (!m_activePicture)
        return;
    // With two pictures the press swaps them. A single picture is dimmed instead, and also gets
    // the filter effect unless the button is segmented.
    if (m_inactivePicture) {
        m_activePicture->setVisible(!pressed);
        m_inactivePicture->setVisible(pressed);
        return;
    }
    m_activePicture->setAlpha(pressed ? PressedAlpha : 1);
    if (m_segmented)
        return;
    if (pressed)
        filterAdder::setEffect(m_activePicture);
    else
        filterAdder::removeEffect(m_activePicture);
}

void SimpleButton::release()
{
    // Needs a tracked touch. The id is copied first because the reset clears it, and the focus is
    // dropped only if this button still holds it.
    const int touch = *m_trackedTouch;
    m_trackedTouch.reset();
    showPressed(false);
    if (engine::Stage& stage = m_ui.stage(); stage.focus(touch) == this)
        stage.setFocus(nullptr, touch);
}

bool SimpleButton::handleTouch(const engine::TouchEvent& event)
{
    if (!m_activated)
        return false;
    switch (event.phase) {
    case engine::TouchPhase::Began:
        // A second finger is taken but ignored until the first one ends.
        if (m_trackedTouch)
            return true;
        m_trackedTouch = event.id;
        m_ui.stage().setFocus(this, event.id);
        showPressed(true);
        return true;
    case engine::TouchPhase::Moved:
        if (m_trackedTouch != event.id)
            return true;
        // In a list, a press that turns into a drag scrolls the list and ends as a cancelled touch.
        if (auto* list = engine::enclosingScrollable(*this); list && list->takeFocus(event)) {
            release();
            return true;
        }
        // The look changes only when the finger crosses the edge of the tolerance square, not on
        // every move.
        if (isInside(event.x, event.y) != m_shownPressed)
            showPressed(!m_shownPressed);
        return true;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: {
        if (m_trackedTouch != event.id)
            return true;
        // A cancelled touch never runs the callback, even inside the square.
        const bool runs = event.phase == engine::TouchPhase::Ended && isInside(event.x, event.y);
        release();
        if (runs) {
            // The callback may remove the button (a screen change): nothing of it is used afterwards.
            const ButtonCallback callback = m_callback;
            runButtonCallback(m_ui, callback);
        }
        return true;
    }
    }
    return true;
}

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#include "app/ui/InputBox.h"

#include "app/ui/UiContext.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/native/NativeLayer.h"
#include "engine/runtime/Runtime.h"

#include <cmath>

namespace velmora::app {

namespace {
// The typed text uses the platform's default face: a name no alias has falls back to it.
constexpr const char* TypedFont = "";
// Taken off the font size while the placeholder shows: a box of size 14 draws its placeholder at
// 9.
constexpr double PlaceholderSizeDrop = 5;
} // namespace

InputBox::InputBox(UiContext& ui, Options options)
    : m_ui(ui)
    , m_runtime(ui.runtime())
    , m_boxId(options.id)
    , m_width(options.width)
    , m_fontSize(options.fontSize)
    , m_fontColor(options.fontColor)
    , m_placeholder(std::move(options.placeholder))
    , m_onSubmit(std::move(options.onSubmit))
    , m_onReturn(std::move(options.onReturn))
{
    // One coordinate may be given alone; the other then keeps the group's current value.
    if (options.x || options.y)
        setPosition(options.x.value_or(x()), options.y.value_or(y()));
    if (options.backgroundObject) {
        m_background = append(std::move(options.backgroundObject));
        m_backgroundAlpha = m_background->alpha();
    }
    // The background's left edge, whatever its anchor. With x 0, anchor 0.5 and width 200 it is
    // -100, so the default textX of 30 puts the text at -70.
    const double left =
        m_background ? m_background->x() - m_background->anchorX() * m_background->width() : 0;

    m_text = create<engine::Text>(ui.fonts(), "", TypedFont, m_fontSize);
    m_text->setWrapWidth(m_width);
    m_text->setAlign(options.fontAlign == Align::Center ? engine::TextAlign::Center
                                                        : engine::TextAlign::Left);
    m_text->setAnchor(0, 0.5);
    m_text->setPosition(left + options.textX, m_background ? m_background->y() : 0);

    // One line of typed text is the height every accepted text must keep.
    const double oneLine = measure("M");
    // The one-line height must stay the first entry: change() compares each new text with front().
    m_heights.push_back(oneLine);
    m_lastHeight = oneLine;

    if (!options.text.empty())
        showTyped(options.text);
    else
        showPlaceholder();

    // options.placeholder has been moved from by now, so the member is read instead.
    engine::TextField& field =
        ui.natives().createTextField(options.name.empty() ? m_placeholder : options.name);
    field.setFont(Properties::regularFont, m_fontSize);
    // Out of sight: the box draws the text itself.
    field.setPosition(-2 * engine::Stage::ContentWidth + m_width / 2,
                      -2 * engine::Stage::ContentHeight + options.height / 2);
    field.setSize(m_width, options.height);
    field.setHasBackground(false);
    m_field = engine::NativeHandle<engine::TextField>(field);
    if (m_background)
        m_background->setTouchHandler(
            [this](const engine::TouchEvent& e) { return handleBackgroundTouch(e); });
    // Comes last because setState() attaches the listener only once m_field is set.
    setState(options.disabled);
}

InputBox::~InputBox()
{
    // A slide still running would otherwise outlive the box that started it.
    m_runtime.cancelTransition(m_slide);
}

std::string InputBox::drawnText() const
{
    return m_text->text();
}

std::optional<std::string> InputBox::getValue() const
{
    if (m_showingPlaceholder || m_text->text().empty())
        return std::nullopt;
    // Once the native field is gone, a box with drawn text gives an empty string, not nullopt.
    return m_field ? m_field->text() : std::string();
}

void InputBox::setState(bool disabled)
{
    // Recorded before the field is tested, so the background ignores touches even when no field is
    // left.
    m_disabled = disabled;
    if (!m_field)
        return;
    // A box that ignores input also makes its field refuse it, or typing would change the value that
    // getValue hands on while the box still draws the old text.
    m_field->setEnabled(!disabled);
    if (disabled)
        m_field->setListener({});
    else
        m_field->setListener([this](const engine::TextFieldEvent& input) { onInput(input); });
}

void InputBox::dropKeyboardFocus()
{
    // Focus is cleared only when this box holds it; otherwise the keyboard of another box would
    // close.
    if (m_field && m_field->hasFocus())
        m_ui.natives().setKeyboardFocus(nullptr);
}

void InputBox::showPlaceholder()
{
    m_showingPlaceholder = true;
    m_text->setFont(m_ui.fonts(), Properties::italicFont, m_fontSize - PlaceholderSizeDrop);
    m_text->setFillColor(m_fontColor);
    m_text->setAlpha(PlaceholderAlpha);
    m_text->setText(m_placeholder);
}

void InputBox::showTyped(const std::string& text)
{
    if (m_showingPlaceholder) {
        m_showingPlaceholder = false;
        m_text->setFont(m_ui.fonts(), TypedFont, m_fontSize);
        m_text->setAlpha(1);
    }
    m_text->setFillColor(m_fontColor);
    m_text->setText(text);
}

// Lays the text out in a temporary object with the typed font, size and wrap width, so a text that
// wraps shows up as a greater height without touching the drawn one.
double InputBox::measure(const std::string& text) const
{
    engine::Text probe(m_ui.fonts(), text, TypedFont, m_fontSize);
    probe.setWrapWidth(m_width);
    return probe.height();
}

bool InputBox::handleBackgroundTouch(const engine::TouchEvent& event)
{
    if (m_disabled)
        return false;
    switch (event.phase) {
    case engine::TouchPhase::Began:
        m_touchStart = engine::Point{event.x, event.y};
        break;
    case engine::TouchPhase::Moved:
        break;
    case engine::TouchPhase::Ended:
        // A tap must stay under 10 units on both axes: from (100, 100), ending at (109, 100) opens
        // the keyboard and ending at (110, 100) does not.
        if (m_touchStart && std::abs(event.x - m_touchStart->x) < TapSlop &&
            std::abs(event.y - m_touchStart->y) < TapSlop && m_field)
            m_ui.natives().setKeyboardFocus(m_field.get());
        m_touchStart.reset();
        break;
    case engine::TouchPhase::Cancelled:
        m_touchStart.reset();
        break;
    }
    return true;
}

void InputBox::onInput(const engine::TextFieldEvent& input)
{
    switch (input.phase) {
    case engine::TextFieldPhase::Began:
        beginEditing();
        break;
    case engine::TextFieldPhase::Editing:
        change(input.text);
        break;
    case engine::TextFieldPhase::Ended:
        endEditing(false);
        break;
    case engine::TextFieldPhase::Submitted:
        endEditing(true);
        if (m_onReturn)
            m_onReturn();
        break;
    }
}

void InputBox::beginEditing()
{
    m_editing = true;
    if (m_background)
        m_background->setAlpha(m_backgroundAlpha * EditingBackgroundAlpha);
    engine::Group& screens = m_ui.screens();
    const double contentHeight = engine::Stage::ContentHeight;
    // Measured inside the screens group, so the value does not depend on how far the screens have
    // slid; adding `shown` gives the height at which the text is seen.
    const double textY = screens.contentToLocal(m_text->localToContent({0, 0})).y;
    // The box that just ended editing has begun sliding the screens back: they stop where they
    // are, so that moving from box to box never drops them down to bring them up again.
    const double shown = screens.y();
    m_runtime.transitions().cancelAll(screens);
    // Cancelling a slide back sets the screens to 0 through its onCancel, so the saved position
    // has to be written again afterwards.
    screens.setY(shown);
    const double shownY = textY + shown;
    if (shownY >= VisibleTop * contentHeight && shownY <= SlideThreshold * contentHeight)
        return;
    // With h the content height, a text at 0.8h gives a target of -0.45h and lands at 0.35h. If
    // the screens stand there and a box at 0.3h is entered, its text is seen at -0.15h, above the
    // top limit, so the target is 0 and the screens return.
    const double target = textY > SlideThreshold * contentHeight ? SlideTarget * contentHeight - textY : 0;
    // A text near the top with the screens at rest is outside the range too, but its target is
    // already 0.
    if (target != shown) {
        engine::TransitionSpec slide;
        slide.to = {{engine::Property::Y, target}};
        slide.time = SlideTime;
        slide.easing = engine::Easing::OutQuad;
        m_slide = m_runtime.transitionTo(screens, std::move(slide));
    }
}

void InputBox::change(const std::string& text)
{
    // Emptying the drawn text first keeps the placeholder from being taken as the previous text
    // below and restored as if typed.
    if (m_showingPlaceholder)
        showTyped("");
    const std::string previous = m_text->text();
    std::string accepted = text;
    if (!text.empty()) {
        const double height = measure(text);
        if (height != m_lastHeight) {
            if (std::find(m_heights.begin(), m_heights.end(), height) == m_heights.end())
                m_heights.push_back(height);
        }
        m_lastHeight = height;
        // If one line is 18 high and the new text wraps to 36, the whole change is refused and the
        // previous text stays, even if only part of it was too long.
        if (height != m_heights.front())
            accepted = previous;
    }
    // Written back so that the field drops a refused change as well; getValue() reads the field,
    // not the drawn text.
    if (m_field)
        m_field->setText(accepted);
    m_text->setText(accepted);
    // Runs on each change, not just at the end, and after a refusal it reports the previous text
    // again.
    if (m_onSubmit)
        m_onSubmit(accepted);
    if (accepted.empty())
        showPlaceholder();
}

void InputBox::endEditing(bool submitted)
{
    if (!m_editing)
        return;
    // Cleared before the focus is dropped, so an Ended event caused by that finds the guard above
    // and does not report the value twice.
    m_editing = false;
    if (submitted)
        dropKeyboardFocus();
    if (m_text->text().empty())
        showPlaceholder();

    engine::Group& screens = m_ui.screens();
    // The slide that brought the box into view may still be running and would compete with the one
    // back.
    m_runtime.transitions().cancelAll(screens);
    engine::TransitionSpec back;
    back.to = {{engine::Property::Y, 0}};
    back.time = SlideTime;
    back.easing = engine::Easing::OutQuad;
    // An interrupted return still leaves the screens at rest, not partway. It captures the group
    // and not the box, so it does not rely on the box being alive.
    back.onCancel = [&screens] {
        screens.setY(0);
    };
    m_slide = m_runtime.transitionTo(screens, std::move(back));

    if (m_background)
        m_background->setAlpha(m_backgroundAlpha);
    // The placeholder is drawn through the same text object, so an empty string is reported in its
    // place.
    if (m_onSubmit)
        m_onSubmit(m_showingPlaceholder ? std::string() : m_text->text());
}

} // namespace velmora::app

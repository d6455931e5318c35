// SPDX-License-Identifier: MIT
#include "app/ui/MessageInformPopup.h"

#include "app/ui/Palette.h"
#include "app/ui/PopupFrame.h"
#include "app/ui/UiContext.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/runtime/Runtime.h"

namespace velmora::app {

namespace {
// Shows a short message over the screens and takes it away after a fixed delay. open() builds the
// frame, picks one of three text layouts from `raw` and the presence of a second text, then
// schedules the removal; notice() reuses it with a single key and hides the shade.
constexpr double ShadeAlpha = 0.75;
constexpr double TextWidth = PopupFrame::Width * 5 / 6;

engine::Text* addText(UiContext& ui, engine::Group& group, std::string text, const char* font, double y,
                      const std::string& id)
{
    auto* t = group.create<engine::Text>(ui.fonts(), std::move(text), font, Properties::fontSize);
    t->setId(id);
    t->setAlign(engine::TextAlign::Center);
    t->setWrapWidth(TextWidth);
    t->setFillColor(palette::Ink);
    t->setY(y);
    return t;
}
} // namespace

engine::Group* MessageInformPopup::open(UiContext& ui, const Texts& texts, bool raw,
                                        std::function<void()> callback)
{
    const PopupFrame frame = PopupFrame::create(ui, "messagePopup", ShadeAlpha, PictureHeight);
    engine::Group& group = *frame.group;
    constexpr double h = PictureHeight;
    // Both texts are shown as given here, while the other two layouts look them up as keys.
    if (texts.text2 && raw) {
        addText(ui, group, texts.text1, Properties::boldFont, -0.35 * h, "messagePopupText1")
            ->setFillColor(palette::Tomato);
        auto* line = group.create<engine::Rect>(0.99 * PopupFrame::Width, 1);
        line->setId("messagePopupLine");
        line->setFillColor(palette::Tomato);
        line->setY(-0.2 * h);
        addText(ui, group, *texts.text2, Properties::regularFont, 0.1 * h, "messagePopupText2");
    } else if (texts.text2) {
        addText(ui, group, ui.getText(texts.text1), Properties::regularFont, -0.25 * h, "messagePopupText1");
        addText(ui, group, ui.getText(*texts.text2), Properties::regularFont, 0.25 * h, "messagePopupText2");
    } else {
        std::string text = ui.getText(texts.text1);
        // A raw single text may be a key or a finished message: when the lookup gives nothing, the
        // text itself is shown.
        if (raw && text.empty())
            text = texts.text1;
        addText(ui, group, std::move(text), Properties::regularFont, 0, "messagePopupText1");
    }

    // The group may be destroyed before the delay ends, so the lifetime token is checked before
    // the reference is used. The callback does not depend on that check: it runs for raw popups
    // even if the group has already gone, and after the removal otherwise.
    ui.runtime().performWithDelay(Lifetime,
                                  [&group, alive = group.lifetime(), raw, callback = std::move(callback)] {
                                      if (!alive.expired())
                                          group.removeSelf();
                                      if (raw && callback)
                                          callback();
                                  });
    // The pointer is good only until the group is removed, at the latest when the delay ends.
    return frame.group;
}

engine::Group* MessageInformPopup::notice(UiContext& ui, const std::string& key)
{
    engine::Group* group = open(ui, {key});
    // Hidden, the shade takes no touch.
    if (auto* shade = group->findById("messagePopupShade"))
        shade->setVisible(false);
    return group;
}

} // namespace velmora::app

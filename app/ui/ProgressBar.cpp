// SPDX-License-Identifier: MIT
#include "app/ui/ProgressBar.h"

#include "app/ui/ImageSheetHelper.h"
#include "app/ui/UiContext.h"
#include "engine/display/ImageLoader.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"

namespace velmora::app {

namespace {
// The mask stops a little right of the fill's end so that the rounded end is fully shown.
constexpr double FullOvershoot = 2;
constexpr int Quarters = 4;
} // namespace

// The children are stacked in order: track, lower marks, fill, upper marks. The mask starts one
// fill width to the left, which shows an empty bar.
ProgressBar::ProgressBar(UiContext& ui)
    : m_ui(ui)
    , m_runtime(ui.runtime())
{
    const ImageSheetHelper& sheets = ui.imageSheetHelper();
    append(sheets.Image("fond_barre.png"))->setId("progressBarTrack");
    auto fill = sheets.Image("couleur_barre.png");
    const double width = fill->width();
    const auto addMarks = [&](const char* picture) {
        // Marks are placed from the centre: a fill 200 wide gets them at -50, 0 and 50, with none
        // at the ends.
        for (int quarter = 1; quarter < Quarters; ++quarter)
            append(sheets.Image(picture))->setX(-width / 2 + width * quarter / Quarters);
    };
    addMarks("sep_dessous.png");
    m_fill = append(std::move(fill));
    m_fill->setId("progressBarFill");
    addMarks("sep_dessus.png");
    m_fill->setMask(ui.stage().images().load(MaskPicture));
    m_fill->setMaskX(-width);
    setScale(Scale, Scale);
}

ProgressBar::~ProgressBar()
{
    // The slide moves the fill's mask, so it must not outlive the fill.
    m_runtime.cancelTransition(m_slide);
}

void ProgressBar::setProgress(double fraction, double durationMs)
{
    engine::Runtime& runtime = m_runtime;
    runtime.cancelTransition(m_slide);
    const double width = m_fill->width();
    engine::TransitionSpec slide;
    // With a width of 200, a fraction of 0.5 slides the mask to -98 and 1 slides it to 2. The
    // fraction is not clamped here.
    slide.to = {{engine::Property::MaskX, -width + width * fraction + FullOvershoot}};
    slide.time = durationMs;
    slide.easing = engine::Easing::InOutQuad;
    m_slide = runtime.transitionTo(*m_fill, std::move(slide));
}

bool ProgressBar::isFilling() const
{
    return m_runtime.transitions().isRunning(m_slide);
}

void ProgressBar::removeMe()
{
    m_runtime.cancelTransition(m_slide);
    m_slide = 0;
    // Removal destroys the bar, so no member may be used after it.
    if (parent())
        removeSelf();
}

} // namespace velmora::app

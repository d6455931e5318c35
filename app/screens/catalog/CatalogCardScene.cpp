// SPDX-License-Identifier: MIT
#include "app/screens/catalog/CatalogCardScene.h"

#include "app/core/AppContext.h"
#include "app/ui/ScreenTransitions.h"
#include "app/screens/BasketAccess.h"
#include "app/screens/SceneNames.h"
#include "app/screens/ScreenSteps.h"
#include "app/screens/TopBar.h"
#include "app/ui/FilterAdder.h"
#include "app/ui/ImageSheetHelper.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/TableView.h"

namespace velmora::app {

namespace {
// Supplies the card screens with their top bar, scrolling list, row pictures, press highlight and
// guarded navigation. A derived screen calls buildTopBar() before buildTable(), so that the table
// can be put behind the bar, and calls addRowPicture() only once the table exists, because the row
// is centred on the table's width. addRowPicture() and highlight() find the same picture through
// the shared id. Back, basket and forward moves all ask the gate, so the first accepted one wins.
constexpr const char* PictureId = "rowPicture";
constexpr double PictureSize = 70;
constexpr double PictureLeft = 14;
} // namespace

CatalogCardScene::CatalogCardScene(ScreenServices services)
    : AppScreen(services, PreviousScreen::removed)
{
}

CatalogCardScene::~CatalogCardScene() = default;

void CatalogCardScene::buildTopBar(const std::string& title, std::string backTo)
{
    TopBar bar(m_services.ui, view(), title);
    bar.addBackButton([this, backTo = std::move(backTo)] {
        if (!m_gate.beginNavigation())
            return;
        slideTo(scenes(), backTo, screenTransitions::slideRightCustom);
    });
    // Read once, for both the number on the button and its state; the bar is not updated while the
    // card stays open.
    const std::size_t entries = m_services.basket.productCount();
    const bool empty = entries == 0;
    bar.addBasketButton(
        [this, empty] {
            // Both tests count: a button built for an empty basket stays dead even if the basket
            // fills later, and one built for a full basket refuses once it has been emptied.
            if (empty || m_services.basket.productCount() == 0)
                return;
            engine::Record params;
            params.set(catalogParams::type, std::string("viewer"));
            params.set(catalogParams::name, name());
            // The lambda reads m_params when pressed, so the derived screen must have stored its
            // parameters by then.
            params.set(catalogParams::options, m_params);
            goForward(sceneNames::orderScene, std::move(params));
        },
        entries);
}

engine::TableView& CatalogCardScene::buildTable(std::function<void(const engine::RowRenderEvent&)> render,
                                                std::function<void(const engine::RowTouchEvent&)> touched)
{
    const Properties& p = m_services.app.properties();
    engine::TableView::Options options;
    options.left = p.x();
    options.top = p.y() + TopBar::Height;
    options.width = p.width();
    // The screen's y cancels out, leaving the screen height less the bar, so the list ends at the
    // bottom edge.
    options.height = p.y() + p.height() - options.top;
    options.noLines = true;
    options.backgroundColor = {0.96, 0.93, 0.88, 1};
    options.onRowRender = std::move(render);
    options.onRowTouch = std::move(touched);
    m_table = view().create<engine::TableView>(m_services.ui.stage(), std::move(options));
    m_table->setId("catalogList");
    // The bar stays above the rows that scroll under it.
    if (engine::DisplayObject* bar = view().findById("topBar"))
        view().toFront(bar);
    return *m_table;
}

void CatalogCardScene::goForward(const std::string& scene, engine::Record params)
{
    if (m_gate.beginNavigation())
        slideTo(scenes(), scene, screenTransitions::slideLeftCustom, std::move(params));
}

engine::DisplayObject* CatalogCardScene::addRowPicture(engine::Group& row, const std::string& file,
                                                       const std::string& fallbackFile,
                                                       const std::string& standIn)
{
    // In a table 320 wide the centre is 160, so the 311-wide row starts at 4.5 and the picture,
    // centred at 53.5, covers 18.5 to 88.5.
    const double centre = m_table->width() / 2;
    std::unique_ptr<engine::DisplayObject> background =
        m_services.ui.imageSheetHelper().Image(RowBackground, RowWidth, RowHeight);
    background->setPosition(centre, RowHeight / 2);
    row.append(std::move(background));

    engine::ImageLoader& images = m_services.ui.stage().images();
    std::unique_ptr<engine::DisplayObject> picture;
    // The first path that gives a valid image wins; empty paths are skipped, so a caller without a
    // fallback passes an empty string.
    for (const std::string& path : {file, fallbackFile}) {
        if (path.empty())
            continue;
        auto image = std::make_unique<engine::Image>(images, path, PictureSize, PictureSize);
        if (image->isValid()) {
            picture = std::move(image);
            break;
        }
    }
    if (!picture) {
        picture = standIn.empty() ? std::make_unique<engine::Image>(nullptr, PictureSize, PictureSize)
                                  : m_services.ui.imageSheetHelper().Image(standIn);
    }
    picture->setId(PictureId);
    picture->setPosition(centre - RowWidth / 2 + PictureLeft + PictureSize / 2, RowHeight / 2);
    return row.append(std::move(picture));
}

void CatalogCardScene::highlight(const engine::RowTouchEvent& event)
{
    if (!event.row)
        return;
    engine::DisplayObject* picture = event.row->findById(PictureId);
    // A press adds the effect, and every other phase except a right swipe removes it; a right
    // swipe leaves the picture as it is.
    if (event.phase == engine::RowTouchPhase::Press)
        filterAdder::setEffect(picture);
    else if (event.phase != engine::RowTouchPhase::SwipeRight)
        filterAdder::removeEffect(picture);
}

void CatalogCardScene::nextFrame(std::function<void()> call)
{
    afterThisFrame(*this, m_services.engine.runtime(), std::move(call));
}

} // namespace velmora::app

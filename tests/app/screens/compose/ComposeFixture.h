// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/sync/ContentContext.h"
#include "app/core/AlertPresenter.h"
#include "app/core/AppContext.h"
#include "app/core/Localization.h"
#include "app/orders/OrdersContext.h"
#include "app/shell/ErrorDialogPresenter.h"
#include "tests/app/screens/EmptyBasket.h"
#include "app/ui/ErrorDialog.h"
#include "app/ui/UiContext.h"
#include "engine/core/Engine.h"
#include "engine/native/NativeLayer.h"
#include "engine/net/NetworkReports.h"
#include "tests/support/screen/ScreenFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora::app {
class OrdersContext;
}

namespace velmora::app::test {

/// The basket module as the composition screens see it: it keeps what "eventTypeOnUpdateBasket"
/// hands over (replacing an entry of the same product id, never for a menu) and every payload, and
/// the menus being composed (`m_menus`). The questions of the home page and the cards, which these
/// tests never show, get an empty basket's answers; the menu registry's rules of loads are the real
/// basket's, tested over it (tests/app/screens/home).
class RecordingBasket : public velmora::test::EmptyBasket {
public:
    explicit RecordingBasket(engine::EventBus& events);

    /// The payloads received, in order: {"basket", "state", "menu"}.
    std::vector<json> payloads;
    Lines& m_basket = m_lines;

private:
    engine::Subscription m_listener;
};

/// The demo shop's catalog loaded in a fresh documents folder, an engine with the app and content
/// contexts, the shared interface, the composition screens registered and stand-ins for the
/// screens they lead to. Touches are aimed at objects found by id.
class ComposeFixture : public ::testing::Test, public velmora::test::ScreenFixture {
protected:
    ComposeFixture();
    ~ComposeFixture() override;

    /// Shows a screen with the parameters and lets its slide end.
    void open(const std::string& scene, engine::Record params);
    /// Category-card parameters for a product of the demo catalog.
    engine::Record productParams(const std::string& categoryId, const std::string& productId);
    ProductPtr product(const std::string& id);

    std::string current();
    std::string text(const std::string& key) { return texts->getText(key); }
    void setOrderStatus(int code);

    engine::Engine engine;
    QTemporaryDir docs;
    engine::ManualNetworkReports reports;
    std::unique_ptr<AlertPresenter> alerts;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<UiContext> ui;
    std::unique_ptr<ErrorDialog> errorDialog;
    std::unique_ptr<ErrorDialogPresenter> errors;
    std::unique_ptr<ContentContext> content;
    /// The modules ordering needs; the composition screens reach the basket through `basket`.
    std::unique_ptr<OrdersContext> orders;
    std::unique_ptr<RecordingBasket> basket;
    std::unique_ptr<engine::NativeLayer> natives;
    const Localization* texts = nullptr;
    std::vector<engine::Record> standInParams;
};

} // namespace velmora::app::test

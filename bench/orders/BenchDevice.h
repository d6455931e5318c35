// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/sync/ContentContext.h"
#include "app/core/AppContext.h"
#include "app/core/Enumerations.h"
#include "app/core/LocalPushPlugin.h"
#include "app/orders/OrdersContext.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

namespace velmora::bench {

/// The order modules of one customer's device in process, in a documents folder of its own, with
/// stand-ins for the screens the exchange leads to and for the platform's alerts.
struct BenchDevice {
    class NoAlerts : public app::AlertPresenter {
    public:
        void showAlert(const std::string&, const std::string&, const std::vector<std::string>&,
                       Closed) override
        {
        }
    };

    QTemporaryDir dir;
    std::filesystem::path docs = std::filesystem::path(dir.path().toStdString());
    QTcpServer probe;
    engine::Runtime runtime;
    engine::ManualNetworkReports reports{engine::NetworkReach::Online};
    NoAlerts alerts;
    std::unique_ptr<app::AppContext> app;
    std::unique_ptr<app::ContentContext> content;
    std::unique_ptr<app::OrdersContext> orders;

    BenchDevice()
    {
        probe.listen(QHostAddress::LocalHost);
        runtime.setPump([] { QCoreApplication::processEvents(); });
    }
    ~BenchDevice()
    {
        orders.reset();
        content.reset();
        app.reset();
    }

    /// Writes the settings store, then builds the contexts on the configuration (the probe added) and
    /// runs the start's data load.
    void start(const nlohmann::ordered_json& settings, app::Configuration configuration,
               app::ErrorPresenter& errors, const std::string& deviceId = {})
    {
        std::ofstream(docs / "UserDefaultData.json") << settings.dump();
        app::AppContextSetup setup;
        setup.configuration = std::move(configuration);
        setup.configuration.probe.host = "127.0.0.1";
        setup.configuration.probe.port = probe.serverPort();
        setup.documentsDir = docs;
        setup.resourcesDir = test::resourcesDir();
        setup.device.uiLanguage = "en";
        if (!deviceId.empty())
            setup.device.uniqueId = deviceId;
        setup.pushPlugin = std::make_unique<app::LocalPushPlugin>("bench-player");
        app = std::make_unique<app::AppContext>(std::move(setup), runtime, alerts);
        content = std::make_unique<app::ContentContext>(*app, reports, errors);
        app->dataContext().setVerifyStoredShop({});
        app->dataContext().init();
        orders = std::make_unique<app::OrdersContext>(
            *app, *content, app::OrdersContextParts{.errors = errors, .alerts = alerts});
    }
};

} // namespace velmora::bench

// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/sync/ContentContext.h"
#include "app/core/ErrorPresenter.h"
#include "app/core/AppContext.h"
#include "app/core/LocalPushPlugin.h"
#include "shop/S3ContentStore.h"
#include "tests/support/S3Peer.h"
#include "tests/support/ToolProcess.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velmora::test {

/// The error dialog as the tests see it: the messages in order and the dismiss action of the last.
class RecordingErrors : public app::ErrorPresenter {
public:
    explicit RecordingErrors(engine::EventBus& events)
        : m_events(events)
    {
    }
    void showError(const std::string& message, Dismissed dismissed) override;
    /// Presses OK: hides the dialog and runs its action.
    void dismiss();

    std::vector<std::string> messages;
    bool isVisible = false;

private:
    engine::EventBus& m_events;
    Dismissed m_dismissed;
};

class SilentAlerts : public app::AlertPresenter {
public:
    void showAlert(const std::string&, const std::string&, const std::vector<std::string>&, Closed) override
    {
    }
};

/// The events of the synchronization, in the order they came, with the progress popup's fields.
class EventLog {
public:
    explicit EventLog(engine::EventBus& events);
    std::vector<std::string> names;
    std::vector<double> progressSteps; ///< `steps` of each "eventShowProgressPopup"
    int count(const std::string& name) const;
    /// The names without the loading popup's and the progress bar's, which frame every transfer.
    std::vector<std::string> milestones() const;

private:
    std::vector<engine::Subscription> m_subscriptions;
};

/// The real pieces of one machine: the storage peer and the built web service with the demo shop
/// registered and published, shared by the suite; per test a fresh documents folder, an application
/// context and its content context, pointed at them.
class SyncPeers : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    struct Endpoints {
        std::string service;
        std::string storage;
        /// The web service signs the app's storage requests; the app holds no storage key.
        bool throughService = false;
    };
    /// (Re)builds the app over this documents folder; by default against the running peers.
    void build(std::optional<Endpoints> endpoints = std::nullopt);
    app::Configuration configuration(const Endpoints& endpoints) const;
    /// configuration() as the app's configuration file holds it, for the built app; the push and
    /// payment services are left unreachable.
    nlohmann::ordered_json configurationFile(const Endpoints& endpoints) const;
    Endpoints runningPeers() const;
    static std::string deadEndpoint();

    /// Registers a shop with the web service under a code and an id.
    static void addShop(const std::string& code, const std::string& id);
    static void putObject(const std::string& bucket, const std::string& key, const std::string& bytes);
    /// A shop's archive of a kind ("data" or "images") with entries below its folder.
    void putArchive(const std::string& shopId, const std::string& kind, long long version,
                    const std::map<std::string, std::string>& files);
    void putVersionFile(const std::string& shopId, const std::string& json);
    /// The data files of a one-category shop whose pizza is called `pizzaName`.
    static std::map<std::string, std::string> catalogFiles(const std::string& pizzaName);
    /// Publishes data and images archives of these versions and the version file naming them.
    void publishShop(const std::string& shopId, long long data, long long images,
                     const std::string& pizzaName);

    /// A settings file as a device with this shop and these versions has it.
    void deviceAt(const std::string& shopId, long long data, long long images);
    void writeDeviceFile(const std::string& relative, const std::string& bytes);
    std::string deviceFile(const std::string& relative) const;
    std::filesystem::path dataFolder(const std::string& shopId) const;
    /// The names in the mirror of the shop's content-updates folder.
    std::set<std::string> updatesOnDevice(const std::string& shopId) const;

    /// Runs the network until the condition holds (bounded wall time); the engine clock stands still.
    bool settle(const std::function<bool()>& done);
    bool reachedHomePage() const { return log->count(app::events::goToHomePage) > 0; }
    std::string text(int errorCode) const;
    nlohmann::ordered_json setting(const char* key) const;
    std::vector<std::string> pizzaTitles() const;

    static inline S3Peer* s_peer = nullptr;
    static inline std::string s_startError;
    static inline QTemporaryDir* s_serviceDir = nullptr;
    static inline ServerProcess* s_service = nullptr;
    static inline std::unique_ptr<shop::S3ContentStore> s_store;
    static inline std::string s_demoPublishError;

    QTemporaryDir dir;
    std::filesystem::path docs = std::filesystem::path(dir.path().toStdString()) / "documents";
    QTcpServer probe;                  ///< the probe host: listening means the internet is reachable
    app::Configuration::Limits limits; ///< the bounds the next build() gives the app
    engine::Runtime runtime;
    engine::ManualNetworkReports reports{engine::NetworkReach::Online};
    app::LocalPushPlugin* push = nullptr;
    SilentAlerts alerts;
    std::unique_ptr<RecordingErrors> errors;
    std::unique_ptr<EventLog> log;
    std::unique_ptr<app::AppContext> app;
    std::unique_ptr<app::ContentContext> content;
};

} // namespace velmora::test

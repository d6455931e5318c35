// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Catalog.h"
#include "app/content/catalog/ShopDescriptionCache.h"
#include "app/content/cloud/CloudStorage.h"
#include "app/content/sync/AppVersionCheck.h"
#include "app/content/sync/ContentSync.h"
#include "app/core/ErrorPresenter.h"
#include "app/content/sync/ShopStripeIds.h"
#include "app/core/Configuration.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReports.h"

#include <memory>

namespace velmora::app {

class AppContext;

/// The shop-content modules of `dataContext`, owned beside the application context: cloud storage
/// access, the catalog and the shop's description, the verification and synchronization, the app
/// version check and the shop's payment identifiers. Building it continues the data context's `init`
/// with the verification of the stored shop; destroying it ends that.
class ContentContext {
public:
    ContentContext(AppContext& app, engine::NetworkReports& reports, ErrorPresenter& errors);
    ~ContentContext();
    ContentContext(const ContentContext&) = delete;
    ContentContext& operator=(const ContentContext&) = delete;

    CloudStorage& cloud() { return *m_cloud; }
    /// Requests to the web service and the public objects.
    engine::HttpClient& http() { return m_http; }
    Catalog& catalog() { return m_catalog; }
    ContentSync& sync() { return *m_sync; }
    AppVersionCheck& versionCheck() { return *m_versionCheck; }
    ShopStripeIds& stripeIds() { return *m_stripeIds; }

    /// The stored shop's description (cached until isChangePizzeria is set).
    ShopDescription getMainPageData();
    ShopDescriptionCache& shopDescription() { return m_description; }
    /// The folders of the stored shop.
    ShopPaths shopPaths();

    static CloudSettings cloudSettings(const Configuration& configuration);

private:
    AppContext& m_app;
    engine::HttpClient m_http;
    std::unique_ptr<CloudStorage> m_cloud;
    Catalog m_catalog;
    ShopDescriptionCache m_description;
    std::unique_ptr<ContentSync> m_sync;
    std::unique_ptr<AppVersionCheck> m_versionCheck;
    std::unique_ptr<ShopStripeIds> m_stripeIds;
};

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#include "app/content/sync/ContentContext.h"

#include "app/core/AppContext.h"
#include "app/core/Properties.h"

namespace velmora::app {

CloudSettings ContentContext::cloudSettings(const Configuration& configuration)
{
    CloudSettings settings;
    settings.accessKeyId = configuration.storage.accessKeyId;
    settings.secretAccessKey = configuration.storage.secretAccessKey;
    settings.endpoint = configuration.storage.endpoint;
    settings.probeHost = configuration.probe.host;
    settings.probePort = configuration.probe.port;
    settings.timeoutMs = Properties::TIMEOUT * 1000.0;
    return settings;
}

ContentContext::ContentContext(AppContext& app, engine::NetworkReports& reports, ErrorPresenter& errors)
    : m_app(app)
    , m_http(app.runtime())
{
    DataContext& data = app.dataContext();
    const Configuration& configuration = app.configuration();
    m_cloud = std::make_unique<CloudStorage>(app.runtime(), cloudSettings(configuration), data.documentsDir(),
                                             data.resourcesDir(), reports);
    m_sync = std::make_unique<ContentSync>(ContentSyncParts{
        .data = data,
        .cache = m_cloud->cloudCache(),
        .network = m_cloud->networkHelper(),
        .files = m_cloud->fileHelper(),
        .http = m_http,
        .push = app.pushPlugin(),
        .catalog = m_catalog,
        .errors = errors,
        .wsVelmoraURL = configuration.wsVelmoraURL,
        .unpacker = ShopArchiveUnpacker(),
    });
    m_versionCheck = std::make_unique<AppVersionCheck>(data, m_http, configuration.storage.publicEndpoint);
    m_stripeIds = std::make_unique<ShopStripeIds>(data, m_http, configuration.storage.regionalPublicEndpoint,
                                                  m_cloud->cloudCache().BucketName());
    data.setVerifyStoredShop([this](const std::string& shopId) { m_sync->verifyKeyCode(shopId); });
}

ContentContext::~ContentContext()
{
    m_app.dataContext().setVerifyStoredShop({});
}

ShopPaths ContentContext::shopPaths()
{
    return ShopPaths(m_app.dataContext().documentsDir(), m_sync->shopId());
}

ShopDescription ContentContext::getMainPageData()
{
    return m_description.getMainPageData(shopPaths(), m_app.dataContext().Language());
}

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#include "app/content/sync/ContentContext.h"

#include "app/core/AppContext.h"
#include "app/core/Properties.h"
#include "app/core/SettingsKeys.h"

namespace velmora::app {

namespace {
// The shop's hour file, wherever the app reads it from storage.
constexpr const char* HourFile = "hour_available.json";
} // namespace

// Maps the configuration onto the cloud layer's settings. The bucket keeps its default, and
// throughService stays unset here: the constructor adds it, since it needs the live data context.
CloudSettings ContentContext::cloudSettings(const Configuration& configuration)
{
    CloudSettings settings;
    settings.accessKeyId = configuration.storage.accessKeyId;
    settings.secretAccessKey = configuration.storage.secretAccessKey;
    settings.endpoint = configuration.storage.endpoint;
    settings.pathStyle = configuration.storage.protocol.pathStyle;
    settings.signature = configuration.storage.protocol.signature;
    settings.region = configuration.storage.protocol.region;
    settings.probeHost = configuration.probe.host;
    settings.probePort = configuration.probe.port;
    // TIMEOUT is in seconds, the setting in milliseconds.
    settings.timeoutMs = Properties::TIMEOUT * 1000.0;
    const Configuration::Limits& limits = configuration.limits;
    settings.limits.jsonDepth = limits.jsonDepth;
    settings.limits.objectBytes = limits.answerBytes;
    settings.limits.archiveBytes = limits.archiveBytes;
    // These names are looked up before the type is considered, so their bounds replace objectBytes
    // in whichever folder the file lies.
    settings.limits.bytesByName = {
        {ContentSync::VersionFile, limits.versionFileBytes},
        {HourFile, limits.hourFileBytes},
    };
    return settings;
}

// The order of the steps matters: the synchronization takes references to parts of the cloud
// storage, and the stripe identifiers read its bucket name. Members are destroyed in reverse order
// of declaration, so these users go before the storage, catalog and HTTP client they refer to.
ContentContext::ContentContext(AppContext& app, engine::NetworkReports& reports, ErrorPresenter& errors)
    : m_app(app)
    , m_http(app.runtime())
    , m_catalog(app.configuration().limits.json(app.configuration().limits.catalogFileBytes))
{
    DataContext& data = app.dataContext();
    const Configuration& configuration = app.configuration();
    CloudSettings cloud = cloudSettings(configuration);
    // The function reads the settings each time it is called, so an account or shop stored later
    // is picked up without rebuilding the storage. It holds references to the data context and the
    // device, which must outlive the storage.
    if (configuration.storage.throughService)
        cloud.throughService = CloudSettings::ThroughService{
            configuration.wsVelmoraURL, [&data, &device = app.device()] {
                std::string accountId = data.settings().text(settingsKeys::accountId);
                // The settings' marker for "no value" must not be sent as if it were an account
                // id.
                if (accountId == settingsKeys::emptyValue)
                    accountId.clear();
                return StorageCaller{std::move(accountId), device.uniqueId,
                                     data.settings().text(settingsKeys::accountSecret),
                                     data.settings().text(settingsKeys::currentPizzaKeyCode)};
            }};
    m_cloud = std::make_unique<CloudStorage>(app.runtime(), cloud, data.documentsDir(), data.resourcesDir(),
                                             reports);
    // The unpacker has bounds of its own on unpacked bytes and entry count, because archiveBytes
    // limits only the archive as downloaded.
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
        .unpacker = ShopArchiveUnpacker(
            engine::ZipExtractor(static_cast<std::uint64_t>(configuration.limits.unpackedBytes),
                                 static_cast<std::uint64_t>(configuration.limits.archiveEntries))),
        .limits = configuration.limits,
    });
    const Configuration::Limits& limits = configuration.limits;
    m_versionCheck = std::make_unique<AppVersionCheck>(data, m_http, configuration.storage.publicEndpoint,
                                                       limits.json(limits.versionFileBytes));
    m_stripeIds =
        std::make_unique<ShopStripeIds>(data, m_http, configuration.storage.regionalPublicEndpoint,
                                        m_cloud->cloudCache().BucketName(), limits.json(limits.answerBytes));
    // Set last, when m_sync exists, since the data context may call it from here on.
    data.setVerifyStoredShop([this](const std::string& shopId) { m_sync->verifyKeyCode(shopId); });
}

ContentContext::~ContentContext()
{
    // The data context belongs to the application and outlives this object. Clearing the function
    // before the members are destroyed keeps it from reaching a dead m_sync.
    m_app.dataContext().setVerifyStoredShop({});
}

// Built anew on each call from the current shop id, so a result held across a change of shop still
// points at the former shop's folders.
ShopPaths ContentContext::shopPaths()
{
    return ShopPaths(m_app.dataContext().documentsDir(), m_sync->shopId());
}

ShopDescription ContentContext::getMainPageData()
{
    // The current paths and language are handed over on every call; whether the description is
    // read again is the cache's decision.
    return m_description.getMainPageData(shopPaths(), m_app.dataContext().Language());
}

} // namespace velmora::app

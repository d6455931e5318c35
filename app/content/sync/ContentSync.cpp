// SPDX-License-Identifier: MIT
#include "app/content/sync/ContentSync.h"

#include "app/content/catalog/ShopPaths.h"
#include "app/content/sync/VerifyKeyCodeAnswer.h"
#include "app/core/ErrorCodeMessage.h"
#include "app/core/EventPayloads.h"
#include "engine/io/JsonFile.h"
#include "engine/runtime/FreedMemory.h"
#include "app/core/Properties.h"
#include "app/core/SettingsKeys.h"

#include <algorithm>

namespace velmora::app {

namespace {

// Runs the synchronization as a chain of callbacks: verifyKeyCode, onVerified, getCredits,
// VersionCheck, DataVersionCheck, ImagesVersionCheck, then loadAndGo. The stored settings carry
// the state between stages: the shop id, from which the paths are built, the versions held, and
// the flags telling what is synchronized and whether the shop is usable. The published versions
// sit in a member that overlapping runs share, so each download keeps its own copy of the version
// it fetches. When the service cannot be reached, notSynchronized falls back to the content on the
// device. Most callbacks capture this object, which must outlive the requests.
constexpr const char* ShopsPath = "v1.0/pizza-shops";
constexpr const char* CreditsPage = "credits.html";
constexpr const char* ShopDescriptionFile = "pizza-info.json";

} // namespace

ContentSync::ContentSync(ContentSyncParts parts)
    : m_parts(std::move(parts))
{
}

std::string ContentSync::shopId() const
{
    const auto shop = m_parts.data.getUserDefault(settingsKeys::currentPizzaKeyCode);
    if (shop && shop->is_string())
        return shop->get<std::string>();
    // An id stored as a JSON integer is accepted too: 42 becomes "42". A missing value or another
    // type gives an empty id.
    if (shop && shop->is_number_integer())
        return shop->dump();
    return {};
}

std::string ContentSync::contentUpdatesPath() const
{
    return std::string(ShopsPath) + "/" + shopId() + "/content-updates";
}

std::string ContentSync::relativeShopFolder(const char* kind) const
{
    // Relative to the documents directory and starting with the bucket name; for shop 42 and kind
    // "data" it ends in "/v1.0/pizza-shops/42/data".
    return m_parts.cache.BucketName() + "/" + ShopsPath + "/" + shopId() + "/" + kind;
}

bool ContentSync::flag(const char* key) const
{
    return m_parts.data.settings().flag(key);
}

long long ContentSync::storedVersion(const char* key) const
{
    const auto value = m_parts.data.getUserDefault(key);
    // A missing or unusable counter counts as 0, so any published version from 1 up is fetched,
    // while a published 0 counts as already held.
    return value ? contentVersions::versionNumber(*value).value_or(0) : 0;
}

void ContentSync::showError(int errorCode, ErrorPresenter::Dismissed dismissed)
{
    m_parts.errors.showError(m_parts.data.getText(ErrorCodeMessage::keyFor(errorCode)), std::move(dismissed));
}

ErrorPresenter::Dismissed ContentSync::askForShopCode()
{
    // The returned action captures the event bus and not this object, as it runs only when the
    // error is dismissed.
    engine::EventBus* events = &m_parts.data.events();
    return [events] {
        events->dispatch(events::showPlaceCodeDialog);
    };
}

void ContentSync::verifyKeyCode(const std::string& code)
{
    // Offline, no request is made and the stored content is used if the shop was set before.
    if (!isConnected()) {
        notSynchronized();
        return;
    }
    events::dispatch(m_parts.data.events(), events::ShowWaitingDialog{});
    const double timeoutMs = Properties::TIMEOUT * 1000.0;
    const Configuration::Limits& limits = m_parts.limits;
    // The code is copied into the callback, because the caller's string may be gone when the
    // answer arrives.
    m_parts.http.send(
        VerifyKeyCodeAnswer::request(m_parts.wsVelmoraURL, code, timeoutMs, limits.verificationAnswerBytes),
        [this, code](const engine::HttpResponse& response) {
            if (response.isError)
                notSynchronized();
            else
                onVerified(code, response.body);
        });
}

void ContentSync::onVerified(const std::string& code, const std::string& body)
{
    const Configuration::Limits& limits = m_parts.limits;
    const VerifyKeyCodeAnswer answer =
        VerifyKeyCodeAnswer::decode(body, limits.json(limits.verificationAnswerBytes));
    // An unknown code changes no setting, so the shop stored before stays in place.
    if (answer.kind == VerifyKeyCodeAnswer::Kind::Unknown) {
        showError(ErrorCodeMessage::badPizzaCode, askForShopCode());
        return;
    }
    if (answer.kind == VerifyKeyCodeAnswer::Kind::Failure) {
        // The fallback waits for the dismissal here, unlike a failed request, which takes it at
        // once.
        showError(ErrorCodeMessage::networkError, [this] { notSynchronized(); });
        return;
    }
    // The id becomes a folder name: one that would lead elsewhere is never stored.
    const ShopPaths paths(m_parts.data.documentsDir(), answer.shopId);
    if (!paths.isValid()) {
        showError(ErrorCodeMessage::initializingFaild, askForShopCode());
        return;
    }
    // The version counters describe the content last fetched for the stored shop, set or not (its
    // images may have failed); another shop starts from nothing, or its lower versions would be taken
    // as already on the device.
    if (shopId() != answer.shopId) {
        // These resets come before the new id is stored: shopId() reads that same setting, so
        // after the write the comparison would find no difference and the old counters would stay.
        m_parts.data.setUserDefault(settingsKeys::dataVersion, 0);
        m_parts.data.setUserDefault(settingsKeys::imagesVersion, 0);
        m_parts.data.setUserDefault(settingsKeys::isPizzaDataSet, false);
    }
    // Stored before the folder is created, because relativeShopFolder() builds its path from the
    // stored id.
    m_parts.data.setUserDefault(settingsKeys::currentPizzaKeyCode, answer.shopId);
    if (!m_parts.files.DocPathVerifyAndCreate(relativeShopFolder("data"))) {
        showError(ErrorCodeMessage::initializingFaild, askForShopCode());
        return;
    }
    // Registers the callback once per object, however often a shop is verified. An empty player id
    // is ignored, which leaves one stored earlier untouched.
    if (!m_followsPlayerId) {
        m_followsPlayerId = true;
        DataContext* data = &m_parts.data;
        m_parts.push.idsAvailableCallback([data](const std::string& playerId, const std::string&) {
            if (!playerId.empty())
                data->setUserDefault(settingsKeys::playerId, playerId);
        });
    }
    // The tag carries the code that was entered, not the shop id from the answer.
    m_parts.push.sendTag("UserType", code);
    // A true result means the write failed, and the downloads are then not started.
    if (engine::io::writeJsonFile(paths.dataFolder() / ShopDescriptionFile, answer.result, -1)) {
        showError(ErrorCodeMessage::initializingFaild, askForShopCode());
        return;
    }
    getCredits([this] { VersionCheck(); });
}

void ContentSync::getCredits(std::function<void()> callback)
{
    m_parts.cache.getS3FileASync(ShopsPath, CreditsPage, "html",
                                 [this, callback = std::move(callback)](
                                     const std::string&, const std::string&, const CloudResult& result) {
                                     // The credits page is a gate: when it fails, the callback is
                                     // not run, so the version check does not start.
                                     if (result.failed()) {
                                         showError(ErrorCodeMessage::synchronizedFaild, askForShopCode());
                                         return;
                                     }
                                     if (callback)
                                         callback();
                                 });
}

void ContentSync::VersionCheck()
{
    // This popup stays until loadAndGo removes it, which both the failing and the succeeding paths
    // below reach.
    events::dispatch(m_parts.data.events(), events::ShowLoadingPopup{});
    m_parts.cache.getS3DataASync(
        contentUpdatesPath(), VersionFile, "json",
        [this](const std::string&, const std::string&, const CloudResult& result) {
            const nlohmann::ordered_json* file = result.failed() ? nullptr : result.json();
            // A version file without both versions is as good as none.
            const auto versions = file ? contentVersions::read(*file) : std::nullopt;
            if (!versions) {
                // Only the synchronized flags are cleared. The counters and isPizzaDataSet stay,
                // so loadAndGo can still open the home page with the content held.
                m_parts.data.setUserDefault(settingsKeys::isAppDataSynchronized, false);
                m_parts.data.setUserDefault(settingsKeys::isAppImagesSynchronized, false);
                showError(ErrorCodeMessage::synchronizedFaild, askForShopCode());
                loadAndGo();
                return;
            }
            m_serverVersions = *versions;
            DataVersionCheck();
        });
}

void ContentSync::DataVersionCheck()
{
    // With 5 published and 4 held, data-v0005.zip is fetched, 5 is stored and this method runs
    // again; 5 <= 5 then leads on to the images.
    if (m_serverVersions.data <= storedVersion(settingsKeys::dataVersion)) {
        m_parts.data.setUserDefault(settingsKeys::isAppDataSynchronized, true);
        ImagesVersionCheck();
        return;
    }
    // Counted before the download starts: two steps when the images are behind as well, otherwise
    // one.
    const int steps = m_serverVersions.images > storedVersion(settingsKeys::imagesVersion) ? 2 : 1;
    engine::EventBus& events = m_parts.data.events();
    events.dispatch(events::hideWaitingDialog);
    events::dispatch(
        events, events::ShowProgressPopup{.title = m_parts.data.getText("contentUpdate"), .steps = steps});

    // Copied because another run may replace m_serverVersions during the download; the version
    // recorded must be that of the archive unpacked.
    const long long version = m_serverVersions.data;
    const std::string name = contentVersions::archiveName("data", version);
    const auto failed = [this] {
        m_parts.data.setUserDefault(settingsKeys::isAppDataSynchronized, false);
        m_parts.data.events().dispatch(events::removeProgressPopup);
        showError(ErrorCodeMessage::synchronizedFaild, askForShopCode());
        loadAndGo();
    };
    m_parts.cache.getS3FileASync(
        contentUpdatesPath(), name, "zip",
        [this, version, name, failed](const std::string&, const std::string&, const CloudResult& result) {
            // The archive is unpacked only after a successful download, and the counter moves only
            // after both, so a failed version is tried again by the next run.
            if (result.failed() || !unpackArchive(name, "data")) {
                failed();
                return;
            }
            // A parallel run may have stored a higher version meanwhile: if this one brings 5 and
            // 6 is already held, 6 stays.
            const long long held = std::max(version, storedVersion(settingsKeys::dataVersion));
            m_parts.data.setUserDefault(settingsKeys::dataVersion, held);
            events::dispatch(m_parts.data.events(), events::ProgressPopupStepUp{});
            // Checks again instead of going straight to the images, so a newer version read
            // meanwhile by another run is fetched too.
            DataVersionCheck();
        },
        Properties::ZIPTIMEOUT);
}

void ContentSync::ImagesVersionCheck()
{
    if (m_serverVersions.images <= storedVersion(settingsKeys::imagesVersion)) {
        m_parts.data.setUserDefault(settingsKeys::isAppImagesSynchronized, true);
        // Set only once both data and images are up to date; from then on later failures still
        // lead to the home page.
        m_parts.data.setUserDefault(settingsKeys::isPizzaDataSet, true);
        loadAndGo();
        return;
    }
    const long long version = m_serverVersions.images;
    const std::string name = contentVersions::archiveName("images", version);
    m_parts.cache.getS3FileASync(
        contentUpdatesPath(), name, "zip",
        [this, version, name](const std::string&, const std::string&, const CloudResult& result) {
            // The data version is already recorded at this point, so after an images failure the
            // next run fetches only the images, unless newer data is published.
            if (result.failed() || !unpackArchive(name, "images")) {
                m_parts.data.events().dispatch(events::removeProgressPopup);
                showError(ErrorCodeMessage::synchronizedFaild, askForShopCode());
                m_parts.data.setUserDefault(settingsKeys::isAppImagesSynchronized, false);
                loadAndGo();
                return;
            }
            m_parts.data.setUserDefault(settingsKeys::isAppImagesSynchronized, true);
            const long long held = std::max(version, storedVersion(settingsKeys::imagesVersion));
            m_parts.data.setUserDefault(settingsKeys::imagesVersion, held);
            engine::EventBus& events = m_parts.data.events();
            events::dispatch(events, events::ProgressPopupStepUp{});
            // Covers the catalog load that follows; contentReady hides it again.
            events::dispatch(events, events::ShowWaitingDialog{});
            ImagesVersionCheck();
        });
}

bool ContentSync::unpackArchive(const std::string& name, const char* kind)
{
    const std::string folder = relativeShopFolder(kind);
    // The target folder must exist before unpacking. Returning here leaves m_lastUnpack with the
    // outcome of an earlier archive.
    if (!m_parts.files.DocPathVerifyAndCreate(folder))
        return false;
    const std::filesystem::path& documents = m_parts.data.documentsDir();
    // The download lies under the documents directory at its storage path: bucket, content-updates
    // folder, archive name.
    const auto archive = documents / m_parts.cache.BucketName() / contentUpdatesPath() / name;
    m_lastUnpack = m_parts.unpacker.unpack(archive, documents, folder);
    return m_lastUnpack.ok;
}

void ContentSync::loadCatalog()
{
    m_lastCatalogLoad = m_parts.catalog.CategoriesLoad(ShopPaths(m_parts.data.documentsDir(), shopId()),
                                                       m_parts.data.Language());
    // The load ends a synchronization or the start's reading of the mirror: the decoded files and
    // the unpacking's buffers are gone, and the process need not keep their memory.
    engine::returnFreedMemory();
}

void ContentSync::contentReady(const std::function<void()>& followUp)
{
    engine::EventBus& events = m_parts.data.events();
    // Listeners hear of the loaded data before the home page opens, so callers load the catalog
    // first. The follow-up comes last, which puts its error after the move to the home page.
    events.dispatch(events::onLoadData);
    events.dispatch(events::hideWaitingDialog);
    events.dispatch(events::goToHomePage);
    if (followUp)
        followUp();
}

void ContentSync::loadAndGo()
{
    loadCatalog();
    m_parts.data.events().dispatch(events::removeLoadingPopup);
    // A shop whose first synchronization failed does not reach the home page; the error already
    // shown leads back to the code dialog.
    if (flag(settingsKeys::isPizzaDataSet))
        contentReady({});
}

void ContentSync::notSynchronized()
{
    m_parts.data.setUserDefault(settingsKeys::isAppDataSynchronized, false);
    m_parts.data.setUserDefault(settingsKeys::isAppImagesSynchronized, false);
    // Without a complete earlier synchronization there is nothing to fall back on, so the user is
    // asked for a code. Otherwise the stored content opens and the error, without a follow-up
    // action, is shown afterwards.
    if (!flag(settingsKeys::isPizzaDataSet)) {
        showError(ErrorCodeMessage::networkError, askForShopCode());
        return;
    }
    loadCatalog();
    contentReady([this] { showError(ErrorCodeMessage::synchronizedFaild); });
}

} // namespace velmora::app

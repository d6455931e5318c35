// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Catalog.h"
#include "app/content/cloud/CloudCache.h"
#include "app/content/cloud/FileHelper.h"
#include "app/content/cloud/NetworkHelper.h"
#include "app/content/sync/ContentVersions.h"
#include "app/core/ErrorPresenter.h"
#include "app/content/sync/ShopArchiveUnpacker.h"
#include "app/core/Configuration.h"
#include "app/core/DataContext.h"
#include "app/core/PushPlugin.h"
#include "engine/net/HttpClient.h"

#include <functional>
#include <string>

namespace velmora::app {

/// What the verification and the synchronization work with; all owned elsewhere.
struct ContentSyncParts {
    DataContext& data;
    CloudCache& cache;
    NetworkHelper& network;
    const FileHelper& files;
    engine::HttpClient& http;
    PushPlugin& push;
    Catalog& catalog;
    ErrorPresenter& errors;
    std::string wsVelmoraURL;
    ShopArchiveUnpacker unpacker;
    Configuration::Limits limits;
};

/// Verifies a shop code with the maker's web service and brings the shop's content on the device up
/// to date: the credits page, the version file, then the data and images archives of the published
/// versions, unpacked into the documents directory. It ends on the catalog and the home page, or on
/// an error whose dismissal leads on; never behind the waiting dialog.
///
/// Versions only move forward and a failure never lowers them nor clears "IS_PIZZA_DATA_SET": a shop
/// that was set stays usable with the content already on the device. The progress popup opens only
/// when the data archive must be fetched, with one step per archive to fetch.
///
/// Each stage starts the next from a callback; two synchronizations (a resume during one) may run
/// side by side and share the published versions last read.
class ContentSync {
public:
    explicit ContentSync(ContentSyncParts parts);
    ContentSync(const ContentSync&) = delete;
    ContentSync& operator=(const ContentSync&) = delete;

    /// The version file's name in the shop's content-updates folder.
    static constexpr const char* VersionFile = "content-version.json";

    void verifyKeyCode(const std::string& code);
    void getCredits(std::function<void()> callback);
    void VersionCheck();
    void DataVersionCheck();
    void ImagesVersionCheck();
    bool isConnected() { return m_parts.network.isConnected(); }

    long long DATA_SERVER_VERSION() const { return m_serverVersions.data; }
    long long IMAGES_SERVER_VERSION() const { return m_serverVersions.images; }

    /// "v1.0/pizza-shops/<shop>/content-updates" for the stored shop.
    std::string contentUpdatesPath() const;
    std::string shopId() const;

    /// The last unpacking and catalog load, for diagnostics.
    const ShopArchiveUnpacker::Outcome& lastUnpack() const { return m_lastUnpack; }
    const CatalogLoadReport& lastCatalogLoad() const { return m_lastCatalogLoad; }

private:
    ContentSyncParts m_parts;
    PublishedVersions m_serverVersions;
    bool m_followsPlayerId = false;
    ShopArchiveUnpacker::Outcome m_lastUnpack;
    CatalogLoadReport m_lastCatalogLoad;

    void onVerified(const std::string& code, const std::string& body);
    void contentReady(const std::function<void()>& followUp);
    void loadAndGo();
    void notSynchronized();
    void loadCatalog();

    void showError(int errorCode, ErrorPresenter::Dismissed dismissed = {});
    ErrorPresenter::Dismissed askForShopCode();
    bool flag(const char* key) const;
    long long storedVersion(const char* key) const;
    std::string relativeShopFolder(const char* kind) const;
    bool unpackArchive(const std::string& name, const char* kind);
};

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/Localization.h"
#include "app/core/SettingsStore.h"
#include "app/core/StateFiles.h"
#include "engine/runtime/EventBus.h"

#include <filesystem>
#include <functional>
#include <string>

namespace velmora::app {

/// `dataContext`: the settings store, the language and its texts, the small state files, and the
/// `init` run at every start and every resume. The shop verification and content synchronization
/// continue `init` through the verification step (setVerifyStoredShop()).
class DataContext {
public:
    using LanguagePreference = std::function<std::string()>;
    /// Continues `init` when a shop is set, with the stored shop id.
    using VerifyStoredShop = std::function<void(const std::string& shopId)>;

    DataContext(std::filesystem::path documentsDir, std::filesystem::path resourcesDir,
                engine::EventBus& events, LanguagePreference languagePreference);
    DataContext(const DataContext&) = delete;
    DataContext& operator=(const DataContext&) = delete;
    ~DataContext() = default;

    /// Chooses the language, loads the settings store, then asks for a shop code when no shop content
    /// is set (resetting the order status and both versions), or goes on to verify the stored shop.
    void init();
    void setVerifyStoredShop(VerifyStoredShop step) { m_verifyStoredShop = std::move(step); }

    // Settings store.
    std::optional<nlohmann::ordered_json> getUserDefault(const std::string& key) const
    {
        return m_settings.getUserDefault(key);
    }
    void setUserDefault(const std::string& key, nlohmann::ordered_json value)
    {
        m_settings.setUserDefault(key, std::move(value));
    }
    bool UserDefaultSave() { return m_settings.UserDefaultSave(); }
    std::optional<nlohmann::ordered_json> PushNotificationTokenGet() const
    {
        return m_settings.PushNotificationTokenGet();
    }
    SettingsStore& settings() { return m_settings; }
    const SettingsStore& settings() const { return m_settings; }

    // Language and texts.
    const std::string& Language() const { return m_localization.Language(); }
    std::string getText(const std::string& key) const { return m_localization.getText(key); }
    const Localization& localization() const { return m_localization; }

    // The small state files.
    void fetchStripeId(const std::string& name) { m_files.fetchStripeId(name); }
    bool save_stripeData(const std::string& name) { return m_files.save_stripeData(name); }
    void fetchVersion() { m_files.fetchVersion(); }
    bool save_Data() { return m_files.save_Data(); }
    const nlohmann::ordered_json& current() const { return m_files.current(); }
    void setCurrent(nlohmann::ordered_json record) { m_files.setCurrent(std::move(record)); }
    StateFiles& stateFiles() { return m_files; }
    const StateFiles& stateFiles() const { return m_files; }

    /// Wipes every file of the documents directory (folders stay). The store in memory is kept: the
    /// next `init` writes it back through the first-run path.
    void deleteDocumentsDirectory();

    const std::filesystem::path& documentsDir() const { return m_documentsDir; }
    const std::filesystem::path& resourcesDir() const { return m_resourcesDir; }
    engine::EventBus& events() { return m_events; }

private:
    std::filesystem::path m_documentsDir;
    std::filesystem::path m_resourcesDir;
    engine::EventBus& m_events;
    LanguagePreference m_languagePreference;
    Localization m_localization;
    SettingsStore m_settings;
    StateFiles m_files;
    VerifyStoredShop m_verifyStoredShop;
    engine::Subscription m_networkStatus;
};

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#pragma once

#include "engine/io/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::app {

/// The persisted key/value store of scalar settings, mirrored in "UserDefaultData.json" at the top of
/// the documents directory. Every set rewrites the whole file at once, so the file matches memory
/// after each call returns.
///
/// "ACCOUNT_ID" is written once: a new value is stored only while the current one is "#empty#" or unset.
class SettingsStore {
public:
    static constexpr const char* FileName = "UserDefaultData.json";

    explicit SettingsStore(std::filesystem::path documentsDir);

    /// The value under the key, or nothing when the key is unset.
    std::optional<nlohmann::ordered_json> getUserDefault(const std::string& key) const;
    /// Stores the value (subject to the account rule), then saves the whole store, also when the
    /// account rule refused the value.
    void setUserDefault(const std::string& key, nlohmann::ordered_json value);
    /// Stores each value as setUserDefault() does, in order, with one save for them all.
    void setUserDefaults(std::vector<std::pair<std::string, nlohmann::ordered_json>> values);
    /// Writes the whole store as indented JSON, replacing the file. False when it could not be written
    /// (the store in memory stays as it is; lastError() says why).
    bool UserDefaultSave();
    /// Stores the account id whatever the store holds, then saves: only for the id the web service
    /// gives an account at its first successful save, in place of the one the device proposed.
    void adoptAccountId(const std::string& accountId);

    /// Loads the store from its file. A missing file is a first run: the first-run defaults,
    /// then `firstRunValues` in order, are applied over the record in memory and written in one save.
    /// When memory held nothing, that save holds nothing a first run would not write again, so it is
    /// not flushed to disk (Durability::Recreatable). A file
    /// that is not a JSON object (an empty one too) is moved aside (lastUnreadableCopy()) and the first-run
    /// path is taken, so nothing is destroyed.
    void load(std::vector<std::pair<std::string, nlohmann::ordered_json>> firstRunValues = {});

    /// The value of "PUSH_TOKEN_ID".
    std::optional<nlohmann::ordered_json> PushNotificationTokenGet() const;

    // Typed reads; the fallback when unset or of another type.
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    double number(const std::string& key, double fallback = 0) const;
    bool flag(const std::string& key, bool fallback = false) const;

    const nlohmann::ordered_json& values() const { return m_values; }
    std::filesystem::path filePath() const { return m_documentsDir / FileName; }
    const std::string& lastError() const { return m_lastError; }
    /// Where the last unreadable settings file was moved to; empty when none was.
    const std::filesystem::path& lastUnreadableCopy() const { return m_lastUnreadableCopy; }

private:
    std::filesystem::path m_documentsDir;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
    std::string m_lastError;
    std::filesystem::path m_lastUnreadableCopy;

    void setAside();
    void applyFirstRunDefaults(std::vector<std::pair<std::string, nlohmann::ordered_json>> values);
    /// Sets a value in memory, as setUserDefault() does, without saving.
    void assign(const std::string& key, nlohmann::ordered_json value);
    bool save(engine::io::Durability durability);
};

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#pragma once

#include "engine/io/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace velmora::app {

/// The three small state files at the top of the documents directory and the values they mirror:
/// the app's version record ("liveversion.json"), the current shop's payment identifiers
/// ("shopStripeData.json") and the login flag ("loginData.json").
class StateFiles {
public:
    static constexpr const char* VersionFile = "liveversion.json";
    static constexpr const char* ShopStripeData = "shopStripeData";
    static constexpr const char* LoginData = "loginData";

    /// The version record built into this build of the app.
    static nlohmann::ordered_json builtInVersion();

    explicit StateFiles(std::filesystem::path documentsDir);

    /// Reads "<name>.json" into the payment identifiers ("shopStripeData") or the login flag
    /// ("loginData"); writes the file from memory when it is missing or empty (a first write that a crash
    /// cut short). A file that holds bytes but no usable value leaves memory as it is and is not
    /// overwritten here.
    void fetchStripeId(const std::string& name);
    /// Writes the payment identifiers or the login flag to "<name>.json", replacing the file.
    bool save_stripeData(const std::string& name);

    /// Reads the local version copy into localVersion(), or writes `current` to it when it is missing or
    /// empty.
    void fetchVersion();
    /// Writes `current` to "liveversion.json".
    bool save_Data();

    /// `current`: the app's own version record.
    const nlohmann::ordered_json& current() const { return m_current; }
    void setCurrent(nlohmann::ordered_json record) { m_current = std::move(record); }
    /// The record read from "liveversion.json" by fetchVersion(); null when none was read.
    const nlohmann::ordered_json& localVersion() const { return m_localVersion; }

    /// `stripeIdArr`: the shop's payment identifiers (an object, empty when none was fetched).
    const nlohmann::ordered_json& stripeIdArr() const { return m_stripeIdArr; }
    void setStripeIdArr(nlohmann::ordered_json record) { m_stripeIdArr = std::move(record); }
    /// `isLogin`: the login flag; starts false.
    bool isLogin() const { return m_isLogin; }

    const std::string& lastError() const { return m_lastError; }

private:
    std::filesystem::path m_documentsDir;
    nlohmann::ordered_json m_current = builtInVersion();
    nlohmann::ordered_json m_localVersion;
    nlohmann::ordered_json m_stripeIdArr = nlohmann::ordered_json::object();
    bool m_isLogin = false;
    std::string m_lastError;

    std::filesystem::path pathOf(const std::string& name) const { return m_documentsDir / (name + ".json"); }
    bool load_stripeData(const std::string& name, const nlohmann::ordered_json& decoded);
    bool write(const std::filesystem::path& path, const nlohmann::ordered_json& value,
               engine::io::Durability durability = engine::io::Durability::Synced);
};

} // namespace velmora::app

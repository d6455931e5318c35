// SPDX-License-Identifier: MIT
#include "app/core/SettingsStore.h"

#include "engine/io/JsonFile.h"
#include "app/core/SettingsKeys.h"

#include <system_error>

namespace velmora::app {

using json = nlohmann::ordered_json;

SettingsStore::SettingsStore(std::filesystem::path documentsDir)
    : m_documentsDir(std::move(documentsDir))
{
}

std::optional<json> SettingsStore::getUserDefault(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return *it;
}

void SettingsStore::setUserDefault(const std::string& key, json value)
{
    // The file already holds that value: writing it again (and syncing it to disk, as every save
    // does) would only slow the start, which sets several settings to what they are.
    if (const auto it = m_values.find(key); it != m_values.end() && *it == value && m_lastError.empty())
        return;
    assign(key, std::move(value));
    UserDefaultSave();
}

void SettingsStore::setUserDefaults(std::vector<std::pair<std::string, json>> values)
{
    // Each save replaces and syncs the file: several settings that change together cost one.
    bool changed = !m_lastError.empty();
    for (auto& [key, value] : values) {
        if (const auto it = m_values.find(key); it != m_values.end() && *it == value)
            continue;
        assign(key, std::move(value));
        changed = true;
    }
    if (changed)
        UserDefaultSave();
}

void SettingsStore::assign(const std::string& key, json value)
{
    if (key == settingsKeys::accountId) {
        const auto current = getUserDefault(key);
        const bool empty =
            !current || current->is_null() || (current->is_string() && *current == settingsKeys::emptyValue);
        if (empty)
            m_values[key] = std::move(value);
    } else {
        m_values[key] = std::move(value);
    }
}

bool SettingsStore::UserDefaultSave()
{
    return save(engine::io::Durability::Synced);
}

bool SettingsStore::save(engine::io::Durability durability)
{
    if (const auto error = engine::io::writeJsonFile(filePath(), m_values, 4, durability)) {
        m_lastError = *error;
        return false;
    }
    m_lastError.clear();
    return true;
}

void SettingsStore::load(std::vector<std::pair<std::string, json>> firstRunValues)
{
    engine::io::JsonReadResult read = engine::io::readJsonFile(filePath());
    if (read.ok() && read.value.is_object()) {
        m_values = std::move(read.value);
        return;
    }
    if (read.status != engine::io::JsonReadResult::Status::Missing)
        setAside();
    applyFirstRunDefaults(std::move(firstRunValues));
}

void SettingsStore::adoptAccountId(const std::string& accountId)
{
    m_values[settingsKeys::accountId] = accountId;
    UserDefaultSave();
}

void SettingsStore::setAside()
{
    // A file we cannot read may still be the customer's only copy of the account id: keep it.
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path copy =
            m_documentsDir / (std::string(FileName) + ".unreadable-" + std::to_string(n));
        if (std::filesystem::exists(copy, ec))
            continue;
        std::filesystem::rename(filePath(), copy, ec);
        if (!ec)
            m_lastUnreadableCopy = std::move(copy);
        return;
    }
}

void SettingsStore::applyFirstRunDefaults(std::vector<std::pair<std::string, json>> values)
{
    // One save for the whole first-run file. When memory held nothing before, the file holds nothing
    // a first run would not write again: a crash that loses it leaves a first run, so it is not
    // flushed. Values kept in memory (the file was deleted under a running app) are flushed as ever.
    const engine::io::Durability durability =
        m_values.empty() ? engine::io::Durability::Recreatable : engine::io::Durability::Synced;
    assign(settingsKeys::isPizzaDataSet, false);
    assign(settingsKeys::pushTokenId, settingsKeys::emptyValue);
    assign(settingsKeys::accountId, settingsKeys::emptyValue);
    for (auto& [key, value] : values)
        assign(key, std::move(value));
    save(durability);
}

std::optional<json> SettingsStore::PushNotificationTokenGet() const
{
    return getUserDefault(settingsKeys::pushTokenId);
}

std::string SettingsStore::text(const std::string& key, const std::string& fallback) const
{
    const auto it = m_values.find(key);
    return it != m_values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double SettingsStore::number(const std::string& key, double fallback) const
{
    const auto it = m_values.find(key);
    return it != m_values.end() && it->is_number() ? it->get<double>() : fallback;
}

bool SettingsStore::flag(const std::string& key, bool fallback) const
{
    const auto it = m_values.find(key);
    return it != m_values.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

} // namespace velmora::app

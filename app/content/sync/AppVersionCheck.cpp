// SPDX-License-Identifier: MIT
#include "app/content/sync/AppVersionCheck.h"

#include "app/content/sync/PublicObject.h"

#include <charconv>

namespace velmora::app {

// Compares the version built into the app with the one published in storage, and keeps the local
// copy from falling behind the build. checkForUpdate builds on appVersionCheck, which downloads
// and decodes the record; both sides of the comparison go through versionOf, where a record
// without a usable version counts as 1. Answers arrive in callbacks, and the one checkForUpdate
// passes uses this object, which must still exist by then.
AppVersionCheck::AppVersionCheck(DataContext& data, engine::HttpClient& http, std::string publicEndpoint,
                                 engine::io::JsonLimits limits)
    : m_data(data)
    , m_http(http)
    , m_publicEndpoint(std::move(publicEndpoint))
    , m_limits(limits)
{
}

double AppVersionCheck::versionOf(const nlohmann::ordered_json& record)
{
    if (!record.is_object() || !record.contains("version"))
        return 1;
    const auto& version = record["version"];
    if (version.is_number())
        return version.get<double>();
    if (version.is_string()) {
        const std::string& text = version.get_ref<const std::string&>();
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be a number: "1.4" gives 1.4, while "1.4b" stops before its end and
        // falls through to 1.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            return number;
    }
    return 1;
}

void AppVersionCheck::fetchVersion()
{
    m_data.fetchVersion();
    // Has to follow the read, since it compares the copy that the read left in the state files.
    mendLocalCopy();
}

void AppVersionCheck::mendLocalCopy()
{
    const nlohmann::ordered_json& local = m_data.stateFiles().localVersion();
    if (!local.is_null() && versionOf(local) < appVersion())
        m_data.save_Data();
}

void AppVersionCheck::appVersionCheck(Callback callback)
{
    const engine::io::JsonLimits limits = m_limits;
    publicObject::read(
        m_http, m_publicEndpoint, PublishedPath, static_cast<std::int64_t>(limits.maxBytes),
        [callback = std::move(callback), limits](const std::optional<publicObject::Answer>& answer) {
            std::optional<nlohmann::ordered_json> record;
            if (answer) {
                engine::io::JsonParse decoded = engine::io::parseJson(answer->text, limits);
                // The HTTP status is not consulted; a body that is no JSON object reaches the
                // callback as an empty optional.
                if (decoded.ok() && decoded.value.is_object())
                    record = std::move(decoded.value);
            }
            callback(record);
        });
}

void AppVersionCheck::checkForUpdate(std::function<void()> onNewer)
{
    appVersionCheck(
        [this, onNewer = std::move(onNewer)](const std::optional<nlohmann::ordered_json>& published) {
            // Strictly higher: 1.4 published against 1.4 built in stays silent.
            if (published && appVersion() < versionOf(*published) && onNewer)
                onNewer();
        });
}

} // namespace velmora::app

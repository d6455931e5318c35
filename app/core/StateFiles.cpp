// SPDX-License-Identifier: MIT
#include "app/core/StateFiles.h"

#include "engine/io/JsonFile.h"

namespace velmora::app {

using json = nlohmann::ordered_json;

// Mirrors three JSON files in memory: a fetch loads a usable file, seeds a missing or empty one
// from memory, and otherwise leaves both as they are and records an error. Saves and seeds both go
// through write(), which reports a failure by its result and in m_lastError. The version fetch
// fills m_localVersion, while the record written is m_current.
json StateFiles::builtInVersion()
{
    return json{{"version", 1.3}};
}

StateFiles::StateFiles(std::filesystem::path documentsDir)
    : m_documentsDir(std::move(documentsDir))
{
}

void StateFiles::fetchStripeId(const std::string& name)
{
    if (name != ShopStripeData && name != LoginData)
        return;
    const engine::io::JsonReadResult read = engine::io::readJsonFile(pathOf(name));
    if (read.missingOrEmpty()) {
        // What a fresh start holds needs no flush: lost in a crash, it is written here again.
        const bool fresh = name == ShopStripeData ? m_stripeIdArr.empty() : !m_isLogin;
        // Identifiers or a true flag would not come back from a fresh start, so they are flushed.
        write(pathOf(name), name == ShopStripeData ? m_stripeIdArr : json(m_isLogin),
              fresh ? engine::io::Durability::Recreatable : engine::io::Durability::Synced);
        return;
    }
    // Valid JSON can still have the wrong type, such as an array for the identifiers; the error
    // text is then built here.
    if (!read.ok() || !load_stripeData(name, read.value))
        m_lastError = read.ok() ? pathOf(name).string() + ": unexpected content" : read.error;
}

// The type is checked before the assignment, so a refused value leaves memory unchanged.
bool StateFiles::load_stripeData(const std::string& name, const json& decoded)
{
    if (name == ShopStripeData && decoded.is_object()) {
        m_stripeIdArr = decoded;
        return true;
    }
    if (name == LoginData && decoded.is_boolean()) {
        m_isLogin = decoded.get<bool>();
        return true;
    }
    return false;
}

bool StateFiles::save_stripeData(const std::string& name)
{
    if (name == ShopStripeData)
        return write(pathOf(name), m_stripeIdArr);
    if (name == LoginData)
        return write(pathOf(name), json(m_isLogin));
    return false;
}

void StateFiles::fetchVersion()
{
    const engine::io::JsonReadResult read = engine::io::readJsonFile(m_documentsDir / VersionFile);
    if (read.ok() && read.value.is_object()) {
        m_localVersion = read.value;
        return;
    }
    // Seeding the file does not fill m_localVersion: it keeps what it held until a later fetch
    // reads the file.
    if (read.missingOrEmpty())
        write(m_documentsDir / VersionFile, m_current,
              m_current == builtInVersion() ? engine::io::Durability::Recreatable
                                            : engine::io::Durability::Synced);
    else
        m_lastError =
            read.ok() ? (m_documentsDir / VersionFile).string() + ": unexpected content" : read.error;
}

bool StateFiles::save_Data()
{
    return write(m_documentsDir / VersionFile, m_current);
}

bool StateFiles::write(const std::filesystem::path& path, const json& value,
                       engine::io::Durability durability)
{
    if (const auto error = engine::io::writeJsonFile(path, value, -1, durability)) {
        m_lastError = *error;
        return false;
    }
    return true;
}

} // namespace velmora::app

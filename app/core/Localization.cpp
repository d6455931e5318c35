// SPDX-License-Identifier: MIT
#include "app/core/Localization.h"

#include "engine/io/JsonFile.h"

#include <algorithm>

namespace velmora::app {

// Loads the list of offered languages and one language's text table, then answers lookups from
// memory. choose drives the loading: the list comes first because it decides the language, and the
// language names the table file. Failures do not stop it; they gather in m_lastError and leave the
// list or table empty, so lookups give empty texts.
Localization::Localization(std::filesystem::path resourcesDir)
    : m_resourcesDir(std::move(resourcesDir))
{
}

void Localization::choose(const std::string& preference)
{
    // noteError appends, so errors of an earlier choice must go first.
    m_lastError.clear();
    readOffered();
    const std::string code = preference.size() > 2 ? preference.substr(0, 2) : preference;
    const bool offered = std::find(m_offered.begin(), m_offered.end(), code) != m_offered.end();
    // An unreadable list offers nothing, so every preference then ends at the fallback.
    m_language = offered ? code : Fallback;
    readTexts();
}

void Localization::readOffered()
{
    m_offered.clear();
    const engine::io::JsonReadResult read =
        engine::io::readJsonFile(m_resourcesDir / "translations" / "supported-lang.json");
    if (!read.ok()) {
        noteError(read.error);
        return;
    }
    // A value that is not an object yields end(), which the next test catches before data is
    // dereferenced.
    const auto data = read.value.is_object() ? read.value.find("data") : read.value.end();
    if (data == read.value.end() || !data->is_array()) {
        noteError("supported-lang.json: no list \"data\"");
        return;
    }
    for (const auto& code : *data)
        if (code.is_string())
            m_offered.push_back(code.get<std::string>());
}

void Localization::readTexts()
{
    // Emptied before reading, so a failed load does not leave the previous language's texts in
    // use.
    m_texts = nlohmann::ordered_json::object();
    const engine::io::JsonReadResult read =
        engine::io::readJsonFile(m_resourcesDir / "translations" / ("lang-" + m_language + ".json"));
    if (!read.ok()) {
        noteError(read.error);
        return;
    }
    if (!read.value.is_object()) {
        noteError("lang-" + m_language + ".json: not a JSON object");
        return;
    }
    m_texts = read.value;
}

void Localization::noteError(const std::string& error)
{
    // One choice can fail on both files; the two messages are then joined by "; ".
    m_lastError += (m_lastError.empty() ? "" : "; ") + error;
}

std::string Localization::getText(const std::string& key) const
{
    const auto it = m_texts.find(key);
    // An entry that is not text, such as a number or nested object, counts as missing; get would
    // throw on it.
    return it != m_texts.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Localization::shopText(const nlohmann::ordered_json& field) const
{
    if (field.is_string())
        return field.get<std::string>();
    if (!field.is_object())
        return {};
    const auto it = field.find(m_language);
    // There is no step back to English: a field with only "de" gives the empty text while the
    // language is "en".
    return it != field.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace velmora::app

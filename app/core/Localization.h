// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::app {

/// The app's own texts: the language chosen from the device's preference among the offered ones, and
/// the text table of that language, read from "translations/" in the resource directory.
class Localization {
public:
    static constexpr const char* Fallback = "en";

    explicit Localization(std::filesystem::path resourcesDir);

    /// Chooses `Language` from the preference and loads its table (done at every start and resume).
    /// The first two characters of a longer preference count ("en-GB" gives "en"); a code that is not
    /// offered, letter for letter, gives English.
    void choose(const std::string& preference);

    /// `Language`: the chosen two-letter code.
    const std::string& Language() const { return m_language; }
    /// The text under the key in the chosen language; the empty text when the key is missing. Keys
    /// ending in ".png" give the picture of that language.
    std::string getText(const std::string& key) const;
    /// A shop text: a multilingual field (an object from language code to text) in `Language`. A plain
    /// text is taken as it is; anything else, or a missing language, gives the empty text.
    std::string shopText(const nlohmann::ordered_json& field) const;

    const std::vector<std::string>& offered() const { return m_offered; }
    /// Why the language list or the text table could not be read; empty when both were.
    const std::string& lastError() const { return m_lastError; }

private:
    std::filesystem::path m_resourcesDir;
    std::string m_language = Fallback;
    std::vector<std::string> m_offered;
    nlohmann::ordered_json m_texts = nlohmann::ordered_json::object();
    std::string m_lastError;

    void readOffered();
    void readTexts();
    void noteError(const std::string& error);
};

} // namespace velmora::app

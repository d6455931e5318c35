// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/AlertPresenter.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::app::test {

// Lets the core tests place files in a temporary folder, read them back as bytes or JSON, and look
// at the alerts that were raised. readJson goes through readFile, which returns an empty string
// for a file it cannot open, so reading a missing file as JSON ends in a parse exception.
inline std::filesystem::path pathOf(const QTemporaryDir& dir)
{
    return dir.path().toStdString();
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The unnamed stream is closed at the end of this statement, so the bytes can be read back at
    // once. Earlier content is replaced, and the folder must already exist.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline nlohmann::ordered_json readJson(const std::filesystem::path& path)
{
    return nlohmann::ordered_json::parse(readFile(path));
}

/// Records the alerts the app shows.
class RecordingAlerts : public AlertPresenter {
public:
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };
    std::vector<Alert> shown;

    // The last argument is never called, so code that waits for the alert to be closed does not go
    // on under this recorder.
    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, Closed) override
    {
        shown.push_back({title, message, buttons});
    }
};

} // namespace velmora::app::test

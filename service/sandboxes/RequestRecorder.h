// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

namespace velmora::service {

/// Appends what a sandbox received to a file, one JSON object per line, flushed at once so that a
/// test can read it while the sandbox runs. Without a file nothing is kept.
class RequestRecorder {
public:
    /// Opens the file for appending; throws std::runtime_error when it cannot be opened.
    explicit RequestRecorder(const std::optional<std::filesystem::path>& file);

    void record(nlohmann::ordered_json entry);

private:
    std::mutex m_mutex;
    std::optional<std::ofstream> m_out;
};

} // namespace velmora::service

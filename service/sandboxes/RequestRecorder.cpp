// SPDX-License-Identifier: MIT
#include "service/sandboxes/RequestRecorder.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace velmora::service {

namespace {

// Appends each entry to an optional file as one JSON line stamped with the UTC time to the second.
// The constructor settles whether anything is recorded; record() then returns at once or writes
// under the mutex.
std::string utcNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

RequestRecorder::RequestRecorder(const std::optional<std::filesystem::path>& file)
{
    if (!file)
        return;
    m_out.emplace(*file, std::ios::app | std::ios::binary);
    if (!*m_out)
        throw std::runtime_error("cannot write the record file " + file->string());
}

void RequestRecorder::record(nlohmann::ordered_json entry)
{
    if (!m_out)
        return;
    entry["received_at"] = utcNow();
    // Held across the write and the flush so that entries from concurrent callers stay whole
    // lines. dump() replaces invalid UTF-8 instead of throwing.
    std::lock_guard lock(m_mutex);
    *m_out << entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    m_out->flush();
}

} // namespace velmora::service

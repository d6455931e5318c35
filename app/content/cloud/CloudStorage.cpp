// SPDX-License-Identifier: MIT
#include "app/content/cloud/CloudStorage.h"

#include "app/core/EventPayloads.h"

namespace velmora::app {

// Builds the helpers in the order of their declaration, which matters because m_s3 refers to
// m_files, and m_cache to m_s3 and m_network. It then listens for network changes and retries the
// pending uploads when the status turns true.
CloudStorage::CloudStorage(engine::Runtime& runtime, const CloudSettings& settings,
                           std::filesystem::path documentsDir, std::filesystem::path resourcesDir,
                           engine::NetworkReports& reports)
    : m_files(std::move(documentsDir), std::move(resourcesDir))
    , m_network(runtime, settings, reports)
    , m_s3(runtime, settings, m_files)
    , m_cache(m_s3, m_network)
{
    m_networkBack = events::listen<events::NetworkStatusChanged>(
        runtime.events(), [this](const events::NetworkStatusChanged& change) {
            if (change.status)
                m_cache.retryPendingUploads();
        });
}

} // namespace velmora::app

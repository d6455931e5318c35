// SPDX-License-Identifier: MIT
#include "app/content/cloud/CloudStorage.h"

#include "app/core/Events.h"

namespace velmora::app {

CloudStorage::CloudStorage(engine::Runtime& runtime, const CloudSettings& settings,
                           std::filesystem::path documentsDir, std::filesystem::path resourcesDir,
                           engine::NetworkReports& reports)
    : m_files(std::move(documentsDir), std::move(resourcesDir))
    , m_network(runtime, settings, reports)
    , m_s3(runtime, settings, m_files)
    , m_cache(m_s3, m_network, m_files)
{
    m_networkBack = engine::Subscription(runtime.events(), events::networkStatusChanged,
                                         [this](const engine::Event& event) {
                                             if (event.fields.flag("status"))
                                                 m_cache.retryPendingUploads();
                                         });
}

} // namespace velmora::app

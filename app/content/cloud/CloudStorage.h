// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudCache.h"
#include "app/content/cloud/CloudS3.h"
#include "app/content/cloud/FileHelper.h"
#include "app/content/cloud/NetworkHelper.h"
#include "engine/runtime/EventBus.h"

#include <filesystem>

namespace velmora::app {

/// The four pieces of cloud storage access, wired together once per process (or per test). When the
/// connectivity probe finds the network back, the uploads left pending are sent again.
class CloudStorage {
public:
    CloudStorage(engine::Runtime& runtime, const CloudSettings& settings, std::filesystem::path documentsDir,
                 std::filesystem::path resourcesDir, engine::NetworkReports& reports);

    FileHelper& fileHelper() { return m_files; }
    NetworkHelper& networkHelper() { return m_network; }
    CloudS3& cloudS3() { return m_s3; }
    CloudCache& cloudCache() { return m_cache; }

private:
    FileHelper m_files;
    NetworkHelper m_network;
    CloudS3 m_s3;
    CloudCache m_cache;
    engine::Subscription m_networkBack;
};

} // namespace velmora::app

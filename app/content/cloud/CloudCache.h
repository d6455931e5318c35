// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudS3.h"
#include "app/content/cloud/NetworkHelper.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace velmora::app {

/// An upload that could not be made (failed, or skipped offline); retried when the network is back.
struct PendingUpload {
    std::string path;
    std::string filename;
    bool isDeleted = false;
    std::string type;
    std::uint64_t sequence = 0; ///< orders the pending uploads, oldest first
};

/// Cloud storage with a local mirror: the level the rest of the app uses.
///
/// Every object read or written is also kept below "<bucket>/" in the documents directory (what is
/// read as it came, what is written indented; compact on the wire). JSON beyond the storage's bounds
/// (CloudSettings::Limits) is a failed read, fresh or from the mirror. Reads fall back to the mirror when the
/// network is down, the storage fails or the object is missing, and the caller cannot tell a fresh copy from
/// a mirror copy. Writes that cannot be made are noted as pending, and a pending key is read from the mirror.
/// Operations answered from the mirror call back before they return.
class CloudCache {
public:
    CloudCache(CloudS3& s3, NetworkHelper& network);

    const std::string& BucketName() const { return m_s3.BucketName(); }

    void getS3DataASync(const std::string& path, const std::string& name, const std::string& type,
                        CloudCallback callback);
    void getS3FileASync(const std::string& path, const std::string& name, const std::string& type,
                        CloudCallback callback, std::optional<double> timeoutSeconds = std::nullopt);
    void getLocalDataASync(const std::string& path, const std::string& name, const std::string& type,
                           CloudCallback callback);
    void putS3DataASync(const CloudContent& content, const std::string& path, const std::string& name,
                        const std::string& type, CloudCallback callback);
    void putS3FileASync(const std::string& path, const std::string& name, const std::string& type,
                        CloudCallback callback);
    void ListFilesInBucket(const std::string& prefix, CloudListCallback callback);
    /// Every key below the prefix, page after page.
    void ListAllFilesInBucket(const std::string& prefix, CloudListCallback callback);

    /// Uploads the pending files again from their mirror copies, oldest first and one after the
    /// other; a failure stops the round and leaves it and the younger ones pending. The network's
    /// return starts a round (CloudStorage).
    void retryPendingUploads();
    bool isRetrying() const { return m_retrying; }

    /// Drops a pending upload that storage is known to hold already, with its mirror copy kept.
    void forgetPendingUpload(const std::string& path, const std::string& name);
    /// The pending uploads, by key.
    const std::map<std::string, PendingUpload>& DataInCache() const { return m_pending; }

private:
    CloudS3& m_s3;
    NetworkHelper& m_network;
    std::map<std::string, PendingUpload> m_pending;
    std::uint64_t m_nextSequence = 1;
    bool m_retrying = false;

    void keepFresh(const std::string& module, const std::string& path, const std::string& name,
                   const std::string& type, const CloudResult& fresh, bool savedToMirror,
                   const CloudCallback& callback);
    void noteUpload(const std::string& path, const std::string& name, const std::string& type,
                    bool succeeded);
    void retryOldest(std::uint64_t after);
    std::optional<nlohmann::ordered_json> decodeJson(const std::string& name, const std::string& text) const;
};

} // namespace velmora::app

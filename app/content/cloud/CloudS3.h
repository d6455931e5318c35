// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudResult.h"
#include "app/content/cloud/CloudSettings.h"
#include "app/content/cloud/FileHelper.h"
#include "engine/net/HttpClient.h"
#include "engine/net/S3Client.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace velmora::app {

/// The app's bucket: every transfer becomes a cloud result. Used directly where no mirror copy is
/// wanted; CloudCache adds the mirror on top.
///
/// An object is addressed by a path ("/"-separated, no leading "/") and a name; its key is
/// path + "/" + name, or the name alone. Keys that could lead out of the documents directory are
/// refused with ERR-INVALID_KEY before anything is asked of the storage.
/// While an object request other than putFileASync transfers, "eventProgressPopupProgressUp" moves
/// the progress bar; listings and file uploads are framed by the loading popup events.
class CloudS3 {
public:
    /// Called with the result and whether the download already wrote the mirror file.
    using DownloadCallback = std::function<void(const std::string& path, const std::string& name,
                                                const CloudResult&, bool savedToMirror)>;

    CloudS3(engine::Runtime& runtime, const CloudSettings& settings, const FileHelper& files);

    const std::string& BucketName() const { return m_bucket; }
    const CloudSettings& settings() const { return m_settings; }
    /// The web service's signer in the safe mode; nullptr when the app signs with its own key.
    const StorageGrants* grants() const { return m_grants.get(); }

    /// GET; the content as text.
    void getDataASync(const std::string& path, const std::string& name, const std::string& type,
                      CloudCallback callback);
    /// GET as a download into the mirror file (replaced only by a complete answer); "json" objects,
    /// small by nature, stay in memory so that the caller writes their mirror copy once they decode.
    /// Every GET is bounded by the settings' maxBytesOf(): a larger answer fails (ERR-GET_S3...).
    void getFileASync(const std::string& path, const std::string& name, const std::string& type,
                      CloudCallback callback, std::optional<double> timeoutSeconds = std::nullopt);
    void download(const std::string& path, const std::string& name, const std::string& type,
                  DownloadCallback callback, std::optional<double> timeoutSeconds = std::nullopt);
    /// PUT; JSON content travels compact. Type "json" takes a JSON value only (ERR-NOT_JSON_VALUE).
    void putDataASync(const CloudContent& content, const std::string& path, const std::string& name,
                      const std::string& type, CloudCallback callback);
    /// PUT of the mirror file's bytes.
    void putFileASync(const std::string& path, const std::string& name, const std::string& type,
                      CloudCallback callback);
    /// DELETE; the mirror file stays.
    void deleteFileASync(const std::string& path, const std::string& name, CloudCallback callback);
    /// Whether the mirror file exists; answers at once.
    bool localFileExist(const std::string& path, const std::string& name) const;
    /// The keys below the prefix, at most 100, delimiter "/".
    void ListFilesInBucket(const std::string& prefix, CloudListCallback callback);
    /// Every key below the prefix, delimiter "/": the same listing request, repeated from the marker
    /// while the storage says the listing is truncated. A failed page fails the whole listing.
    void ListAllFilesInBucket(const std::string& prefix, CloudListCallback callback);

    static std::string objectKey(const std::string& path, const std::string& name);
    /// "<bucket>/<key>" below the documents directory; nullopt for a key that would leave it.
    std::optional<std::filesystem::path> mirrorFile(const std::string& path, const std::string& name) const;
    std::optional<std::filesystem::path> mirrorFolder(const std::string& path) const;
    /// Whether every folder of "<bucket>/<path>" exists or could be made.
    bool makeMirrorFolder(const std::string& path) const;

private:
    engine::Runtime& m_runtime;
    const FileHelper& m_files;
    CloudSettings m_settings;
    std::string m_bucket;
    engine::HttpClient m_http;
    engine::S3Client m_s3;
    std::unique_ptr<StorageGrants> m_grants; ///< the safe mode's signer

    void listPage(const std::string& prefix, const std::string& marker, std::vector<std::string> keys,
                  CloudListCallback callback);
};

/// JSON as the wire carries it (compact) and as the mirror keeps it (indented).
std::string compactJson(const nlohmann::ordered_json& json);
std::string indentedJson(const nlohmann::ordered_json& json);
/// The bytes an upload sends for a content and a type; nothing for a text given as "json", which a
/// reader expecting an object would get as a quoted string.
std::optional<std::string> encodeContent(const CloudContent& content, const std::string& type, bool indented);

} // namespace velmora::app

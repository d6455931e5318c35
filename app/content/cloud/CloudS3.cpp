// SPDX-License-Identifier: MIT
#include "app/content/cloud/CloudS3.h"

#include "app/core/EventPayloads.h"
#include "engine/io/JsonFile.h"

#include <QString>

#include <algorithm>

namespace velmora::app {

namespace {

// Carries out object reads, writes, deletions and listings through the S3 client and hands every
// outcome to the caller's callback as a CloudResult. Object operations first pass their key
// through mirrorFile, and a refused key is answered before the call returns, with no request made.
// File downloads other than JSON stream into the mirror file, and file uploads read from that same
// place, so both depend on one path rule. In each reply the transport error is tested before the
// status. Listings take a prefix instead of a key and either stop after one page or follow the
// markers through listPage.
constexpr int ListingMaxKeys = 100;

// Status 0 means there is no status to report, so it becomes an empty text, while 404 stays the
// number 404.
CloudParam statusParam(int status)
{
    return status ? CloudParam(status) : CloudParam(std::string());
}

// The values are matched by position, so their order has to follow the fields of
// engine::S3Settings.
engine::S3Settings s3Settings(const CloudSettings& s)
{
    return {s.bucket,    s.accessKeyId,        s.secretAccessKey, s.endpoint, s.pathStyle,
            s.timeoutMs, s.limits.objectBytes, s.signature,       s.region};
}

} // namespace

std::string compactJson(const nlohmann::ordered_json& json)
{
    return engine::io::jsonText(json, -1);
}

std::string indentedJson(const nlohmann::ordered_json& json)
{
    return engine::io::jsonText(json, 2);
}

// Only the type "json" can fail: it needs a JSON value, and a plain text yields nullopt. For other
// types a text passes unchanged and a JSON value is written compact, so the indented flag has no
// effect there.
std::optional<std::string> encodeContent(const CloudContent& content, const std::string& type, bool indented)
{
    const auto* bytes = std::get_if<std::string>(&content);
    if (type != "json")
        return bytes ? *bytes : compactJson(std::get<nlohmann::ordered_json>(content));
    if (bytes)
        return std::nullopt;
    const auto& json = std::get<nlohmann::ordered_json>(content);
    return indented ? indentedJson(json) : compactJson(json);
}

// Members are initialized in the order the class declares them, not in the order written here, so
// m_http has to stay declared before m_s3, which takes it. The listeners below capture this, which
// ties them to the object's address.
CloudS3::CloudS3(engine::Runtime& runtime, const CloudSettings& settings, const FileHelper& files)
    : m_runtime(runtime)
    , m_files(files)
    , m_settings(settings)
    , m_bucket(settings.bucket)
    , m_http(runtime)
    , m_s3(m_http, s3Settings(settings))
{
    if (settings.throughService) {
        m_grants = std::make_unique<StorageGrants>(m_http, settings.throughService->url,
                                                   settings.throughService->caller, settings.timeoutMs);
        // The client gets a bare pointer while m_grants keeps ownership, so the grants must stay
        // alive as long as m_s3 may use them.
        m_s3.setDelegate(m_grants.get());
    }
    m_s3.setProgressListener([this](std::int64_t done, std::int64_t total) {
        // Without a known total there is no ratio to show, and the division below would be by
        // zero.
        if (total <= 0)
            return;
        // The cap holds the bar at full if more bytes arrive than announced: 50 of 200 gives 0.25,
        // 300 of 200 gives 1.0. A ratio of 1.0 also switches the event's time from 200 to 1.
        const double ratio = std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
        events::dispatch(m_runtime.events(),
                         events::ProgressPopupProgressUp{.progress = ratio, .time = ratio >= 1.0 ? 1 : 200});
    });
    m_s3.setLoadingListener([this](bool loading) {
        if (loading)
            events::dispatch(m_runtime.events(), events::ShowLoadingPopup{});
        else
            m_runtime.events().dispatch(events::removeLoadingPopup);
    });
}

// An empty path gives the bare name, with no leading slash: "a/b" and "c.json" give "a/b/c.json",
// "" and "c.json" give "c.json".
std::string CloudS3::objectKey(const std::string& path, const std::string& name)
{
    return path.empty() ? name : path + "/" + name;
}

// Serves both as the path lookup and as the key check of the object operations: nullopt means the
// key is empty or leads outside.
std::optional<std::filesystem::path> CloudS3::mirrorFile(const std::string& path,
                                                         const std::string& name) const
{
    const std::string key = objectKey(path, name);
    // The key is checked before the bucket is put in front. Joined first, "../x" would become
    // "<bucket>/../x", which still lies in the documents directory but no longer in the bucket's
    // folder.
    if (key.empty() || !FileHelper::staysInside(key))
        return std::nullopt;
    return m_files.documentsPath(m_bucket + "/" + key);
}

// The path is not checked here; the operations below call mirrorFile on the whole key first.
// Failure results report this folder, so it has to be built the same way as in makeMirrorFolder.
std::optional<std::filesystem::path> CloudS3::mirrorFolder(const std::string& path) const
{
    return m_files.documentsPath(path.empty() ? m_bucket : m_bucket + "/" + path);
}

bool CloudS3::makeMirrorFolder(const std::string& path) const
{
    return m_files.DocPathVerifyAndCreate(path.empty() ? m_bucket : m_bucket + "/" + path);
}

// A key that mirrorFile refuses counts as a file that does not exist.
bool CloudS3::localFileExist(const std::string& path, const std::string& name) const
{
    const auto file = mirrorFile(path, name);
    return file && m_files.FileExist(file->string(), FileHelper::Base::Documents);
}

// Delivers the content in memory and does not write it to the mirror itself. The mirror folder is
// still made first, and if that fails the call ends without a request.
void CloudS3::getDataASync(const std::string& path, const std::string& name, const std::string& type,
                           CloudCallback callback)
{
    if (!mirrorFile(path, name))
        return callback(
            path, name,
            CloudResult::failure(cloudModule::s3GetData, cloudError::invalidKey, objectKey(path, name)));
    if (!makeMirrorFolder(path))
        return callback(path, name,
                        CloudResult::failure(cloudModule::s3GetData, cloudError::createExistPath,
                                             mirrorFolder(path)->string()));
    m_s3.get(
        objectKey(path, name), {},
        [path, name, callback](engine::S3Result r) {
            if (r.isError)
                return callback(
                    path, name,
                    CloudResult::failure(cloudModule::s3GetData, cloudError::getS3Data, r.errorMessage));
            if (r.status != 200)
                return callback(path, name,
                                CloudResult::failure(cloudModule::s3GetData, cloudError::getS3BadRsp,
                                                     statusParam(r.status)));
            // The length is taken before the body is moved into the result, as a moved-from string
            // no longer tells its size.
            const std::size_t length = r.body.size();
            callback(path, name,
                     CloudResult::success(cloudModule::s3GetData, CloudData(std::move(r.body)), length));
        },
        m_settings.maxBytesOf(name, type));
}

// Drops the flag that says whether the content already lies in the mirror file; a caller that
// needs it has to use download.
void CloudS3::getFileASync(const std::string& path, const std::string& name, const std::string& type,
                           CloudCallback callback, std::optional<double> timeoutSeconds)
{
    download(
        path, name, type,
        [callback](const std::string& p, const std::string& n, const CloudResult& r, bool) {
            callback(p, n, r);
        },
        timeoutSeconds);
}

// The callback's last argument is true only when the client itself wrote the mirror file. On false
// with a successful result, the content is in memory and saving it is left to the caller.
void CloudS3::download(const std::string& path, const std::string& name, const std::string& type,
                       DownloadCallback callback, std::optional<double> timeoutSeconds)
{
    const auto file = mirrorFile(path, name);
    if (!file)
        return callback(
            path, name,
            CloudResult::failure(cloudModule::s3GetFile, cloudError::invalidKey, objectKey(path, name)),
            false);
    if (!makeMirrorFolder(path))
        return callback(path, name,
                        CloudResult::failure(cloudModule::s3GetFile, cloudError::createExistDir,
                                             mirrorFolder(path)->string()),
                        false);
    // Seconds become milliseconds, 2.5 giving 2500. An absent timeout stays absent, which is not
    // the same as a timeout of 0.
    const std::optional<double> timeoutMs =
        timeoutSeconds ? std::optional<double>(*timeoutSeconds * 1000.0) : std::nullopt;
    const bool json = type == "json";
    const std::string target = json ? std::string() : file->string();
    // The content streams into the mirror file as it arrives and is never held whole: the caller
    // that wants it reads it from there. JSON is decoded by the caller, so it stays in memory.
    m_s3.download(
        objectKey(path, name), target, {}, timeoutMs,
        [path, name, callback, mirror = *file](engine::S3Result r) {
            if (r.isError)
                return callback(
                    path, name,
                    CloudResult::failure(cloudModule::s3GetFile, cloudError::getS3, r.errorMessage), false);
            if (r.status != 200)
                return callback(path, name,
                                CloudResult::failure(cloudModule::s3GetFile, cloudError::getS3BadRsp,
                                                     statusParam(r.status)),
                                false);
            // The client's own report decides here, not the requested type, so a body that stayed
            // in memory is still delivered by the branch below.
            if (r.savedToFile) {
                std::error_code ec;
                // The overload with an error code does not throw; on failure it returns the
                // largest value of its type, which is why the length is then given as 0. The
                // download still counts as a success.
                const auto length = std::filesystem::file_size(mirror, ec);
                return callback(path, name,
                                CloudResult::success("", CloudData(MirrorText(mirror)),
                                                     ec ? 0 : static_cast<std::size_t>(length)),
                                true);
            }
            const std::size_t length = r.body.size();
            callback(path, name, CloudResult::success("", CloudData(std::move(r.body)), length), false);
        },
        false, m_settings.maxBytesOf(name, type));
}

// Sends the content from memory and leaves the mirror untouched.
void CloudS3::putDataASync(const CloudContent& content, const std::string& path, const std::string& name,
                           const std::string& type, CloudCallback callback)
{
    if (!mirrorFile(path, name))
        return callback(
            path, name,
            CloudResult::failure(cloudModule::s3PutData, cloudError::invalidKey, objectKey(path, name)));
    // A text handed over as "json" ends here, before any request.
    const auto bytes = encodeContent(content, type, false);
    if (!bytes)
        return callback(
            path, name,
            CloudResult::failure(cloudModule::s3PutData, cloudError::notJsonValue, objectKey(path, name)));
    m_s3.put(objectKey(path, name), *bytes, {}, [path, name, callback](const engine::S3Result& r) {
        if (r.isError)
            return callback(path, name,
                            CloudResult::failure(cloudModule::s3PutData, cloudError::putS3, r.errorMessage));
        if (r.status != 200)
            return callback(
                path, name,
                CloudResult::failure(cloudModule::s3PutData, cloudError::putS3BadRsp, statusParam(r.status)));
        callback(path, name, CloudResult::success(cloudModule::s3PutData));
    });
}

// Uploads what lies in the mirror file, so the content has to be written there before the call.
// makeMirrorFolder ensures the folder only, not the file. The type is ignored.
void CloudS3::putFileASync(const std::string& path, const std::string& name, const std::string&,
                           CloudCallback callback)
{
    const auto file = mirrorFile(path, name);
    if (!file)
        return callback(
            path, name,
            CloudResult::failure(cloudModule::s3PutFile, cloudError::invalidKey, objectKey(path, name)));
    if (!makeMirrorFolder(path))
        return callback(path, name,
                        CloudResult::failure(cloudModule::s3PutFile, cloudError::createExistPath,
                                             mirrorFolder(path)->string()));
    m_s3.putFile(objectKey(path, name), file->string(), {},
                 [path, name, callback](const engine::S3Result& r) {
                     if (r.isError)
                         return callback(
                             path, name,
                             CloudResult::failure(cloudModule::s3PutFile, cloudError::putS3, r.errorMessage));
                     // Status 0 without an error passes as success here, unlike in putDataASync.
                     // The status reported below is therefore never 0 and needs no statusParam.
                     if (r.status != 200 && r.status != 0)
                         return callback(
                             path, name,
                             CloudResult::failure(cloudModule::s3PutFile, cloudError::putS3BadRsp, r.status));
                     callback(path, name, CloudResult::success(cloudModule::s3PutFile));
                 });
}

// Deletes the object in storage only; the mirror copy stays.
void CloudS3::deleteFileASync(const std::string& path, const std::string& name, CloudCallback callback)
{
    if (!mirrorFile(path, name))
        return callback(
            path, name,
            CloudResult::failure(cloudModule::s3DelFile, cloudError::invalidKey, objectKey(path, name)));
    m_s3.remove(name, path, [path, name, callback](const engine::S3Result& r) {
        if (r.isError)
            return callback(path, name,
                            CloudResult::failure(cloudModule::s3DelFile, cloudError::delS3, r.errorMessage));
        // S3 normally answers a deletion with 204, No Content, so that counts as success beside
        // 200.
        if (r.status != 200 && r.status != 204)
            return callback(
                path, name,
                CloudResult::failure(cloudModule::s3DelFile, cloudError::delS3BadRsp, statusParam(r.status)));
        callback(path, name, CloudResult::success(cloudModule::s3DelFile));
    });
}

// Asks for a single page, so at most 100 keys come back and the result does not say whether more
// exist. With the delimiter "/", S3 groups deeper keys instead of listing them: the prefix "a/"
// gives "a/x" but not "a/b/x".
void CloudS3::ListFilesInBucket(const std::string& prefix, CloudListCallback callback)
{
    engine::S3ListQuery query{.delimiter = "/", .prefix = prefix, .maxKeys = ListingMaxKeys};
    m_s3.list(query, [prefix, callback](const engine::S3Result& r,
                                        const std::optional<engine::S3Listing>& listing) {
        if (r.isError)
            return callback(prefix,
                            CloudResult::failure(cloudModule::s3LstFile, cloudError::lstS3, r.errorMessage));
        // A refused or unreadable listing is no empty folder: the caller must see that it failed.
        if (r.status != 200)
            return callback(prefix,
                            CloudResult::failure(cloudModule::s3LstFile, cloudError::lstS3BadRsp, r.status));
        // The status was 200 but the answer could not be read as a listing, so the message is
        // passed on in place of the status.
        if (!listing)
            return callback(prefix, CloudResult::failure(cloudModule::s3LstFile, cloudError::lstS3BadRsp,
                                                         r.errorMessage));
        std::vector<std::string> keys;
        keys.reserve(listing->contents.size());
        for (const auto& entry : listing->contents)
            keys.push_back(entry.key);
        callback(prefix, CloudResult::listing(std::move(keys)));
    });
}

// Starts with no marker and no keys; listPage calls back once, after the last page or at the first
// failure.
void CloudS3::ListAllFilesInBucket(const std::string& prefix, CloudListCallback callback)
{
    listPage(prefix, {}, {}, std::move(callback));
}

// Fetches one page, adds its keys to those gathered so far and calls itself from the reply for the
// next. With 250 keys the pages bring 100, 100 and 50. A failure on any page discards the keys
// already gathered. The reply uses this, so the object must outlive the request.
void CloudS3::listPage(const std::string& prefix, const std::string& marker, std::vector<std::string> keys,
                       CloudListCallback callback)
{
    engine::S3ListQuery query{
        .delimiter = "/", .prefix = prefix, .maxKeys = ListingMaxKeys, .marker = marker};
    // The lambda is mutable so that the captured keys can grow and be moved on; in a const one
    // they could not be appended to.
    m_s3.list(query, [this, prefix, marker, keys = std::move(keys), callback](
                         const engine::S3Result& r, const std::optional<engine::S3Listing>& listing) mutable {
        if (r.isError)
            return callback(prefix,
                            CloudResult::failure(cloudModule::s3LstFile, cloudError::lstS3, r.errorMessage));
        // Both cases share one error code. The status is reported whenever there is one, so an
        // unreadable listing answered with 200 carries 200, and the message is used only for
        // status 0.
        if (r.status != 200 || !listing)
            return callback(
                prefix, CloudResult::failure(cloudModule::s3LstFile, cloudError::lstS3BadRsp,
                                             r.status ? CloudParam(r.status) : CloudParam(r.errorMessage)));
        for (const auto& entry : listing->contents)
            keys.push_back(entry.key);
        // Without a delimiter's NextMarker the last key is where the next page starts; a marker that
        // does not move on would ask for the same page for ever.
        std::string next = listing->nextMarker;
        if (next.empty() && !listing->contents.empty())
            next = listing->contents.back().key;
        // The comparison relies on S3 listing keys in ascending order. On the first page the
        // marker is empty, so any key passes; later, a next marker equal to or below the current
        // one ends the listing with the keys gathered so far, as a success.
        if (!listing->isTruncated || next.empty() || next <= marker)
            return callback(prefix, CloudResult::listing(std::move(keys)));
        listPage(prefix, next, std::move(keys), std::move(callback));
    });
}

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#include "app/content/cloud/CloudCache.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/JsonBounds.h"
#include "engine/io/WholeFile.h"

namespace velmora::app {

// Puts a local mirror in front of the cloud store. Reads ask the store when the network is up, and
// keepFresh() then renews the mirror copy or falls back to it; offline reads go straight to the
// mirror. Writes reach the mirror before any upload, and an upload that fails or has to wait is
// noted in m_pending, from which retryPendingUploads() sends it later, oldest first. Here JSON
// text is decoded within the bounds the settings give for that name, and text that does not parse
// gives nothing.
std::optional<nlohmann::ordered_json> CloudCache::decodeJson(const std::string& name,
                                                             const std::string& text) const
{
    engine::io::JsonParse parsed = engine::io::parseJson(text, m_s3.settings().jsonLimits(name));
    if (!parsed.ok())
        return std::nullopt;
    return std::move(parsed.value);
}

CloudCache::CloudCache(CloudS3& s3, NetworkHelper& network)
    : m_s3(s3)
    , m_network(network)
{
}

// The answer arrives in memory, hence the false passed on: keepFresh() has to write the mirror
// copy itself. The callback captures this, so the cache must still exist when the request
// completes.
void CloudCache::getS3DataASync(const std::string& path, const std::string& name, const std::string& type,
                                CloudCallback callback)
{
    if (!m_network.isConnected())
        return getLocalDataASync(path, name, type, callback);
    m_s3.getDataASync(
        path, name, type,
        [this, type, callback](const std::string& p, const std::string& n, const CloudResult& r) {
            keepFresh(cloudModule::getS3Data, p, n, type, r, false, callback);
        });
}

void CloudCache::getS3FileASync(const std::string& path, const std::string& name, const std::string& type,
                                CloudCallback callback, std::optional<double> timeoutSeconds)
{
    // A key whose upload is still pending has its only current copy in the mirror.
    if (!m_network.isConnected() || m_pending.count(CloudS3::objectKey(path, name)))
        return getLocalDataASync(path, name, type, callback);
    m_s3.download(
        path, name, type,
        [this, type, callback](const std::string& p, const std::string& n, const CloudResult& r, bool saved) {
            keepFresh(cloudModule::getS3File, p, n, type, r, saved, callback);
        },
        timeoutSeconds);
}

// Common end of both reads. It hands over the fresh answer once the mirror is up to date, and lets
// the mirror answer when the fresh one failed, has no text or is unusable JSON. The module name is
// used only to label a failure to write the mirror.
void CloudCache::keepFresh(const std::string& module, const std::string& path, const std::string& name,
                           const std::string& type, const CloudResult& fresh, bool savedToMirror,
                           const CloudCallback& callback)
{
    if (fresh.failed())
        return getLocalDataASync(path, name, type, callback);
    // What streamed into the mirror is in place already: asking for its text here would read the
    // whole object back into memory for a caller that may only want the file.
    if (type != "json" && savedToMirror)
        return callback(path, name, fresh);
    if (!fresh.text())
        return getLocalDataASync(path, name, type, callback);
    // Mirror copies are replaced whole or not at all, so a crash never leaves half a file.
    const auto file = m_s3.mirrorFile(path, name);
    if (type != "json") {
        // writeFileAtomically() gives a value that tests true on failure, so the negated branch is
        // the success.
        if (!engine::io::writeFileAtomically(*file, *fresh.text()))
            return callback(path, name, fresh);
        // The device could not store the copy, but the download itself worked: the result is
        // marked as failed and still carries the data and its length.
        CloudResult failed = CloudResult::failure(module, cloudError::localFileOpen, file->string());
        failed.Data = fresh.Data;
        failed.DataLength = fresh.DataLength;
        return callback(path, name, failed);
    }
    // A JSON object that does not decode, or lies beyond the bounds, would replace a good mirror copy
    // with a broken one: it counts as a failed read, so the mirror answers.
    auto json = decodeJson(name, *fresh.text());
    if (!json)
        return getLocalDataASync(path, name, type, callback);
    CloudResult result = fresh;
    // The copy keeps the bytes as they came: printing them anew (indented, say) could make a small
    // answer many times larger on the device.
    const bool written = !engine::io::writeFileAtomically(*file, *fresh.text());
    // The caller gets the decoded value in place of the text, even when the write failed, in which
    // case the error fields are set beside it.
    result.Data = std::move(*json);
    if (!written) {
        result.isError = true;
        result.ErrorMessageModule = module;
        result.ErrorMessageKey = cloudError::localFileOpen;
        result.ErrorMessageParam = file->string();
    }
    callback(path, name, result);
}

// Despite its name it calls the callback before it returns, on each path. A caller must therefore
// be ready for the answer on its own stack, for example offline or when keepFresh() falls back.
void CloudCache::getLocalDataASync(const std::string& path, const std::string& name, const std::string& type,
                                   CloudCallback callback)
{
    const auto file = m_s3.mirrorFile(path, name);
    if (!file)
        return callback(path, name,
                        CloudResult::failure(cloudModule::getLocalData, cloudError::invalidKey,
                                             CloudS3::objectKey(path, name)));
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error))
        return callback(
            path, name,
            CloudResult::failure(cloudModule::getLocalData, cloudError::localFileNotExist, file->string()));
    std::optional<std::string> bytes = engine::io::readWholeFile(*file);
    if (!bytes)
        return callback(
            path, name,
            CloudResult::failure(cloudModule::getLocalData, cloudError::localFileRead, file->string()));
    std::string content = std::move(*bytes);
    // The length has to be taken before content is moved into the result.
    const std::size_t length = content.size();
    if (type != "json")
        return callback(path, name, CloudResult::success("", CloudData(std::move(content)), length));
    auto json = decodeJson(name, content);
    if (!json)
        return callback(
            path, name,
            CloudResult::failure(cloudModule::getLocalData, cloudError::localFileRead, file->string()));
    callback(path, name, CloudResult::success("", CloudData(std::move(*json)), length));
}

// The steps go from key to encoding, folder, mirror file and upload, and the first failure ends
// the call. Up to the mirror write, a failure queues nothing, since there is no new local copy for
// a later retry to send.
void CloudCache::putS3DataASync(const CloudContent& content, const std::string& path, const std::string& name,
                                const std::string& type, CloudCallback callback)
{
    const auto file = m_s3.mirrorFile(path, name);
    if (!file)
        return callback(path, name,
                        CloudResult::failure(cloudModule::putS3Data, cloudError::invalidKey,
                                             CloudS3::objectKey(path, name)));
    // Encoding comes before the mirror is touched, so a value that cannot be written as the type
    // leaves the earlier copy as it was.
    const auto bytes = encodeContent(content, type, true);
    if (!bytes)
        return callback(path, name,
                        CloudResult::failure(cloudModule::putS3Data, cloudError::notJsonValue,
                                             CloudS3::objectKey(path, name)));
    if (!m_s3.makeMirrorFolder(path))
        return callback(path, name,
                        CloudResult::failure(cloudModule::putS3Data, cloudError::createExistPath,
                                             m_s3.mirrorFolder(path)->string()));
    if (engine::io::writeFileAtomically(*file, *bytes))
        return callback(path, name,
                        CloudResult::failure(cloudModule::putS3Data, cloudError::saveLocal, file->string()));
    // Offline, the mirror copy is the saved state: the upload is queued and the caller gets a bare
    // result instead of an error.
    if (!m_network.isConnected()) {
        noteUpload(path, name, type, false);
        return callback(path, name, CloudResult::bare());
    }
    m_s3.putDataASync(
        content, path, name, type,
        [this, type, callback](const std::string& p, const std::string& n, const CloudResult& r) {
            // The queue is updated before the caller hears of the result, so a callback that at
            // once reads the same key through getS3FileASync() meets the current pending state.
            noteUpload(p, n, type, !r.failed());
            callback(p, n, r);
        });
}

// Uploads a file that already lies in the mirror; nothing is written locally here, so the file
// must be in place before the call. Offline and failed uploads are queued as in putS3DataASync().
void CloudCache::putS3FileASync(const std::string& path, const std::string& name, const std::string& type,
                                CloudCallback callback)
{
    const auto file = m_s3.mirrorFile(path, name);
    if (!file)
        return callback(path, name,
                        CloudResult::failure(cloudModule::putS3File, cloudError::invalidKey,
                                             CloudS3::objectKey(path, name)));
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error))
        return callback(
            path, name,
            CloudResult::failure(cloudModule::putS3File, cloudError::notExistFile, file->string()));
    if (!m_network.isConnected()) {
        noteUpload(path, name, type, false);
        return callback(path, name, CloudResult::bare());
    }
    m_s3.putFileASync(
        path, name, type,
        [this, type, callback](const std::string& p, const std::string& n, const CloudResult& r) {
            noteUpload(p, n, type, !r.failed());
            callback(p, n, r);
        });
}

void CloudCache::ListFilesInBucket(const std::string& prefix, CloudListCallback callback)
{
    m_s3.ListFilesInBucket(prefix, std::move(callback));
}

void CloudCache::ListAllFilesInBucket(const std::string& prefix, CloudListCallback callback)
{
    m_s3.ListAllFilesInBucket(prefix, std::move(callback));
}

// Keeps one entry per object key: success removes it, failure adds or keeps it. The queue holds
// the path, name and type but not the content, so a retry sends what the mirror holds by then.
void CloudCache::noteUpload(const std::string& path, const std::string& name, const std::string& type,
                            bool succeeded)
{
    const std::string key = CloudS3::objectKey(path, name);
    if (succeeded) {
        m_pending.erase(key);
        return;
    }
    // A file that fails again keeps its place in the queue.
    auto [entry, added] = m_pending.try_emplace(key, PendingUpload{path, name, false, type, 0});
    // A number is taken only for a new entry. A key queued as 3 that fails again stays 3, while
    // one that succeeded in between was erased and joins at the end with the next number.
    if (added)
        entry->second.sequence = m_nextSequence++;
    entry->second.type = type;
}

void CloudCache::forgetPendingUpload(const std::string& path, const std::string& name)
{
    m_pending.erase(CloudS3::objectKey(path, name));
}

// Starts one pass over the queue. The flag keeps a second call from starting a parallel pass while
// an upload is still under way.
void CloudCache::retryPendingUploads()
{
    if (m_retrying || m_pending.empty())
        return;
    m_retrying = true;
    retryOldest(0);
}

// Sends the entry with the lowest sequence above the given one, then calls itself with that
// entry's number. With 4, 7 and 9 queued, a call with 4 picks 7, then 9, then finds nothing and
// ends the pass. The map is ordered by key at best, not by age, hence the scan.
void CloudCache::retryOldest(std::uint64_t after)
{
    const PendingUpload* oldest = nullptr;
    for (const auto& [key, upload] : m_pending)
        if (upload.sequence > after && (!oldest || upload.sequence < oldest->sequence))
            oldest = &upload;
    if (!oldest) {
        // The flag must be cleared wherever a pass ends, here and after a failure, or no later
        // pass could start.
        m_retrying = false;
        return;
    }
    // A copy is needed: the entry may be erased from the map before the upload's answer is
    // handled, which would leave the pointer dangling.
    const PendingUpload upload = *oldest;
    const auto next = [this, upload](const std::string&, const std::string&, const CloudResult& r) {
        noteUpload(upload.path, upload.filename, upload.type, !r.failed());
        // The first failure ends the pass. The failed entry and those behind it keep their
        // numbers, so the next pass begins again with the oldest.
        if (r.failed()) {
            m_retrying = false;
            return;
        }
        retryOldest(upload.sequence);
    };
    const auto file = m_s3.mirrorFile(upload.path, upload.filename);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        // Nothing is left to send: the copy is gone, so is the upload.
        m_pending.erase(CloudS3::objectKey(upload.path, upload.filename));
        return retryOldest(upload.sequence);
    }
    if (upload.type != "json")
        return m_s3.putFileASync(upload.path, upload.filename, upload.type, next);
    // JSON travels compact, while the mirror keeps it indented.
    getLocalDataASync(
        upload.path, upload.filename, upload.type,
        [this, upload, next](const std::string& p, const std::string& n, const CloudResult& local) {
            // A mirror copy that cannot be read or decoded as JSON is handed over as a file
            // instead, and next then treats the outcome like that of any other upload.
            if (local.failed() || !local.json())
                return m_s3.putFileASync(p, n, upload.type, next);
            m_s3.putDataASync(*local.json(), p, n, upload.type, next);
        });
}

} // namespace velmora::app

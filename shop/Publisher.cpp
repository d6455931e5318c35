// SPDX-License-Identifier: MIT
#include "shop/Publisher.h"

#include "engine/archive/ZipWriter.h"
#include "engine/io/WholeFile.h"
#include "shop/ContentKeys.h"
#include "shop/ContentSet.h"
#include "shop/PublishedVersion.h"
#include "shop/ShopDataCheck.h"

#include <QTemporaryDir>

#include <limits>

namespace velmora::shop {

namespace fs = std::filesystem;

namespace {

// Brings a shop folder into a bucket in an order that leaves the version file for last. publish()
// checks the folder, digests both content folders, reads the published versions, uploads the small
// files that differ, then builds and uploads a zip for each archive whose digest changed. A
// failure before the last step returns at once: what went up stays up, but the version file still
// names the old archives, and a later run compares everything afresh.
const char* const JsonType = "application/json; charset=UTF-8";
const char* const HtmlType = "text/html; charset=UTF-8";

// Rounds down to whole units and moves to the next unit from ten of it: 10239 gives "10239 B",
// 10240 gives "10 KiB".
std::string sizeText(std::uintmax_t bytes)
{
    if (bytes < 10 * 1024)
        return std::to_string(bytes) + " B";
    if (bytes < 10 * 1024 * 1024)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

// One archive's state during publish(): version starts as the published number and moves on only
// once the new zip is uploaded, while changed keeps the outcome of the digest comparison.
struct Archive {
    const char* kind; // "data" or "images"
    ContentSet content;
    std::string digest;
    long long version = 0;
    bool changed = false;
};

} // namespace

Publisher::Result Publisher::publish(const ShopFolder& shop)
{
    Result result;
    // Returns a copy of result with ok still false, so each early exit reports failure.
    const auto fail = [&](std::string error) {
        result.error = std::move(error);
        return result;
    };
    m_progress << "publishing shop " << shop.id << " into bucket " << m_bucket << "\n";

    if (const auto problems = ShopDataCheck::problems(shop); !problems.empty()) {
        std::string error = "the shop folder cannot be published:";
        for (const std::string& p : problems)
            error += "\n  " + p;
        return fail(error);
    }

    // The order matters: further down, index 0 is taken as data and index 1 as images.
    Archive archives[] = {{"data", {}, {}}, {"images", {}, {}}};
    for (Archive& archive : archives) {
        std::string error;
        // The std::string makes this compare the characters; two plain char pointers would compare
        // addresses.
        const auto content =
            ContentSet::scan(archive.kind == std::string("data") ? shop.dataDir : shop.imagesDir, error);
        if (!content)
            return fail(error);
        archive.content = *content;
        archive.digest = archive.content.digest();
        // Empty means an unreadable file. A folder without files still has a digest, that of no
        // input, so it is not mistaken for a failure.
        if (archive.digest.empty())
            return fail(std::string("cannot read the ") + archive.kind + " files");
        m_progress << archive.kind << ": " << archive.content.files().size() << " files, "
                   << sizeText(archive.content.totalSize()) << "\n";
    }

    const std::string versionKey = ContentKeys::versionFile(shop.id);
    const StoreResult current = m_store.get(versionKey);
    if (!current.ok)
        return fail("cannot read " + versionKey + ": " + current.error);
    PublishedVersion version;
    // On a first publication nothing is found: the versions stay 0 and the digests empty, so both
    // archives count as changed and go up as version 1.
    if (current.found) {
        std::string error;
        const auto parsed = PublishedVersion::parse(current.body, error);
        // Guessing a version here could publish one lower than devices hold, which they would ignore.
        if (!parsed)
            return fail(error + " (" + versionKey + "); fix or remove it, then publish again");
        version = *parsed;
    }
    // A version at the end of its range has no next one: raising it would publish a negative version,
    // which every device takes as older than what it holds. Refused before anything goes up.
    for (const auto& [kind, number] : {std::pair{"data", version.data}, std::pair{"images", version.images}})
        if (number == std::numeric_limits<long long>::max())
            return fail("the published " + std::string(kind) + " version " + std::to_string(number) +
                        " is the largest there can be; it cannot be raised (" + versionKey + ")");
    // The small files name no other object, so they may go up before the archives.
    struct SmallFile {
        const char* what;
        fs::path source;
        std::string key;
        const char* type;
        bool publicRead;
    };
    const SmallFile smallFiles[] = {
        {"hour file", shop.hourFile, ContentKeys::hourFile(shop.id), JsonType, false},
        {"payment identifiers", shop.paymentFile, ContentKeys::paymentFile(shop.id), JsonType, true},
        {"credits page", shop.creditsPage, ContentKeys::creditsPage(), HtmlType, false},
        {"personal-data page", shop.personalDataPage, ContentKeys::personalDataPage(), HtmlType, true},
    };
    for (const SmallFile& file : smallFiles) {
        const auto body = engine::io::readWholeFile(file.source);
        if (!body)
            return fail(file.source.string() + ": cannot be read");
        const StoreResult published = m_store.get(file.key);
        if (!published.ok)
            return fail("cannot read " + file.key + ": " + published.error);
        // Only the bytes are compared, so changing just the type or publicRead in the table above
        // does not upload an object again.
        if (published.found && published.body == *body) {
            m_progress << file.what << ": unchanged\n";
            continue;
        }
        const StoreResult put = m_store.put(file.key, *body, {file.type, file.publicRead});
        if (!put.ok)
            return fail("cannot upload " + file.key + ": " + put.error);
        m_progress << file.what << ": uploaded " << file.key << "\n";
    }

    archives[0].version = version.data;
    archives[1].version = version.images;
    archives[0].changed = archives[0].digest != version.dataDigest;
    archives[1].changed = archives[1].digest != version.imagesDigest;

    // The folder and its zips are deleted when this goes out of scope, on early returns too, so it
    // must live until the uploads are done.
    QTemporaryDir workDir;
    if (!workDir.isValid())
        return fail("cannot create a temporary folder for the archives");
    for (Archive& archive : archives) {
        if (!archive.changed) {
            m_progress << archive.kind << ": unchanged at version " << archive.version << "\n";
            continue;
        }
        // The number derives from the version file, so a run that stopped after uploading this
        // archive takes the same number again next time, and no number is skipped.
        const long long next = archive.version + 1;
        const std::string name = ContentKeys::archiveName(archive.kind, next);
        const fs::path file = fs::path(workDir.path().toStdString()) / name;
        std::vector<engine::ZipWriter::Entry> entries;
        const std::string prefix = ContentKeys::entryPrefix(m_bucket, shop.id, archive.kind);
        for (const ContentSet::File& source : archive.content.files())
            entries.push_back({prefix + source.relative, source.path});
        // The zip is finished on disk before its upload starts, so a failed build sends nothing.
        if (const auto written = engine::ZipWriter::write(file, entries); written.isError())
            return fail("cannot build " + name + ": " + written.message);

        const std::string key = ContentKeys::contentUpdates(shop.id) + "/" + name;
        m_progress << archive.kind << ": version " << archive.version << " -> " << next << ", uploading "
                   << name << " (" << sizeText(fs::file_size(file)) << ")\n";
        const StoreResult put = m_store.putFile(key, file, {"application/zip", false});
        if (!put.ok)
            return fail("cannot upload " + key + ": " + put.error + " (the published version is unchanged)");
        // Raised only after the upload succeeded, since this number goes into the version file
        // below.
        archive.version = next;
    }

    // Set before the version file goes up: if that upload fails, these already hold the new
    // numbers, so callers must look at ok first.
    result.dataVersion = archives[0].version;
    result.imagesVersion = archives[1].version;
    result.versionChanged = archives[0].changed || archives[1].changed;
    if (result.versionChanged) {
        // Both archives are written even if one changed: with data going from 4 to 5 and images
        // staying at 7, the file says 5 and 7, and the images digest equals the one already
        // recorded.
        const PublishedVersion next{archives[0].version, archives[1].version, archives[0].digest,
                                    archives[1].digest};
        const StoreResult put = m_store.put(versionKey, next.toJson(), {JsonType, false});
        if (!put.ok)
            return fail("cannot upload " + versionKey + ": " + put.error);
        m_progress << "version file: data " << next.data << ", images " << next.images << "\n";
    } else {
        m_progress << "version file: unchanged (data " << result.dataVersion << ", images "
                   << result.imagesVersion << ")\n";
    }
    m_progress << "published shop " << shop.id << "\n";
    result.ok = true;
    return result;
}

} // namespace velmora::shop

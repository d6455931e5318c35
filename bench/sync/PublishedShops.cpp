// SPDX-License-Identifier: MIT
#include "bench/sync/PublishedShops.h"

#include "bench/catalog/ShopGenerator.h"
#include "engine/archive/ZipWriter.h"
#include "engine/net/HttpClient.h"
#include "engine/net/S3Client.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace velmora::bench {

namespace fs = std::filesystem;

namespace {

// Used for the generated files and again in configuration() for the archive limits, so a change
// here carries over to both.
constexpr std::size_t PictureBytes = 3000;

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

// Makes the asynchronous upload a blocking call: the callback records the answer, and the wait
// goes on until it has come or the time limit is reached. Only status 200 without an error counts
// as stored.
bool PublishedShops::put(engine::S3Client& s3, const std::string& key, std::string body)
{
    bool stored = false;
    bool answered = false;
    s3.put(key, std::move(body), {}, [&](const engine::S3Result& r) {
        answered = true;
        stored = !r.isError && r.status == 200;
        if (!stored)
            error = "cannot store " + key + ": " + r.errorMessage;
    });
    test::waitUntil([&] { return answered; }, 120000);
    return stored;
}

bool PublishedShops::archive(const std::string& kind, const fs::path& folder, const fs::path& zip)
{
    std::vector<std::string> files;
    // Only files are listed, by their path relative to the folder and with forward slashes, such
    // as products/product-0.png.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).generic_string());
    const auto written = engine::ZipWriter::writeFolder(
        zip, folder, files, "velmora/v1.0/pizza-shops/" + shop + "/" + kind + "/");
    if (written.isError())
        error = written.message;
    return !written.isError();
}

bool PublishedShops::start()
{
    if (!peer.start(&error))
        return false;
    // No port is given, so the system picks a free one; configuration() passes that port on to the
    // app.
    probe.listen(QHostAddress::LocalHost);
    // Serves the same database file that useShop() later adds shops to, which is how the running
    // service learns their codes.
    service = std::make_unique<test::ServerProcess>(test::builtTool("service/velmora-service"),
                                                    std::vector<std::string>{"serve", "--db", database()});
    if (!service->isReady()) {
        error = "service: " + service->errors();
        return false;
    }
    return true;
}

std::string PublishedShops::database() const
{
    return (root / "service.db").string();
}

/// Makes the shop of that size the one measured, publishing it the first time.
bool PublishedShops::useShop(std::size_t products)
{
    // Set on both paths below, since configuration() sizes its limits by it and the benchmark
    // checks the loaded catalog against it.
    productCount = products;
    shop = "bench" + std::to_string(products);
    // A shop already published needs only its JSON size back; its files are still with the storage
    // peer.
    if (m_published.count(shop)) {
        jsonBytes = m_jsonBytes[shop];
        return true;
    }
    const auto added = test::runTool(test::builtTool("service/velmora-service"),
                                     {"shop", "add", "--code", shop, "--id", shop, "--label", "Bench",
                                      "--event-folder", "orders-" + shop, "--db", database()});
    if (added.exitCode != 0) {
        error = "shop add: " + added.err;
        return false;
    }
    const fs::path data = root / shop / "data";
    const fs::path images = root / shop / "images";
    jsonBytes = 0;
    for (const std::string& name : writeGeneratedShop(data, products))
        jsonBytes += fs::file_size(data / name);
    m_jsonBytes[shop] = jsonBytes;
    // The fixed seed gives the same pictures in each run. Random bytes hardly compress, so the
    // images archive stays close to 3 000 bytes a product, about 3 MB for 1 000 products.
    std::mt19937 random(7);
    std::string picture(PictureBytes, '\0');
    for (std::size_t i = 0; i < products; ++i) {
        for (char& c : picture)
            c = static_cast<char>(random());
        const fs::path file = images / "products" / ("product-" + std::to_string(i) + ".png");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << picture;
    }
    const fs::path dataZip = root / shop / "data-v0001.zip";
    const fs::path imagesZip = root / shop / "images-v0001.zip";
    if (!archive("data", data, dataZip) || !archive("images", images, imagesZip))
        return false;
    // Only the archives are uploaded, so the loose files can go; with the largest shop that is 50
    // 000 pictures.
    fs::remove_all(data);
    fs::remove_all(images);

    // This runtime and its clients serve the uploads only and end with the call, so no measured
    // synchronization shares them.
    engine::Runtime runtime;
    engine::HttpClient http(runtime);
    engine::S3Client s3(http, {.bucket = "velmora",
                               .accessKeyId = peer.accessKeyId(),
                               .secretAccessKey = peer.secret(),
                               .endpoint = peer.endpoint()});
    const std::string updates = "v1.0/pizza-shops/" + shop + "/content-updates/";
    // The first failure stops the chain. The version file goes last, so it never announces
    // archives that are not stored yet; its 1 stands for the v0001 in their names.
    const bool stored = put(s3, "v1.0/pizza-shops/credits.html", "<html><body>Credits</body></html>") &&
                        put(s3, updates + "data-v0001.zip", readAll(dataZip)) &&
                        put(s3, updates + "images-v0001.zip", readAll(imagesZip)) &&
                        put(s3, updates + "content-version.json", R"({"data": 1, "images": 1})");
    // Recorded only after all four uploads succeed. Otherwise a later call would take the early
    // return for a shop that is only partly there.
    if (stored)
        m_published.insert(shop);
    return stored;
}

// Needs start() to have succeeded, since it reads the service's port, and useShop() to have chosen
// the size for the limits. Everything the app talks to is pointed at local peers.
app::Configuration PublishedShops::configuration() const
{
    app::Configuration c;
    c.wsVelmoraURL = "http://127.0.0.1:" + std::to_string(service->port());
    c.storage.accessKeyId = peer.accessKeyId();
    c.storage.secretAccessKey = peer.secret();
    c.storage.endpoint = c.storage.publicEndpoint = c.storage.regionalPublicEndpoint = peer.endpoint();
    c.probe.host = "127.0.0.1";
    c.probe.port = probe.serverPort();
    // The images archive holds a picture a product: the largest shops measured pass the default caps
    // on entries and bytes, which are settings a shop of that size would raise as well.
    const auto products = static_cast<std::int64_t>(productCount);
    // For 50 000 products this is 50 000 × 4 024 + 16 777 216 = 217 977 216 bytes, and the entry
    // limit below becomes at least 50 100. Taking the maximum means a default is raised when
    // needed but never lowered.
    const std::int64_t imagesBytes = products * static_cast<std::int64_t>(PictureBytes + 1024) + (16 << 20);
    c.limits.archiveEntries = std::max<std::int64_t>(c.limits.archiveEntries, products + 100);
    c.limits.archiveBytes = std::max(c.limits.archiveBytes, imagesBytes);
    c.limits.unpackedBytes = std::max(c.limits.unpackedBytes, imagesBytes);
    return c;
}

} // namespace velmora::bench

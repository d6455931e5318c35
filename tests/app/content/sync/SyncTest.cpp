// SPDX-License-Identifier: MIT
// The shop code verification and the content synchronization end to end: the real storage peer, the
// built web service, the demo shop published by the shop's publisher.
#include "tests/app/content/sync/SyncPeers.h"

#include "app/core/ErrorCodeMessage.h"
#include "app/core/Events.h"
#include "app/core/SettingsKeys.h"
#include "app/core/StateFiles.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/TestArchive.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
namespace keys = app::settingsKeys;
namespace ev = app::events;
using app::ErrorCodeMessage;
using json = nlohmann::ordered_json;
using ::testing::ElementsAre;

// Drives the app from a typed shop code, or from a shop already on the device, to its home page,
// and checks what the customer sees and what stays stored. A typical test publishes shops and
// fills the device folder, calls build(), starts the work with init() or verifyKeyCode(), and
// waits in settle() before it looks at the results. The evidence is the event log, the error
// window, the settings, the device files and the catalog's pizza titles. Endpoints takes the web
// service first and the storage second, so a test can swap either for a dead or canned one.
TEST_F(SyncPeers, FreshDeviceReachesTheDemoShopWithItsCatalog)
{
    build();
    app->dataContext().init();
    ASSERT_EQ(log->names, std::vector<std::string>{ev::showPlaceCodeDialog});

    content->sync().verifyKeyCode("demo");
    ASSERT_TRUE(settle([&] { return reachedHomePage() || errors->isVisible; }));
    // The streamed front() is evaluated only when the expectation fails, so an empty list is not
    // read here.
    EXPECT_TRUE(errors->messages.empty()) << errors->messages.front();

    // The order matters as much as the set: the code dialog comes from init(), the first waiting
    // dialog spans the verification, and the catalog is loaded behind the second one before the
    // home page opens.
    EXPECT_THAT(log->milestones(),
                ElementsAre(ev::showPlaceCodeDialog, ev::showWaitingDialog, ev::hideWaitingDialog,
                            ev::showProgressPopup, ev::progressPopupStepUp, ev::progressPopupStepUp,
                            ev::showWaitingDialog, ev::onLoadData, ev::hideWaitingDialog, ev::goToHomePage));
    // One popup with two steps, one for the data and one for the images, which matches the two
    // step-ups in the list above.
    EXPECT_THAT(log->progressSteps, ElementsAre(2));
    // The typed code is demo, but the stored value is the shop id the service answered with. The
    // folders on the device are named after this id too.
    EXPECT_EQ(setting(keys::currentPizzaKeyCode), "1001");
    EXPECT_EQ(setting(keys::isPizzaDataSet), true);
    EXPECT_EQ(setting(keys::isAppDataSynchronized), true);
    EXPECT_EQ(setting(keys::isAppImagesSynchronized), true);
    EXPECT_GE(setting(keys::dataVersion).get<int>(), 1);
    EXPECT_EQ(setting(keys::playerId), "player-1");
    push->setPlayerId("player-2");
    EXPECT_EQ(setting(keys::playerId), "player-2") << "the player id follows every answer of the plugin";
    // The tag carries the code as it was typed, not the shop id stored above.
    EXPECT_THAT(push->sentTags(), ElementsAre(std::pair<std::string, std::string>("UserType", "demo")));

    EXPECT_FALSE(content->catalog().CategoriesList().empty());
    EXPECT_TRUE(content->sync().lastCatalogLoad().isComplete()) << content->sync().lastCatalogLoad().text();
    EXPECT_EQ(content->getMainPageData().label, "Bella Velmora");
    // The credits page lies beside the shop folders, not inside one. The comparison works because
    // deviceFile() gives a marker text for a file that is not there.
    EXPECT_NE(deviceFile("velmora/v1.0/pizza-shops/credits.html"), "<missing>");
    EXPECT_TRUE(fs::exists(docs / "velmora/v1.0/pizza-shops/1001/images"));
}

// One row compares the versions on the device with the published ones, data and images separately.
// In the row "both", 1 and 1 on the device meet 2 and 2 published, so two archives are fetched,
// the popup has two steps and the published pizza shows.
struct VersionCase {
    const char* name;
    long long deviceData, deviceImages;
    long long publishedData, publishedImages;
    std::vector<double> progressSteps; ///< empty: no progress popup
    int stepUps;
    const char* pizza; ///< the pizza the catalog shows afterwards
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failure
// messages, instead of the bytes of the struct.
void PrintTo(const VersionCase& row, std::ostream* out)
{
    *out << row.name;
}

class Versions : public SyncPeers, public ::testing::WithParamInterface<VersionCase> {};

// Runs the start of an app that already has a shop, once for each relation between held and
// published versions. The pizza title tells which catalog won, since the device and the storage
// hold different ones.
TEST_P(Versions, FetchOnlyWhatIsNewer)
{
    const VersionCase& c = GetParam();
    // A shop id of its own for each row keeps the objects one row publishes out of another row's
    // way.
    const std::string shop = std::string("ver-") + c.name;
    addShop(shop, shop);
    publishShop(shop, c.publishedData, c.publishedImages, "published");
    for (const auto& [name, bytes] : catalogFiles("held"))
        writeDeviceFile("velmora/v1.0/pizza-shops/" + shop + "/data/" + name, bytes);
    // With a shop and its versions stored before the app is built, init() alone starts the
    // synchronization and no code has to be typed.
    deviceAt(shop, c.deviceData, c.deviceImages);
    build();

    app->dataContext().init();
    ASSERT_TRUE(settle([&] { return reachedHomePage() || errors->isVisible; }));
    EXPECT_TRUE(errors->messages.empty()) << errors->messages.front();

    // The popup belongs to the data: a row that fetches only images expects no popup, yet still
    // one step-up, so the two counts are checked apart.
    EXPECT_EQ(log->progressSteps, c.progressSteps);
    EXPECT_EQ(log->count(ev::progressPopupStepUp), c.stepUps);
    // The stored version becomes the published one only when that is higher. For publishedLower,
    // max(5, 3) keeps 5 for the data and max(5, 4) keeps 5 for the images.
    EXPECT_EQ(setting(keys::dataVersion), std::max(c.deviceData, c.publishedData));
    EXPECT_EQ(setting(keys::imagesVersion), std::max(c.deviceImages, c.publishedImages));
    EXPECT_THAT(pizzaTitles(), ElementsAre(c.pizza));
    // Until the images are in, the customer waits behind the waiting dialog or the progress popup.
    const auto& names = log->names;
    // Counting only up to the first home page event shows that the catalog was loaded once before
    // the page opened, not after it.
    const auto home = std::find(names.begin(), names.end(), ev::goToHomePage);
    EXPECT_EQ(std::count(names.begin(), home, ev::onLoadData), 1);
}

// Equal counts as not newer: imagesOnly has data 3 against 3 and images 4 against 5, so only
// images are fetched and the held pizza stays although another catalog is published. The row names
// become part of the test names, where GoogleTest accepts letters, digits and underscores but no
// spaces.
INSTANTIATE_TEST_SUITE_P(Edges, Versions,
                         ::testing::Values(VersionCase{"imagesOnly", 3, 4, 3, 5, {}, 1, "held"},
                                           VersionCase{"dataOnly", 3, 5, 4, 5, {1}, 1, "published"},
                                           VersionCase{"both", 1, 1, 2, 2, {2}, 2, "published"},
                                           VersionCase{"publishedLower", 5, 5, 3, 4, {}, 0, "held"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Looks closer at the images-only case: the exact events and the file that arrives.
TEST_F(SyncPeers, ImagesAloneAreFetchedBehindTheWaitingDialog)
{
    addShop("behind", "behind");
    publishShop("behind", 3, 5, "published");
    deviceAt("behind", 3, 4);
    build();
    app->dataContext().init();
    ASSERT_TRUE(settle([&] { return reachedHomePage(); }));
    // The step-up is sent although no progress popup was opened, and the waiting dialog is asked
    // for twice but hidden once, after the catalog is loaded.
    EXPECT_THAT(log->milestones(),
                ElementsAre(ev::showWaitingDialog, ev::progressPopupStepUp, ev::showWaitingDialog,
                            ev::onLoadData, ev::hideWaitingDialog, ev::goToHomePage));
    // The logo's text carries the images version it was published with, so this proves that
    // archive 5 was unpacked, not merely that some logo exists.
    EXPECT_EQ(deviceFile("velmora/v1.0/pizza-shops/behind/images/pizza-logo.png"), "logo v5");
}

// A refused code must leave no trace: no shop id in the settings and no tag sent to the push
// plugin.
TEST_F(SyncPeers, UnknownCodeStoresNothingAndAsksAgain)
{
    build();
    app->dataContext().init();
    content->sync().verifyKeyCode("no-such-shop");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::badPizzaCode)));
    // A setting that was not written reads as null, which differs from one stored as false or as
    // an empty text.
    EXPECT_TRUE(setting(keys::currentPizzaKeyCode).is_null());
    EXPECT_TRUE(push->sentTags().empty());
    // This first dialog is the one from init(). The second must wait until the customer closes the
    // error, so the count is taken before and after dismiss().
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 1);
    errors->dismiss();
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 2);
    EXPECT_FALSE(reachedHomePage());
}

// After a wrong code the same running app must accept a right one, without a new build() or
// init().
TEST_F(SyncPeers, ACorrectCodeAfterAWrongOneReachesTheShop)
{
    build();
    app->dataContext().init();
    content->sync().verifyKeyCode("no-such-shop");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    // The error has to be closed first. Otherwise isVisible would still be true and the settle()
    // below would end at once, before the second verification had done anything.
    errors->dismiss();
    content->sync().verifyKeyCode("demo");
    ASSERT_TRUE(settle([&] { return reachedHomePage() || errors->isVisible; }));
    // The list gathers the errors of the whole test, so one entry means that the second code added
    // none.
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::badPizzaCode)));
    EXPECT_TRUE(reachedHomePage());
}

// The connectivity probe answers and only the web service is dead. Without a shop there is nothing
// to open, so the way leads back to the code dialog.
TEST_F(SyncPeers, ServiceDownWithoutAShopAsksForTheCodeAgain)
{
    build(Endpoints{deadEndpoint(), s_peer->endpoint()});
    app->dataContext().init();
    content->sync().verifyKeyCode("demo");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::networkError)));
    errors->dismiss();
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 2);
    EXPECT_FALSE(reachedHomePage());
}

// Two ways to lose the web service that must look the same to a customer who already has a shop.
struct UnreachableCase {
    const char* name;
    bool offline; ///< the probe fails; otherwise the probe answers and the service is down
};

void PrintTo(const UnreachableCase& row, std::ostream* out)
{
    *out << row.name;
}

class UnreachableWithAShop : public SyncPeers, public ::testing::WithParamInterface<UnreachableCase> {};

// With a shop on the device a failed synchronization is not a dead end: the held catalog opens on
// the home page and the error stands above it.
TEST_P(UnreachableWithAShop, OpensTheContentOnTheDeviceUnderAnError)
{
    for (const auto& [name, bytes] : catalogFiles("held"))
        writeDeviceFile("velmora/v1.0/pizza-shops/kept/data/" + name, bytes);
    deviceAt("kept", 2, 2);
    // Closing the probe after build() makes the device look offline while the peers still run. The
    // other branch leaves the probe alone and points the app at a service that does not answer.
    if (GetParam().offline) {
        build();
        probe.close();
    } else {
        build(Endpoints{deadEndpoint(), s_peer->endpoint()});
    }
    app->dataContext().init();
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    // Checked while the error is still open: the page must not wait for the customer to dismiss
    // it.
    EXPECT_TRUE(reachedHomePage());
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::synchronizedFaild)));
    EXPECT_THAT(pizzaTitles(), ElementsAre("held"));
    EXPECT_EQ(setting(keys::isPizzaDataSet), true);
    // Both flags say that this start did not synchronize, while the shop stays set and its version
    // stays 2, so a later start can compare versions again.
    EXPECT_EQ(setting(keys::isAppDataSynchronized), false);
    EXPECT_EQ(setting(keys::isAppImagesSynchronized), false);
    EXPECT_EQ(setting(keys::dataVersion), 2);
    errors->dismiss();
    // No code dialog, neither before nor after the error is closed. The tests where the service
    // knows the shop but its storage content fails expect one here.
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 0);
}

INSTANTIATE_TEST_SUITE_P(Peers, UnreachableWithAShop,
                         ::testing::Values(UnreachableCase{"offline", true},
                                           UnreachableCase{"serviceDown", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Covers a correct code whose shop cannot be stored on the device.
TEST_F(SyncPeers, ShopFolderThatCannotBeMadeAsksForTheCodeAgain)
{
    // The code demo leads to shop 1001. A plain file at that path makes creating the folder fail
    // on any platform, with no need to change permissions.
    writeDeviceFile("velmora/v1.0/pizza-shops/1001", "a file where the shop's folder goes");
    build();
    app->dataContext().init();
    content->sync().verifyKeyCode("demo");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::initializingFaild)));
    errors->dismiss();
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 2);
    EXPECT_FALSE(reachedHomePage());
}

// The probe is checked before anything is sent.
TEST_F(SyncPeers, OfflineWithoutAShopShowsTheNetworkError)
{
    build();
    probe.close();
    app->dataContext().init();
    content->sync().verifyKeyCode("demo");
    // There is no settle() here on purpose: the error must be there when verifyKeyCode() returns,
    // and the waiting dialog must not have been shown at all.
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::networkError)));
    EXPECT_EQ(log->count(ev::showWaitingDialog), 0);
}

// A gateway's HTML page stands for an answer that cannot be parsed. It takes two errors to get
// back to the code dialog, unlike a service that cannot be reached, which takes one.
TEST_F(SyncPeers, AnAnswerThatIsNotJsonEndsLikeAnUnexpectedCode)
{
    CannedHttpServer service;
    service.answer(CannedHttpServer::response(502, "<html>Bad gateway</html>"));
    build(Endpoints{service.url("").substr(0, service.url("").size()), s_peer->endpoint()});
    app->dataContext().init();
    content->sync().verifyKeyCode("demo");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::networkError)));
    // Closing the first error raises the second straight away, so the list grows to two entries
    // without another settle().
    errors->dismiss();
    // The not-synchronized sequence: without a shop, the network error again, then the code dialog.
    EXPECT_THAT(errors->messages,
                ElementsAre(text(ErrorCodeMessage::networkError), text(ErrorCodeMessage::networkError)));
    errors->dismiss();
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 2);
    // The second dismissal ends the sequence. A third error would leave the window open.
    EXPECT_FALSE(errors->isVisible);
}

// The service accepts the code but nothing can be fetched from the storage, so a first
// synchronization cannot finish.
TEST_F(SyncPeers, StorageDownWithoutAShopStopsAtTheCreditsPage)
{
    build(Endpoints{runningPeers().service, deadEndpoint()});
    app->dataContext().init();
    content->sync().verifyKeyCode("demo");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::synchronizedFaild)));
    // The flag has to be stored as false. A setting that was not written would be null and fail
    // this comparison.
    EXPECT_EQ(setting(keys::isPizzaDataSet), false);
    errors->dismiss();
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 2);
    EXPECT_FALSE(reachedHomePage());
}

// With a shop set and a working service, an unreachable storage is not an error: the start goes
// through on the content from the last synchronization. A dead web service does raise an error in
// the same situation.
TEST_F(SyncPeers, StorageDownWithAShopSetWorksFromTheMirror)
{
    addShop("mirrored", "mirrored");
    publishShop("mirrored", 1, 1, "mirrored pizza");
    build();
    app->dataContext().init();
    content->sync().verifyKeyCode("mirrored");
    ASSERT_TRUE(settle([&] { return reachedHomePage(); }));

    // The second build stands for a restart. It works on the same device folder and settings, and
    // only the storage endpoint changes.
    build(Endpoints{runningPeers().service, deadEndpoint()});
    app->dataContext().init();
    ASSERT_TRUE(settle([&] { return reachedHomePage() || errors->isVisible; }));
    EXPECT_TRUE(errors->messages.empty());
    EXPECT_THAT(pizzaTitles(), ElementsAre("mirrored pizza"));
    EXPECT_EQ(setting(keys::isPizzaDataSet), true);
}

// A row writes one broken archive. The function also gets the shop id, because an entry has to
// name the shop's own data folder to get past a check on where it belongs.
struct BadArchiveCase {
    const char* name;
    std::function<void(const fs::path& archive, const std::string& shop)> write;
};

void PrintTo(const BadArchiveCase& row, std::ostream* out)
{
    *out << row.name;
}

class BadArchives : public SyncPeers, public ::testing::WithParamInterface<BadArchiveCase> {};

// Publishes a newer data archive that cannot be accepted and checks that the device is as it was
// before: same files, same version, no leftovers.
TEST_P(BadArchives, AreRefusedAndTheContentStays)
{
    const std::string shop = std::string("bad-") + GetParam().name;
    addShop(shop, shop);
    const fs::path archive = fs::path(dir.path().toStdString()) / "bad.zip";
    GetParam().write(archive, shop);
    std::ifstream in(archive, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The number in the name matches data version 2 in the version file. The device holds 1 and 1,
    // so the app asks for this archive and for no images.
    putObject("velmora", "v1.0/pizza-shops/" + shop + "/content-updates/data-v0002.zip", bytes.str());
    putVersionFile(shop, R"({"data": 2, "images": 1})");
    for (const auto& [name, file] : catalogFiles("held"))
        writeDeviceFile("velmora/v1.0/pizza-shops/" + shop + "/data/" + name, file);
    deviceAt(shop, 1, 1);
    // Taken before the app runs, so the comparison further down finds files that were added,
    // changed or removed.
    const auto before = snapshotTree(docs / "velmora/v1.0/pizza-shops" / shop / "data");
    build();

    app->dataContext().init();
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::synchronizedFaild)));
    // A failed fetch has to take down the progress popup it opened, or it would stay over the home
    // page.
    EXPECT_EQ(log->count(ev::removeProgressPopup), 1);
    EXPECT_TRUE(reachedHomePage());
    EXPECT_THAT(pizzaTitles(), ElementsAre("held"));
    EXPECT_EQ(setting(keys::dataVersion), 1);
    EXPECT_EQ(setting(keys::isAppDataSynchronized), false);
    auto after = snapshotTree(docs / "velmora/v1.0/pizza-shops" / shop / "data");
    after.erase("pizza-info.json"); // the verification's own file
    EXPECT_EQ(after, before);
    // The climbing row starts five folders deep, at velmora/v1.0/pizza-shops/shop/data, and goes
    // up six times, which ends one level above the documents folder. Both places are checked.
    EXPECT_FALSE(fs::exists(docs / "escaped.json"));
    EXPECT_FALSE(fs::exists(docs.parent_path() / "escaped.json"));
    EXPECT_EQ(updatesOnDevice(shop), std::set<std::string>{"content-version.json"})
        << "nothing of the refused archive stays";
    errors->dismiss();
    // The service was reached and the shop's content failed, so closing the error leads to the
    // code dialog even though the held content is open.
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, BadArchives,
    ::testing::Values(BadArchiveCase{"corrupt",
                                     [](const fs::path& archive, const std::string&) {
                                         // The first four bytes are the signature of a zip entry
                                         // and the rest is plain text, so the file begins like an
                                         // archive but has no entry that can be read.
                                         test::writeFile(archive, std::string("PK\x03\x04", 4) + "truncated");
                                     }},
                      BadArchiveCase{"climbing",
                                     [](const fs::path& archive, const std::string& shop) {
                                         // Entries carry the whole path from the root that the
                                         // archive is unpacked to, not just a file name.
                                         const std::string data =
                                             "velmora/v1.0/pizza-shops/" + shop + "/data/";
                                         // The harmless first entry is there to catch partial
                                         // unpacking: if it were written before the second one is
                                         // refused, the snapshots would differ.
                                         TestArchive(archive)
                                             .file(data + "categories.json", "{}")
                                             .file(data + "../../../../../../escaped.json", "x");
                                     }},
                      BadArchiveCase{"nothingForItsFolder",
                                     [](const fs::path& archive, const std::string&) {
                                         // A well-formed archive whose only entry lies outside the
                                         // shop's data folder. It must count as a failure, not as
                                         // an update that happens to be empty.
                                         TestArchive(archive).file("UserDefaultData.json", "{}");
                                     }}),
    [](const auto& row) { return std::string(row.param.name); });

// A row lowers a single bound and leaves the others, so the refusal can only come from that one.
struct ArchiveBoundCase {
    const char* name;
    std::function<void(app::Configuration::Limits&)> set;
};

void PrintTo(const ArchiveBoundCase& row, std::ostream* out)
{
    *out << row.name;
}

class ArchiveBounds : public SyncPeers, public ::testing::WithParamInterface<ArchiveBoundCase> {};

// The configuration's bounds on what one archive unpacks to reach the unpacking: a small archive (three
// files, one of them 200 KB of zeros) beyond the bound is refused whole, as a corrupt one is.
TEST_P(ArchiveBounds, RefuseTheArchiveWholeAndKeepTheContent)
{
    const std::string shop = std::string("bound-") + GetParam().name;
    addShop(shop, shop);
    auto files = catalogFiles("fresh");
    // 200 * 1024 = 204800 equal characters compress to very little, so the archive is small to
    // download but large once unpacked.
    files["padding.json"] = std::string(200 * 1024, '0');
    putArchive(shop, "data", 2, files);
    putVersionFile(shop, R"({"data": 2, "images": 1})");
    for (const auto& [name, file] : catalogFiles("held"))
        writeDeviceFile("velmora/v1.0/pizza-shops/" + shop + "/data/" + name, file);
    // Stands for the archive of the version in use, to show that clearing away the refused one
    // does not touch it.
    writeDeviceFile("velmora/v1.0/pizza-shops/" + shop + "/content-updates/data-v0001.zip", "held archive");
    deviceAt(shop, 1, 1);
    // The bound has to be in place before build(), so that the app starts with it.
    GetParam().set(limits);
    build();

    app->dataContext().init();
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::synchronizedFaild)));
    EXPECT_THAT(pizzaTitles(), ElementsAre("held"));
    EXPECT_EQ(setting(keys::dataVersion), 1);
    // The large file must not be left behind, not even in part.
    EXPECT_FALSE(fs::exists(dataFolder(shop) / "padding.json"));
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(updatesOnDevice(shop), (std::set<std::string>{"content-version.json", "data-v0001.zip"}))
        << "the refused archive goes, the one before it stays";
}

// Each row is refused for a different reason, although the archive is the same.
INSTANTIATE_TEST_SUITE_P(Limits, ArchiveBounds,
                         ::testing::Values(ArchiveBoundCase{"unpackedBytes",
                                                            [](app::Configuration::Limits& l) {
                                                                // 64 * 1024 = 65536 bytes, less than the 204800 of
                                                                // the padding file alone.
                                                                l.unpackedBytes = 64 * 1024;
                                                            }},
                                           ArchiveBoundCase{"archiveEntries",
                                                            [](app::Configuration::Limits& l) {
                                                                // One fewer than the three files in the archive.
                                                                l.archiveEntries = 2;
                                                            }},
                                           ArchiveBoundCase{"archiveBytes",
                                                            [](app::Configuration::Limits& l) {
                                                                // The zip headers of one entry take at least 30 + 46
                                                                // = 76 bytes, so three entries need 228 and exceed
                                                                // 100 before any content is counted.
                                                                l.archiveBytes = 100;
                                                            }}),
                         [](const auto& row) { return std::string(row.param.name); });

// Both versions are required: a file that gives only the data version is not taken to mean that
// there are no images.
TEST_F(SyncPeers, VersionFileWithoutImagesIsAFailedVersionCheck)
{
    addShop("halfversion", "halfversion");
    putVersionFile("halfversion", R"({"data": 2})");
    build();
    app->dataContext().init();
    content->sync().verifyKeyCode("halfversion");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::synchronizedFaild)));
    // Compares the two counts instead of naming a number: each loading popup that was shown must
    // be removed, however many there were.
    EXPECT_EQ(log->count(ev::removeLoadingPopup), log->count(ev::showLoadingPopup));
    EXPECT_FALSE(reachedHomePage());
    errors->dismiss();
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 2);
}

// The service knows the shop but no version file was published. That is an error even with a shop
// set, whereas a storage that cannot be reached at all is not.
TEST_F(SyncPeers, MissingVersionFileWithAShopSetOpensItsContentUnderAnError)
{
    addShop("noversion", "noversion");
    for (const auto& [name, bytes] : catalogFiles("held"))
        writeDeviceFile("velmora/v1.0/pizza-shops/noversion/data/" + name, bytes);
    deviceAt("noversion", 1, 1);
    build();
    app->dataContext().init();
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_TRUE(reachedHomePage());
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::synchronizedFaild)));
    EXPECT_THAT(pizzaTitles(), ElementsAre("held"));
    errors->dismiss();
    EXPECT_EQ(log->count(ev::showPlaceCodeDialog), 1);
}

// Coming back from the background must fetch what was published meanwhile. The code and the shop
// id differ here so that the checks can tell them apart.
TEST_F(SyncPeers, ResumeSynchronizesAgain)
{
    addShop("resume-code", "resumed");
    publishShop("resumed", 1, 1, "first");
    build();
    app->dataContext().init();
    content->sync().verifyKeyCode("resume-code");
    ASSERT_TRUE(settle([&] { return reachedHomePage(); }));
    EXPECT_THAT(pizzaTitles(), ElementsAre("first"));

    publishShop("resumed", 2, 1, "second");
    app->lifecycle().suspend();
    app->lifecycle().resume();
    // Waits for the second home page event, since the first one is already in the log and
    // reachedHomePage() would be true at once.
    ASSERT_TRUE(settle([&] { return log->count(ev::goToHomePage) == 2; }));
    EXPECT_THAT(pizzaTitles(), ElementsAre("second"));
    EXPECT_EQ(setting(keys::dataVersion), 2);
    // The resume verifies the stored shop id, which the service knows as well as the code.
    EXPECT_EQ(setting(keys::currentPizzaKeyCode), "resumed");
    EXPECT_THAT(push->sentTags(), ElementsAre(std::pair<std::string, std::string>("UserType", "resume-code"),
                                              std::pair<std::string, std::string>("UserType", "resumed")));
}

// Versions belong to one shop. The old shop stands at 5 and 5 and the new one at 2 and 2, so a
// comparison across shops would find nothing newer and fetch nothing.
TEST_F(SyncPeers, AnotherShopsCodeStartsFromNothing)
{
    addShop("newshop", "newshop");
    publishShop("newshop", 2, 2, "new shop's pizza");
    for (const auto& [name, bytes] : catalogFiles("old shop's pizza"))
        writeDeviceFile("velmora/v1.0/pizza-shops/oldshop/data/" + name, bytes);
    deviceAt("oldshop", 5, 5);
    build();
    // The code is verified without init(), which would first synchronize the old shop.
    content->sync().verifyKeyCode("newshop");
    ASSERT_TRUE(settle([&] { return reachedHomePage() || errors->isVisible; }));
    EXPECT_TRUE(errors->messages.empty());
    EXPECT_THAT(pizzaTitles(), ElementsAre("new shop's pizza"));
    EXPECT_EQ(setting(keys::dataVersion), 2);
    EXPECT_EQ(setting(keys::imagesVersion), 2);
}

// A half-finished first shop must not influence the next. Its data arrives and version 3 is
// stored, then its images fail.
TEST_F(SyncPeers, AShopWhoseImagesFailedLeavesNoVersionsToTheNextShop)
{
    addShop("imagesfail", "imagesfail");
    putArchive("imagesfail", "data", 3, catalogFiles("first shop's pizza"));
    putVersionFile("imagesfail", R"({"data": 3, "images": 1})"); // no images archive
    addShop("lower", "lower");
    publishShop("lower", 1, 1, "second shop's pizza");
    build();
    app->dataContext().init();
    content->sync().verifyKeyCode("imagesfail");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    EXPECT_EQ(setting(keys::isPizzaDataSet), false);
    // The leftover this test is about: version 3 is stored although the shop was not set. If it
    // still counted for the next shop, data version 1 would look older and be skipped.
    EXPECT_EQ(setting(keys::dataVersion), 3);
    errors->dismiss();

    content->sync().verifyKeyCode("lower");
    ASSERT_TRUE(settle([&] { return reachedHomePage() || errors->isVisible; }));
    // This is the error of the first shop, and the second one added none.
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::synchronizedFaild)));
    EXPECT_TRUE(reachedHomePage());
    EXPECT_THAT(pizzaTitles(), ElementsAre("second shop's pizza"));
    EXPECT_EQ(setting(keys::dataVersion), 1);
    EXPECT_EQ(setting(keys::imagesVersion), 1);
    EXPECT_EQ(setting(keys::isPizzaDataSet), true);
}

// The id becomes a folder name on the device, so an id that climbs out of the shops folder must be
// refused before it is stored.
TEST_F(SyncPeers, UnsafeShopIdFromTheServiceIsNeverStored)
{
    CannedHttpServer service;
    service.answer(CannedHttpServer::response(200, R"({"code":200,"result":{"id":"../../elsewhere"}})"));
    build(Endpoints{service.url(""), s_peer->endpoint()});
    app->dataContext().init();
    content->sync().verifyKeyCode("demo");
    ASSERT_TRUE(settle([&] { return errors->isVisible; }));
    // The same error as for a shop folder that cannot be created.
    EXPECT_THAT(errors->messages, ElementsAre(text(ErrorCodeMessage::initializingFaild)));
    EXPECT_TRUE(setting(keys::currentPizzaKeyCode).is_null());
}

// The device remembers 1.2 while the live version is 1.3. The old number must be replaced, or the
// update check would compare against it.
TEST_F(SyncPeers, AStaleLocalVersionNeverHoldsAnUpdatedApp)
{
    putObject("liveappversion", "liveversion.json", R"({"version": 1.3})");
    writeDeviceFile(app::StateFiles::VersionFile, R"({"version": 1.2})");
    build();
    content->versionCheck().fetchVersion();
    // Read with no settle() in between, so the file must be written by the time fetchVersion()
    // returns.
    EXPECT_EQ(json::parse(deviceFile(app::StateFiles::VersionFile))["version"], 1.3);
    bool opened = false;
    content->versionCheck().checkForUpdate([&] { opened = true; });
    // Waiting until no request is pending gives the check below its meaning: before that, opened
    // would be false simply because no answer had come.
    ASSERT_TRUE(settle([&] { return content->http().pendingCount() == 0; }));
    EXPECT_FALSE(opened);
}

TEST_F(SyncPeers, PaymentIdentifiersFollowTheCodeTheyAreFetchedFor)
{
    build();
    content->stripeIds().shopStripeId("1001");
    ASSERT_TRUE(settle([&] { return !app->dataContext().stateFiles().stripeIdArr().empty(); }));
    const json found = app->dataContext().stateFiles().stripeIdArr();
    EXPECT_EQ(found["subscription"], "business");
    // The identifiers are kept in memory and in a file, and both must agree.
    EXPECT_EQ(json::parse(deviceFile("shopStripeData.json")), found);

    // An error answer is no news about the account: a 404 (nothing is published under the typed
    // code), a JSON answer that is not an object, one nested too deep all keep what was saved.
    putObject("velmora", "v1.0/pizza-shops/list/pizzeria_stripe.json", R"(["stripe_id"])");
    // The brackets are balanced, so this is valid JSON whose only problem is 100000 levels of
    // nesting.
    putObject("velmora", "v1.0/pizza-shops/deep/pizzeria_stripe.json",
              "{\"stripe_id\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    for (const char* code : {"demo", "list", "deep"}) {
        SCOPED_TRACE(code);
        content->stripeIds().shopStripeId(code);
        // The saved value is expected to stay, so there is no change to wait for. The end of the
        // requests is the only sign that the answer was handled.
        ASSERT_TRUE(settle([&] { return content->http().pendingCount() == 0; }));
        EXPECT_EQ(app->dataContext().stateFiles().stripeIdArr(), found);
        EXPECT_EQ(json::parse(deviceFile("shopStripeData.json")), found);
    }
}

// An anonymous read of a missing public object: s3rver answers 404, a production engine (and AWS) 403,
// since the bucket lets nobody list it. Either is nothing published, never news.
TEST_F(SyncPeers, AMissingPublicObjectIsNothingWhetherRefusedOrNotFound)
{
    // Both answers have the same form and differ only in status and error code, so they must lead
    // to the same result.
    const struct {
        int status;
        const char* code;
    } refusals[] = {{404, "NoSuchKey"}, {403, "AccessDenied"}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.status);
        // A new server and a new app for each status keep the first answer from influencing the
        // second round.
        CannedHttpServer storage;
        storage.answer(CannedHttpServer::response(
            refusal.status, QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><Error><Code>)") +
                                refusal.code + "</Code><Message></Message></Error>"));
        build(Endpoints{runningPeers().service, storage.url("")});
        // Read after build() and before the request, so the last comparison covers only what the
        // refused answer does. It also works when the file does not exist.
        const std::string saved = deviceFile("shopStripeData.json");
        content->stripeIds().shopStripeId("1001");
        bool opened = false;
        content->versionCheck().checkForUpdate([&] { opened = true; });
        // Both requests go to the canned storage, and both must have ended before their lack of
        // effect can be judged.
        ASSERT_TRUE(settle([&] { return content->http().pendingCount() == 0; }));
        EXPECT_FALSE(opened);
        EXPECT_TRUE(app->dataContext().stateFiles().stripeIdArr().empty());
        EXPECT_EQ(deviceFile("shopStripeData.json"), saved);
    }
}

} // namespace
} // namespace velmora::test

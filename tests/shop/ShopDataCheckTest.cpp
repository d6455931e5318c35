// SPDX-License-Identifier: MIT
#include "shop/ShopDataCheck.h"

#include "tests/shop/ShopFixture.h"
#include "tests/support/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace velmora;
using namespace velmora::test;
namespace fs = std::filesystem;

namespace {

// Checks that faults in a shop folder are reported with a message that names them. A broken case
// starts from the valid fixture, damages it in one place and looks for part of the expected
// message among the problems found. The untouched fixture and the demo shops must yield no problem
// at all, which shows that a message comes from the damage and not from the starting point. Both
// kinds of test work on the problems joined into one text, one to a line.
std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& p : problems)
        text += p + "\n";
    return text;
}

// breakIt receives the root of a freshly written fixture. problemPart is searched for as a piece
// of the joined text, so other problems caused by the same damage don't disturb the case.
struct BrokenShop {
    const char* name;
    std::function<void(const fs::path& shop)> breakIt;
    const char* problemPart;
};

void PrintTo(const BrokenShop& c, std::ostream* out) {
    *out << c.name;
}

// The cases lean on the fixture's ids: product 41 in drinks, the menu duo with its slot files, and
// the dough thin. In the dough case the pizza's first dough is thin while the rewritten file
// describes thick first, hence "dough 1", counted from one.
const BrokenShop BrokenShops[] = {
    {"NoCategoriesFile", [](const fs::path& s) { fs::remove(s / "data/categories.json"); },
     "data/categories.json: missing"},
    {"CategoriesWithoutList", [](const fs::path& s) { writeText(s / "data/categories.json", "{}"); },
     "no \"list\" array"},
    {"CategoryIdThatClimbs",
     [](const fs::path& s) {
         // A category id becomes a file name under data/, as drinks does in data/drinks.json. With
         // "../x" the path would be data/../x.json, outside that folder.
         writeText(s / "data/categories.json", R"({"list": [{"id": "../x", "title": {"en": "X"}}]})");
     },
     "without a usable \"id\""},
    {"MissingCategoryFile", [](const fs::path& s) { fs::remove(s / "data/drinks.json"); },
     "data/drinks.json: missing"},
    {"UnknownVariantType",
     [](const fs::path& s) {
         writeText(s / "data/drinks.json", R"({"variant_type": "grid", "products": []})");
     },
     "unknown \"variant_type\" \"grid\""},
    {"BadListDisplay",
     [](const fs::path& s) {
         // The variant type is a valid one here, so that the display value alone is wrong; the
         // fixture has "2-column".
         writeText(s / "data/drinks.json",
                   R"({"variant_type": "list", "variant_list_display": "3-column", "products": []})");
     },
     "\"variant_list_display\""},
    {"ProductWithoutTitle",
     [](const fs::path& s) {
         // The id is a number, and the message still has to name the product by it.
         writeText(s / "data/drinks.json", R"({"variant_type": "list", "products": [{"id": 41}]})");
     },
     "product 41 has no multilingual \"title\""},
    {"VariantWithoutId",
     [](const fs::path& s) {
         // The product has its title, which leaves the variant's absent id as the fault to find.
         writeText(
             s / "data/drinks.json",
             R"({"variant_type": "list", "products": [{"id": 41, "title": {"en": "W"}, "variants": [{"price": 1}]}]})");
     },
     "an entry of \"variants\" has no \"id\""},
    {"MenuSlotNamingUnknownProduct",
     [](const fs::path& s) {
         // The category exists, but the fixture's drinks hold only product 41, so the reference to
         // 99 leads nowhere.
         writeText(
             s / "data/duo.drink.json",
             R"({"id": "drinks", "title": {"en": "Drink"}, "categories": [{"id": "drinks", "products": [{"id": 99}]}]})");
     },
     "refers to product \"99\" missing from category drinks"},
    {"MenuSlotNamingUnknownCategory",
     [](const fs::path& s) {
         // The fixture's categories are pizzas, drinks and menus, so here the category itself is
         // unknown.
         writeText(s / "data/duo.drink.json",
                   R"({"id": "x", "title": {"en": "X"}, "categories": [{"id": "wines"}]})");
     },
     "refers to unknown category \"wines\""},
    {"DoughsInAnotherOrderThanTheirDescriptions",
     [](const fs::path& s) { writeText(s / "data/dough-info.json", R"({"thick": {"en": "Thick"}})"); },
     "dough 1 is not the one dough-info.json describes in that place (thick)"},
    {"HourFileMissingADay",
     [](const fs::path& s) { writeText(s / "hour_available.json", R"({"monday": {"day_state": "on"}})"); },
     "no record for sunday"},
    {"DayWithoutState",
     [](const fs::path& s) { writeText(s / "hour_available.json", R"({"morning_service": []})"); },
     "no record for"},
    {"PaymentWithoutSubscription",
     [](const fs::path& s) { writeText(s / "pizzeria_stripe.json", R"({"stripe_id": "acct"})"); },
     "no \"subscription\" text"},
    {"DeliveryAreaWithoutMinimum",
     [](const fs::path& s) { writeText(s / "data/delivery-area.json", R"({"list": []})"); },
     "\"minimumOrderPrice\""},
    {"MissingCreditsPage", [](const fs::path& s) { fs::remove(s / "pages/credits.html"); },
     "pages/credits.html: missing"},
};

class BrokenShopFolder : public ::testing::TestWithParam<BrokenShop> {};

TEST_P(BrokenShopFolder, IsReportedWithItsFile) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    writeShopFixture(root);
    // Has to follow the fixture, which would otherwise write the damaged files anew.
    GetParam().breakIt(root);
    // The check runs on a loaded folder, so a case may not damage what loadShopFolder itself
    // needs.
    const auto problems = shop::ShopDataCheck::problems(*shop::loadShopFolder(root).folder);
    EXPECT_NE(joined(problems).find(GetParam().problemPart), std::string::npos) << joined(problems);
}

INSTANTIATE_TEST_SUITE_P(ShopDataCheck, BrokenShopFolder, ::testing::ValuesIn(BrokenShops),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ShopDataCheck, FixtureHasNoProblem) {
    QTemporaryDir dir;
    writeShopFixture(dir.path().toStdString());
    // Comparing the text with "" instead of testing for emptiness makes a failure print the
    // problems themselves.
    EXPECT_EQ(joined(shop::ShopDataCheck::problems(*shop::loadShopFolder(dir.path().toStdString()).folder)),
              "");
}

TEST(ShopDataCheck, DemoShopsHaveNoProblem) {
    const fs::path shops = sourceDir() / "demo/shops";
    // Stops here with the path in the message, as directory_iterator throws when the folder
    // doesn't exist.
    ASSERT_TRUE(fs::is_directory(shops)) << shops;
    // Whatever lies in demo/shops is loaded as a shop, so a new demo shop is covered without a
    // change here.
    for (const auto& entry : fs::directory_iterator(shops)) {
        const auto folder = shop::loadShopFolder(entry.path());
        ASSERT_TRUE(folder.ok()) << folder.error;
        EXPECT_EQ(joined(shop::ShopDataCheck::problems(*folder.folder)), "") << entry.path();
    }
}

} // namespace

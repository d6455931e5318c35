// SPDX-License-Identifier: MIT
#include "app/core/Localization.h"

#include "app/core/DeviceInfo.h"
#include "app/core/ErrorCodeMessage.h"
#include "tests/app/core/CoreTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using json = nlohmann::ordered_json;
using test::pathOf;

/// A resource folder offering the given languages, each with a "hello" text in that language.
std::filesystem::path makeResources(const QTemporaryDir& dir, const std::vector<std::string>& offered)
{
    // The layout is the one Localization reads: the offered codes under "data" in
    // supported-lang.json, and one lang-<code>.json for each of them. The text carries its own
    // code, "hello-fr" for instance, so a test can tell which table was really loaded and not only
    // which language was reported.
    const auto translations = pathOf(dir) / "translations";
    std::filesystem::create_directories(translations);
    test::writeFile(translations / "supported-lang.json", json{{"data", offered}}.dump());
    for (const std::string& code : offered)
        test::writeFile(translations / ("lang-" + code + ".json"), json{{"hello", "hello-" + code}}.dump());
    // The folder returned is the parent of "translations", because Localization is given the
    // resource root.
    return pathOf(dir);
}

// The preference is narrowed to a two-letter code and looked up among the offered ones: "de-AT"
// and "fr_FR" become "de" and "fr", whichever separator is used. When the code is not offered, too
// short or empty, the answer is "en".
TEST(Localization, ChoosesTheOfferedLanguageOfThePreferenceElseEnglish)
{
    struct Case {
        const char* name;
        std::vector<std::string> offered;
        std::string preference;
        std::string language;
    };
    // Matching is case-sensitive. The "EN" row alone could not show that, since the fallback gives
    // "en" too; the "FR" row does, because French is offered and English is still chosen.
    const Case cases[] = {
        {"de-AT with de offered", {"en", "fr", "de"}, "de-AT", "de"},
        {"de-AT without de", {"en", "fr"}, "de-AT", "en"},
        {"upper case is not offered", {"en", "fr"}, "EN", "en"},
        {"upper case French falls back", {"en", "fr"}, "FR", "en"},
        {"locale with underscore", {"en", "fr"}, "fr_FR", "fr"},
        {"two letters", {"en", "fr"}, "fr", "fr"},
        {"one letter", {"en", "fr"}, "f", "en"},
        {"no preference", {"en", "fr"}, "", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the language files of an earlier case from being found
        // by a later one.
        QTemporaryDir dir;
        Localization texts(makeResources(dir, c.offered));
        texts.choose(c.preference);
        EXPECT_EQ(texts.Language(), c.language);
        // The text is checked besides the code, so a fallback that only changed the reported
        // language without loading the English table would fail.
        EXPECT_EQ(texts.getText("hello"), "hello-" + c.language);
    }
}

TEST(Localization, AndroidTakesTheLocaleAndOtherPlatformsTheInterfaceLanguage)
{
    // The two fields name different languages, so the result shows which of them was used. Equal
    // values would let the test pass with the fields swapped.
    DeviceInfo device{.localeLanguage = "fr_FR", .uiLanguage = "en-GB"};
    device.platformName = DeviceInfo::Android;
    EXPECT_EQ(device.languagePreference(), "fr_FR");
    device.platformName = DeviceInfo::IPhone;
    EXPECT_EQ(device.languagePreference(), "en-GB");
}

TEST(Localization, MissingKeysAndFilesGiveEmptyTexts)
{
    QTemporaryDir dir;
    Localization texts(makeResources(dir, {"en"}));
    texts.choose("en");
    // A missing key gives an empty text, not the key itself and not an exception. Picture names
    // are looked up in the same table and follow the same rule.
    EXPECT_EQ(texts.getText("no-such-key"), "");
    EXPECT_EQ(texts.getText("no-such-picture.png"), "");

    // This folder has no "translations" at all, so neither the list of languages nor a table can
    // be read.
    QTemporaryDir empty;
    Localization none(pathOf(empty));
    none.choose("fr-FR");
    // The language still settles on "en", so callers always get a code here, even though no text
    // stands behind it. The failure is visible only through lastError(), which has to name the
    // file that could not be read.
    EXPECT_EQ(none.Language(), "en");
    EXPECT_EQ(none.getText("hello"), "");
    EXPECT_NE(none.lastError().find("supported-lang.json"), std::string::npos) << none.lastError();
}

TEST(Localization, ShopTextsComeInTheChosenLanguage)
{
    QTemporaryDir dir;
    Localization texts(makeResources(dir, {"en", "fr"}));
    // "fr-CA" leads to French, which shopText() then uses as the key into the label.
    texts.choose("fr-CA");
    // Shop texts come with the data, not from the translation files: a label is an object with one
    // text per language code.
    const json label = {{"en", "Four cheeses"}, {"fr", "Quatre fromages"}};
    EXPECT_EQ(texts.shopText(label), "Quatre fromages");
    // There is no fallback to English here, unlike in the choice of the language: with French
    // chosen, a label that holds only "en" gives an empty text.
    EXPECT_EQ(texts.shopText(json{{"en", "Only English"}}), "");
    // A null value and a number are not objects, and looking up a key in them must end in an empty
    // text as well.
    EXPECT_EQ(texts.shopText(json()), "");
    EXPECT_EQ(texts.shopText(json(12)), "");
}

/// Every key the app looks up, in one list.
const std::vector<std::string>& requiredKeys()
{
    // The list is built once, by the lambda on the first call, and lives until the program ends,
    // so returning a reference is fine. The keys are compared letter for letter with the shipped
    // files, so a spelling changed here must change there too, however odd it looks.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"contentUpdate",
                                      "updateAppVersion",
                                      "dialogUpdateOrder",
                                      "accountValidationEmailError",
                                      "accountValidationError",
                                      "back-button.png",
                                      "history",
                                      "acceptBtn",
                                      "backBtn",
                                      "cancelTextButton",
                                      "delivery-button.png",
                                      "Dlvry",
                                      "DlvryExtra",
                                      "DlvryMnm",
                                      "doughLabelText",
                                      "historytext",
                                      "missingUnitText",
                                      "new_order_button.png",
                                      "notInDeliveryArea",
                                      "notInDeliveryArea2",
                                      "order",
                                      "orderPrizeText",
                                      "otherOrderProcessed",
                                      "qteLabel",
                                      "removedLabelText",
                                      "sizeLabelText",
                                      "to-take-button.png",
                                      "acceptNewTime",
                                      "myOrderPart1ComConfirm",
                                      "myOrderPart1ComOtherPeriod",
                                      "myOrderPart1ComOtherPeriodCancel",
                                      "myOrderPart1ComOtherPeriodConf",
                                      "myOrderPart1ComOtherPeriodValid",
                                      "myOrderPart1ComValide",
                                      "myOrderPart2ComOtherPeriodValid",
                                      "myOrderPart2ComValide",
                                      "myOrderTitleComCancel",
                                      "myOrderTitleComConfirm",
                                      "myOrderTitleComOtherPeriod",
                                      "myOrderTitleComOtherPeriodConf",
                                      "myOrderTitleComOtherPeriodValid",
                                      "myOrderTitleComValide",
                                      "newPeriodValidationAccepted",
                                      "newPeriodValidationCanceled1",
                                      "newPeriodValidationCanceled2",
                                      "ok-button.png",
                                      "rejectNewTime",
                                      "confirmOrderEditAdresse",
                                      "confirmOrderHourDeliver",
                                      "confirmOrderHourTake",
                                      "confirmOrderTitleDeliver",
                                      "confirmOrderTitleTake",
                                      "order-button.png",
                                      "sendOrderTime",
                                      "validationmsg1",
                                      "validationmsg2",
                                      "cantTakeOrders",
                                      "hourCancelButtonText",
                                      "hourConfirmButtonText",
                                      "issueTxt",
                                      "shopClose",
                                      "menuCardtitle",
                                      "changePeriodDialog",
                                      "selectCategory",
                                      "selectVariant",
                                      "add",
                                      "delete",
                                      "doughtInfoHeader",
                                      "ingrdnt",
                                      "pizzaPickerConfirmText",
                                      "addComponentsDialogHeader",
                                      "addComponentsDialogHeader2",
                                      "btn-ok.png",
                                      "removeComponentsDialogHeader",
                                      "removeComponentsDialogHeader2",
                                      "AlertOnFail",
                                      "cardNameTxt",
                                      "cardNoTxt",
                                      "expDateTxt",
                                      "PaymentAmountTxt",
                                      "paymentDescTxt",
                                      "PAYMENTS METHODS",
                                      "paymentTxt",
                                      "payTxt",
                                      "securityCodeTxt",
                                      "weAcceptTxt",
                                      "VERE DARER",
                                      "payMyOrder.png",
                                      "credit",
                                      "logout",
                                      "menu",
                                      "myAccount",
                                      "myOrder",
                                      "policyAndProtection",
                                      "initialization",
                                      "validateText",
                                      "accountAdress",
                                      "accountFirstName",
                                      "accountMail",
                                      "accountName",
                                      "accountPostalCode",
                                      "accountTelephone",
                                      "accountTown",
                                      "acountTitle",
                                      "edit-button.png",
                                      "personal data",
                                      "info",
                                      "pleaseWait",
                                      "step",
                                      "syncHeader",
                                      "menu.png"};
        // The text keys of the error messages are taken from their own table, so an entry added
        // there is required of each shipped translation without a change here.
        for (const auto& entry : ErrorCodeMessage::entries)
            k.emplace_back(entry.textKey);
        return k;
    }();
    return keys;
}

/// The pictures whose frames exist once per language ("back-button-en", "back-button-fr").
const std::vector<std::string> languagePictures = {"back-button",  "btn-ok",        "delivery-button",
                                                   "edit-button",  "menu",          "ok-button",
                                                   "order-button", "to-take-button"};

// Runs the tests below once for each language code, which GetParam() returns. They work on the
// files shipped with the app instead of a made-up folder, so they check the content of the
// translations more than the code that reads them.
class ShippedTranslation : public ::testing::TestWithParam<std::string> {
protected:
    json texts() const
    {
        // The file is read directly and not through Localization, which answers a missing key with
        // an empty text and would hide the difference between an absent key and an empty value.
        return test::readJson(velmora::test::resourcesDir() / "translations" /
                              ("lang-" + GetParam() + ".json"));
    }
};

TEST_P(ShippedTranslation, HoldsEveryRequiredKeyWithAText)
{
    const json table = texts();
    for (const std::string& key : requiredKeys()) {
        // This must come before the lookups below: on a const JSON object, operator[] requires
        // that the key exists. The assertion also ends the test at the first missing key.
        ASSERT_TRUE(table.contains(key)) << key;
        // A wrong type or an empty text is only recorded, so one run lists all such keys up to the
        // first missing one.
        EXPECT_TRUE(table[key].is_string() && !table[key].get<std::string>().empty()) << key;
    }
}

TEST_P(ShippedTranslation, PicturesNameTheFrameOfItsLanguage)
{
    const json table = texts();
    // The table maps a neutral name to the frame of its language: for "fr", "back-button.png" must
    // give "back-button-fr.png". With the default "", a missing entry shows up as a mismatch and
    // does not throw.
    for (const std::string& picture : languagePictures)
        EXPECT_EQ(table.value(picture + ".png", ""), picture + "-" + GetParam() + ".png");
}

TEST_P(ShippedTranslation, IsOfferedAndChosen)
{
    // This local object hides the fixture's texts(), since here the shipped files have to pass
    // through Localization itself.
    Localization texts(velmora::test::resourcesDir());
    // The region is made up, so only the part before the hyphen can lead to the language.
    texts.choose(GetParam() + "-XX");
    EXPECT_EQ(texts.Language(), GetParam());
    // For English the language alone proves little, as "en" is also the result when nothing could
    // be loaded. An empty error shows that the files were read.
    EXPECT_TRUE(texts.lastError().empty()) << texts.lastError();
}

// A code added here puts that language through the three tests above. The comparison below names
// its two files itself and has to be extended separately.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedTranslation, ::testing::Values("en", "fr"));

TEST(ShippedTranslations, HoldTheSameKeys)
{
    const auto dir = velmora::test::resourcesDir() / "translations";
    const json en = test::readJson(dir / "lang-en.json");
    const json fr = test::readJson(dir / "lang-fr.json");
    // The keys are collected as lists, in the order in which the JSON objects yield them, and the
    // texts are left out of the comparison.
    std::vector<std::string> enKeys, frKeys;
    for (const auto& [key, value] : en.items())
        enKeys.push_back(key);
    for (const auto& [key, value] : fr.items())
        frKeys.push_back(key);
    // Comparing lists is stricter than comparing sets: both files need the same keys in the same
    // sequence. An extra key on either side fails too, which the list of required keys would not
    // notice.
    EXPECT_EQ(enKeys, frKeys);
}

} // namespace
} // namespace velmora::app

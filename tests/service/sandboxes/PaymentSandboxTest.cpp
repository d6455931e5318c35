// SPDX-License-Identifier: MIT
#include "tests/service/sandboxes/SandboxFixture.h"

namespace velmora::test {
namespace {

// Runs the built payment sandbox as a separate process and checks over HTTP what it answers and
// what it writes to its record file. CardForm turns a card into a form body, token() sends it with
// the publishable key, and charge() spends the resulting token with the secret key. The parameter
// table covers refused cards, one request per test, while the charge tests follow one token
// through several requests. A fresh process and record file for each fixture test keep the entry
// counts exact, so an extra request made inside a helper would break them.
const std::string Key = "pk_sandbox_velmora_local";
const std::string SecretKey = "sk_sandbox_velmora_local";
const std::string FormType = "application/x-www-form-urlencoded";

// The defaults form a card the service accepts, so a test changes just the field it is about. The
// number passes the check-digit sum: eight 4s double to 8 and eight 2s stay as they are, so 64 +
// 16 = 80, a multiple of 10.
struct CardForm {
    std::string number = "4242424242424242";
    std::string month = "05";
    std::string year = "99";
    std::string cvc = "123";
    std::string name = "JEAN DUPONT";

    std::string encoded() const
    {
        // Names are encoded as well as values, because the brackets in card[number] are reserved
        // characters in a form body.
        const auto field = [](const char* key, const std::string& value) {
            return httplib::detail::encode_query_param(key) + "=" +
                   httplib::detail::encode_query_param(value);
        };
        return field("card[number]", number) + "&" + field("card[exp_month]", month) + "&" +
               field("card[exp_year]", year) + "&" + field("card[cvc]", cvc) + "&" +
               field("card[name]", name);
    }
};

class PaymentSandbox : public SandboxFixture {
protected:
    void SetUp() override { start("velmora-payment-sandbox", {"--decline", "4000000000000119"}); }

    Answer token(const CardForm& card, const std::string& authorization = "Bearer " + Key,
                 const std::string& type = FormType)
    {
        return post("/v1/tokens", {{"Authorization", authorization}}, card.encoded(), type);
    }

    Answer charge(const std::string& form, const std::string& authorization = "Bearer " + SecretKey)
    {
        return post("/v1/charges", {{"Authorization", authorization}}, form, FormType);
    }

    // EXPECT is used because a failing ASSERT returns without a value, which a function with a
    // result does not allow. An answer object without an id gives an empty string.
    std::string newToken()
    {
        const Answer answer = token(CardForm{});
        EXPECT_EQ(answer.status, 200);
        return answer.body.value("id", "");
    }
};

// The parts are joined without encoding, so pass values that need none: an & in the token would
// start a new field. The amount is text in cents, 1750 for 17.50 €.
std::string chargeForm(const std::string& token, const std::string& amount = "1750")
{
    return "amount=" + amount + "&currency=eur&source=" + token + "&destination=acct_demo_card_0002";
}

TEST_F(PaymentSandbox, ValidCardGetsAToken)
{
    const Answer answer = token(CardForm{});
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const std::string id = answer.body["id"];
    // Searching backwards from position 0 can match just at the start, so a result of 0 means the
    // id begins with tok_.
    EXPECT_EQ(id.rfind("tok_", 0), 0u);
    EXPECT_EQ(answer.body["card"]["last4"], "4242");
    // The answer holds numbers where the form held text: "05" comes back as 5, and the two-digit
    // "99" as 2099.
    EXPECT_EQ(answer.body["card"]["exp_month"], 5);
    EXPECT_EQ(answer.body["card"]["exp_year"], 2099);
    EXPECT_EQ(answer.body["card"]["brand"], "Visa");

    EXPECT_NE(token(CardForm{}).body["id"], id) << "every token is new";
}

TEST_F(PaymentSandbox, RecordsWhatWasSentButNoCardSecret)
{
    CardForm card;
    card.cvc = "987";
    const Answer answer = token(card);
    ASSERT_EQ(answer.status, 200);

    const auto entries = recorded();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["status"], 200);
    EXPECT_EQ(entries[0]["token"], answer.body["id"]);
    // The record keeps the text as it was sent, so the month is "05" here although the answer says
    // 5.
    EXPECT_EQ(entries[0]["card"]["exp_month"], "05");
    EXPECT_EQ(entries[0]["card"]["exp_year"], "99");
    EXPECT_EQ(entries[0]["card"]["number"], "************4242");
    EXPECT_EQ(entries[0]["card"]["cvc_length"], 3);
    EXPECT_EQ(recordText().find("987"), std::string::npos);
    // The masked number still ends in 4242, so the search uses twelve digits: the mask cannot
    // match them, but a number written in full would.
    EXPECT_EQ(recordText().find("424242424242"), std::string::npos);
    EXPECT_EQ(recordText().find(Key), std::string::npos);
}

// One row of the table below: the request to send and the refusal to expect. The last two fields
// have defaults and must stay last, so that rows which test the card itself can leave them out.
struct RefusedCard {
    const char* name;
    CardForm card;
    int status;
    const char* code; // the error's "code", when the service gives one
    std::string authorization = "Bearer " + Key;
    std::string contentType = FormType;
};

// GoogleTest finds this overload through the argument's namespace. Without it, a failing row would
// be printed as the raw bytes of the struct.
void PrintTo(const RefusedCard& row, std::ostream* os)
{
    *os << row.name;
}

class RefusedCards : public PaymentSandbox, public ::testing::WithParamInterface<RefusedCard> {};

TEST_P(RefusedCards, GetNoToken)
{
    const RefusedCard& c = GetParam();
    const Answer answer = token(c.card, c.authorization, c.contentType);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_FALSE(answer.body.contains("id"));
    EXPECT_TRUE(answer.body["error"]["message"].is_string());
    if (c.code) {
        EXPECT_EQ(answer.body["error"]["code"], c.code);
    }
    // A refused request is recorded too, with the status it was given.
    const auto entries = recorded();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["status"], c.status);
}

// The pointer to member lets one helper change whichever field is named. An empty value still
// sends the field's name, so the NoNumber row sends "card[number]=" and not a form without that
// field.
CardForm with(std::string CardForm::*field, const char* value)
{
    CardForm card;
    card.*field = value;
    return card;
}

// Each row departs from an accepted request in one respect. WrongCheckDigit lowers the last digit
// by one, which makes the sum 79. The Declined number has a valid sum, 8 + 1 + 2 + 9 = 20, and is
// refused because SetUp hands it to the tool with --decline. Row names become part of the test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    PaymentSandbox, RefusedCards,
    ::testing::Values(
        RefusedCard{"WrongKey", {}, 401, nullptr, "Bearer pk_other"},
        RefusedCard{"KeyWithoutBearer", {}, 401, nullptr, Key},
        RefusedCard{"JsonBody", {}, 400, nullptr, "Bearer " + Key, "application/json"},
        RefusedCard{"NoNumber", with(&CardForm::number, ""), 400, "parameter_missing"},
        RefusedCard{"NoMonth", with(&CardForm::month, ""), 400, "parameter_missing"},
        RefusedCard{"WrongCheckDigit", with(&CardForm::number, "4242424242424241"), 402, "incorrect_number"},
        RefusedCard{"ElevenDigits", with(&CardForm::number, "42424242428"), 402, "incorrect_number"},
        RefusedCard{"LettersInNumber", with(&CardForm::number, "4242 4242 4242 4242"), 402,
                    "incorrect_number"},
        RefusedCard{"MonthZero", with(&CardForm::month, "0"), 402, "invalid_expiry_month"},
        RefusedCard{"MonthThirteen", with(&CardForm::month, "13"), 402, "invalid_expiry_month"},
        RefusedCard{"OneDigitYear", with(&CardForm::year, "9"), 402, "invalid_expiry_year"},
        RefusedCard{"Expired", with(&CardForm::year, "01"), 402, "expired_card"},
        RefusedCard{"FiveDigitCvc", with(&CardForm::cvc, "12345"), 402, "invalid_cvc"},
        RefusedCard{"Declined", with(&CardForm::number, "4000000000000119"), 402, "card_declined"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PaymentSandbox, OneDigitMonthAndFourDigitYearAreAccepted)
{
    CardForm card;
    card.month = "5";
    card.year = "2099";
    // This number has a valid sum as well, 36 from the fives and 24 from the fours, so the card
    // gets past the check and shows another brand.
    card.number = "5555555555554444";
    const Answer answer = token(card);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.body["card"]["exp_month"], 5);
    EXPECT_EQ(answer.body["card"]["brand"], "MasterCard");
}

TEST_F(PaymentSandbox, ChargesATokenOnceOnly)
{
    const std::string token = newToken();
    const Answer charged = charge(chargeForm(token));
    ASSERT_EQ(charged.status, 200) << charged.body.dump();
    EXPECT_EQ(charged.body["id"].get<std::string>().rfind("ch_", 0), 0u);
    EXPECT_EQ(charged.body["amount"], 1750);
    EXPECT_EQ(charged.body["currency"], "eur");
    EXPECT_EQ(charged.body["destination"], "acct_demo_card_0002");
    EXPECT_EQ(charged.body["status"], "succeeded");

    const Answer again = charge(chargeForm(token));
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(again.body["error"]["code"], "token_already_used");

    const auto entries = recorded();
    // The entries are the token request, the charge and the refused repeat, in that order. The
    // recorded amount is the text that was sent, while the answer above gives the number 1750.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1]["path"], "/v1/charges");
    EXPECT_EQ(entries[1]["charge"], charged.body["id"]);
    EXPECT_EQ(entries[1]["amount"], "1750");
    EXPECT_EQ(entries[1]["source"], token);
    EXPECT_EQ(entries[1]["destination"], "acct_demo_card_0002");
    EXPECT_EQ(entries[2]["status"], 400);
    EXPECT_EQ(recordText().find(SecretKey), std::string::npos);
}

TEST_F(PaymentSandbox, RefusesChargesItCannotMake)
{
    // The rows share this token, and none of them may succeed: a success would use it up and make
    // the final charge fail.
    const std::string token = newToken();
    const struct {
        const char* name;
        std::string form;
        std::string authorization;
        int status;
        const char* code;
    } cases[] = {
        {"PublishableKey", chargeForm(token), "Bearer " + Key, 401, nullptr},
        {"UnknownToken", chargeForm("tok_never_made"), "Bearer " + SecretKey, 400, "resource_missing"},
        {"NoAmount", "currency=eur&source=" + token + "&destination=acct_x", "Bearer " + SecretKey, 400,
         "parameter_missing"},
        {"NoDestination", "amount=100&currency=eur&source=" + token, "Bearer " + SecretKey, 400,
         "parameter_missing"},
        {"AmountInEuros", chargeForm(token, "17.50"), "Bearer " + SecretKey, 400,
         "parameter_invalid_integer"},
        {"ZeroAmount", chargeForm(token, "0"), "Bearer " + SecretKey, 400, "parameter_invalid_integer"},
    };
    for (const auto& c : cases) {
        const Answer answer = charge(c.form, c.authorization);
        EXPECT_EQ(answer.status, c.status) << c.name;
        if (c.code) {
            EXPECT_EQ(answer.body["error"]["code"], c.code) << c.name;
        }
    }
    EXPECT_EQ(charge(chargeForm(token)).status, 200) << "a refused charge leaves the token unused";
}

// No fixture is used, since no server should come up. Port 0 lets the system pick a free port,
// which rules out a port conflict as the cause of exit code 1, and the text searched for ties the
// failure to the record file.
TEST(PaymentSandboxTool, UnwritableRecordFileStopsTheStart)
{
    const ToolRun run =
        runTool(builtTool("service/sandboxes/velmora-payment-sandbox"),
                {"--listen", "127.0.0.1:0", "--record", "/nonexistent-folder/requests.jsonl"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("record file"), std::string::npos) << run.err;
}

} // namespace
} // namespace velmora::test

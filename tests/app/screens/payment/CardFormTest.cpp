// SPDX-License-Identifier: MIT
#include "app/screens/payment/CardForm.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

// A form that passes every check. The cases start from it and change a field, so a failure comes
// from that change. The month has one digit on purpose, which the leading zero test relies on.
CardForm valid()
{
    return {"JEAN DUPONT", "4242424242424242", "7", "39", "123"};
}

// check() gives back the first problem it finds or nothing, taking the name first and then number,
// month, year and security code.
TEST(CardForm, TheChecksRunInOrderWithTheirExactMessages)
{
    using Field = CardForm::Field;
    struct Case {
        const char* name;
        CardForm form;
        const char* message; // nullptr: passes
        Field field = Field::Name;
        // True where the field was empty or held only blanks. A wrong but filled field keeps its
        // text, so the customer can correct it.
        bool cleared = false;
    };
    // Each call changes its own copy of the valid form, so no case affects another.
    const auto with = [](auto change) {
        CardForm form = valid();
        change(form);
        return form;
    };
    // The rows sit on both sides of each limit: 12 to 19 digits pass and 11 or 20 fail, month 12
    // passes and 0, 00 or 13 fail, the year takes two digits and the code three. The blanks that
    // end some messages are part of the exact text compared.
    const Case cases[] = {
        {"valid", valid(), nullptr},
        {"name empty", with([](CardForm& f) { f.name = ""; }), "Please enter your name on card", Field::Name,
         true},
        {"name of blanks", with([](CardForm& f) { f.name = "   "; }), "Please enter your name on card",
         Field::Name, true},
        {"name in small letters", with([](CardForm& f) { f.name = "jean dupont"; }),
         "Enter Correct Name on Card ", Field::Name},
        {"number empty", with([](CardForm& f) { f.number = ""; }), "Please enter card number", Field::Number,
         true},
        {"11 digits", with([](CardForm& f) { f.number = "42424242424"; }), "Please enter valid card number",
         Field::Number},
        {"12 digits", with([](CardForm& f) { f.number = "424242424242"; }), nullptr},
        {"19 digits", with([](CardForm& f) { f.number = "4242424242424242424"; }), nullptr},
        {"20 digits", with([](CardForm& f) { f.number = "42424242424242424242"; }),
         "Please enter valid card number", Field::Number},
        {"month empty", with([](CardForm& f) { f.month = ""; }), "Please enter expiry month", Field::Month,
         true},
        {"month 0", with([](CardForm& f) { f.month = "0"; }), "Please enter valid expiry month",
         Field::Month},
        {"month 00", with([](CardForm& f) { f.month = "00"; }), "Please enter valid expiry month",
         Field::Month},
        {"month 13", with([](CardForm& f) { f.month = "13"; }), "Please enter valid expiry month",
         Field::Month},
        {"month 12", with([](CardForm& f) { f.month = "12"; }), nullptr},
        {"year empty", with([](CardForm& f) { f.year = ""; }), "Please enter expiry year", Field::Year, true},
        {"year of one digit", with([](CardForm& f) { f.year = "9"; }), "Please enter valid expiry year",
         Field::Year},
        {"year of four digits", with([](CardForm& f) { f.year = "2039"; }), "Please enter valid expiry year",
         Field::Year},
        {"security code empty", with([](CardForm& f) { f.securityCode = ""; }), "Please enter security code ",
         Field::SecurityCode, true},
        {"security code of four digits", with([](CardForm& f) { f.securityCode = "1234"; }),
         "Please enter valid security code ", Field::SecurityCode},
        {"first failure wins", with([](CardForm& f) {
             // Two fields are wrong here, the small letter in the name and the empty number. The
             // name is checked first, so its message comes out and nothing is cleared, although an
             // empty number alone would be.
             f.name = "x";
             f.number = "";
         }),
         "Enter Correct Name on Card ", Field::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = c.form.check();
        if (!c.message) {
            // The text after << is evaluated only when the expectation fails, that is when there
            // is a problem to read, so a passing row never reads an empty result.
            EXPECT_FALSE(problem) << problem->message;
            continue;
        }
        // Must be an ASSERT, as the lines below read the problem. It ends the whole test, so later
        // cases don't run after such a failure.
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->message, c.message);
        EXPECT_EQ(problem->field, c.field);
        EXPECT_EQ(problem->clearField, c.cleared);
    }
}

TEST(CardForm, AOneDigitMonthTravelsWithALeadingZero)
{
    // card() pads the month to two digits: "7" travels as "07", while "11" stays as it is. The
    // other fields pass through unchanged.
    CardForm form = valid();
    EXPECT_EQ(form.card().expMonth, "07");
    form.month = "11";
    const CardFields card = form.card();
    EXPECT_EQ(card.expMonth, "11");
    EXPECT_EQ(card.number, "4242424242424242");
    EXPECT_EQ(card.expYear, "39");
    EXPECT_EQ(card.cvc, "123");
    EXPECT_EQ(card.name, "JEAN DUPONT");
}

} // namespace
} // namespace velmora::app

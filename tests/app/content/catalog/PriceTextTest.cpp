// SPDX-License-Identifier: MIT
#include "app/content/catalog/PriceText.h"

#include <gtest/gtest.h>

using velmora::app::fillZero;
using velmora::app::plainNumber;

namespace {

// Pins two ways of turning a price into text: one with two decimals at all times, the other with
// just the decimals the value has.
TEST(PriceText, fillZeroWritesExactlyTwoRoundedDecimals)
{
    struct Row {
        double value;
        const char* expected;
    };
    // As doubles, 1.005 and 2.675 lie just below the written number, so rounding the stored value
    // would give 1.00 and 2.67; the rows ask for 1.01 and 2.68. Halves go away from zero, and a
    // result of zero has no minus sign.
    const std::vector<Row> rows = {
        {7.5, "7.50"},
        {12, "12.00"},
        {0, "0.00"},
        {7, "7.00"},
        {0.1 + 0.2, "0.30"},
        {3 * 1.15, "3.45"},
        {2.004, "2.00"},
        {1.005, "1.01"},
        {2.675, "2.68"},
        {0.125, "0.13"},
        {9.999, "10.00"},
        {99.995, "100.00"},
        {-1.5, "-1.50"},
        {-2.675, "-2.68"},
        {-0.001, "0.00"},
        {-0.0, "0.00"},
        {1234567.005, "1234567.01"},
        {19.99 * 3, "59.97"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fillZero(row.value), row.expected) << "of " << row.value;
}

TEST(PriceText, plainNumberShowsOnlyTheDecimalsThereAre)
{
    struct Row {
        double value;
        const char* expected;
    };
    // 0.1 + 0.2 is 0.30000000000000004 as a double; that tail must not show.
    for (const Row& row : {Row{7, "7"}, Row{7.5, "7.5"}, Row{1.25, "1.25"}, Row{14.5, "14.5"}, Row{0, "0"},
                           Row{0.1 + 0.2, "0.3"}, Row{120, "120"}})
        EXPECT_EQ(plainNumber(row.value), row.expected) << "of " << row.value;
}

} // namespace

// SPDX-License-Identifier: MIT
#include "tests/engine/native/NativeFixture.h"

using namespace velmora::engine;
using velmora::engine::testing::NativeFixture;

// Drives the alert queue of the native layer without a window, pressing buttons by number. Alerts
// are answered in the order they were shown; an answer closes the top one and runs its callback,
// while a cancel closes it silently.
TEST_F(NativeFixture, AlertsQueueAndReportThePressedButton)
{
    std::vector<std::string> pressed;
    natives.showAlert("Alert", "Please enter card number", {"OK"},
                      [&](int b) { pressed.push_back("first:" + std::to_string(b)); });
    natives.showAlert("Velmorapp", "Your order is ready", {"Later", "Show"},
                      [&](int b) { pressed.push_back("second:" + std::to_string(b)); });
    ASSERT_NE(natives.topAlert(), nullptr);
    EXPECT_EQ(natives.topAlert()->title, "Alert") << "the first alert stays on top until answered";
    EXPECT_EQ(natives.alertCount(), 2u);

    // Buttons count from 1, so with one button both 2 and 0 are refused, and the alert stays on
    // top for the valid press that follows.
    EXPECT_FALSE(natives.pressAlertButton(2)) << "the alert shown has one button";
    EXPECT_FALSE(natives.pressAlertButton(0));
    EXPECT_TRUE(natives.pressAlertButton(1));
    EXPECT_EQ(natives.topAlert()->title, "Velmorapp");
    EXPECT_TRUE(natives.pressAlertButton(2));
    EXPECT_EQ(natives.topAlert(), nullptr);
    EXPECT_FALSE(natives.pressAlertButton(1));
    EXPECT_EQ(pressed, (std::vector<std::string>{"first:1", "second:2"}));
}

TEST_F(NativeFixture, AlertShownFromACallbackComesAfterTheOthers)
{
    std::vector<std::string> order;
    natives.showAlert("one", "", {"OK"}, [&](int) {
        order.push_back("one");
        // "two" is already waiting when "one" is answered, so "three" joins behind it and the
        // order ends as one, two, three.
        natives.showAlert("three", "", {"OK"}, [&](int) { order.push_back("three"); });
        EXPECT_EQ(natives.topAlert()->title, "two") << "the closed alert is gone before its callback";
    });
    natives.showAlert("two", "", {"OK"}, [&](int) { order.push_back("two"); });
    // Each press closes the top alert, so the loop ends once the queue, including the alert added
    // on the way, is empty.
    while (natives.topAlert())
        natives.pressAlertButton(1);
    EXPECT_EQ(order, (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(NativeFixture, CancelledAlertClosesWithoutItsCallback)
{
    int calls = 0;
    const AlertId first = natives.showAlert("first", "", {}, [&](int) { ++calls; });
    natives.showAlert("second", "", {"OK"});
    EXPECT_EQ(natives.topAlert()->buttons, (std::vector<std::string>{"OK"})) << "no buttons: an OK";
    natives.cancelAlert(first);
    EXPECT_EQ(natives.topAlert()->title, "second");
    EXPECT_EQ(calls, 0);
}

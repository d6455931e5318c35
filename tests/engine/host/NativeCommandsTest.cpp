// SPDX-License-Identifier: MIT
#include "engine/host/NativeCommands.h"

#include "engine/core/Engine.h"
#include "engine/host/Driver.h"
#include "engine/host/DriverCommands.h"
#include "engine/native/NativeLayer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace velmora::engine;
using nlohmann::ordered_json;

namespace {
// An engine with its native layer behind a driver, and a shop code field that logs its events.
struct NativeDriverFixture : ::testing::Test {
    // The members below build on one another: the native layer uses the engine's stage, the driver
    // writes to `out`, and `code` refers to a field of the native layer. Their order must stay.
    Engine engine;
    NativeLayer natives{engine.stage(), [this] {
                            engine.quit();
                        }};
    std::ostringstream out;
    Driver driver{out};
    std::vector<std::string> log;
    TextField& code = natives.createTextField("shopCode");

    NativeDriverFixture()
    {
        // Done in the constructor body, when all members exist; the listener below also needs the
        // log.
        registerEngineCommands(driver, engine);
        registerNativeCommands(driver, natives);
        code.setPosition(160, 240);
        code.setSize(200, 30);
        code.setPlaceholder("Shop code");
        code.setListener([this](const TextFieldEvent& e) {
            // Indexed by the numeric value of the event's phase, so the names have to keep the
            // order of that enumeration.
            static const char* names[] = {"began", "editing", "ended", "submitted"};
            log.push_back(std::string(names[int(e.phase)]) + ":" + e.text);
        });
    }
    // Goes past the text stream: the answer is returned as JSON and `out` need not be read. Text
    // that is not JSON throws here, before the driver sees it.
    ordered_json run(const std::string& line) { return driver.execute(ordered_json::parse(line)); }
};
} // namespace

TEST_F(NativeDriverFixture, TypeAndSubmitActAsTheKeyboard)
{
    ordered_json answer = run(R"({"cmd":"type","field":"shopCode","text":"pizza42"})");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["field"]["text"], "pizza42");
    EXPECT_EQ(answer["field"]["focused"], true);
    EXPECT_EQ(run(R"({"cmd":"submit","field":"shopCode"})")["ok"], true);
    // Typing into a field without focus first begins editing, with the text still empty, then
    // reports the whole text in one event rather than letter by letter. Submitting gives no
    // separate "ended".
    EXPECT_EQ(log, (std::vector<std::string>{"began:", "editing:pizza42", "submitted:pizza42"}));
    EXPECT_EQ(code.text(), "pizza42");
}

TEST_F(NativeDriverFixture, CommandsThatCannotBeCarriedOutSayWhy)
{
    // Shown and enabled, so a command on it fails for its own reason: the kind of text, a missing
    // argument or the lack of focus.
    TextField& pin = natives.createTextField("pin");
    pin.setInputType(TextInputType::Number);
    TextField& hidden = natives.createTextField("hidden");
    hidden.setVisible(false);
    natives.createTextField("readOnly").setEnabled(false);
    struct Case {
        const char* name;
        const char* command;
        const char* error;
    };
    // The cases run in turn on one fixture. A refused "type" must not begin editing: if "12ab"
    // left the pin focused, the later submit would not fail as expected.
    const std::vector<Case> cases = {
        {"no such field", R"({"cmd":"type","field":"nope","text":"x"})", "no text field named \"nope\""},
        {"hidden field", R"({"cmd":"type","field":"hidden","text":"x"})", "is not shown"},
        {"read-only field", R"({"cmd":"type","field":"readOnly","text":"x"})", "is disabled"},
        {"letters into digits", R"({"cmd":"type","field":"pin","text":"12ab"})", "digits only"},
        {"text missing", R"({"cmd":"type","field":"pin"})", "missing text field \"text\""},
        {"submit without editing", R"({"cmd":"submit","field":"pin"})", "is not being edited"},
        {"no alert", R"({"cmd":"alert","button":1})", "no alert is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ordered_json answer = run(c.command);
        EXPECT_EQ(answer["ok"], false);
        // Looks for a part of the message only. An answer without "error" yields an empty text, so
        // the check fails with the dump instead of throwing.
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << answer.dump();
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(NativeDriverFixture, AlertPressesAButtonOfTheAlertOnTop)
{
    int pressed = 0;
    // The callback receives the button's number counted from 1, so 2 stands for "Retry".
    natives.showAlert("Alert", "Please check Internet connection...", {"OK", "Retry"},
                      [&](int b) { pressed = b; });
    const ordered_json tree = run(R"({"cmd":"tree"})");
    EXPECT_EQ(tree["natives"]["alert"]["title"], "Alert");
    EXPECT_EQ(tree["natives"]["alert"]["buttons"], (ordered_json{"OK", "Retry"}));

    // A number out of range is refused and leaves the alert up, which is why the next command can
    // still press a button.
    ordered_json answer = run(R"({"cmd":"alert","button":3})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("buttons 1 to 2"), std::string::npos);
    answer = run(R"({"cmd":"alert","button":2})");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["pressed"], "Retry");
    EXPECT_EQ(pressed, 2);
    // Pressing a button also closes the alert; the report then holds null in its place.
    EXPECT_TRUE(run(R"({"cmd":"natives"})")["alert"].is_null());
}

TEST_F(NativeDriverFixture, TreeListsFieldsWithoutSecrets)
{
    TextField& password = natives.createTextField("password");
    password.setSecure(true);
    password.setText("hunter22");
    code.setText("abc");
    const ordered_json reported = run(R"({"cmd":"tree"})")["natives"];
    // Fields are listed in the order they were created, and the fixture made the shop code field
    // first.
    ASSERT_EQ(reported["fields"].size(), 2u);
    EXPECT_EQ(reported["fields"][0]["name"], "shopCode");
    EXPECT_EQ(reported["fields"][0]["text"], "abc");
    EXPECT_EQ(reported["fields"][0]["placeholder"], "Shop code");
    // The left edge, not the centre that was set: 160 - 200 / 2 = 60.
    EXPECT_EQ(reported["fields"][0]["x"], 60);
    // One asterisk per character: "hunter22" has eight.
    EXPECT_EQ(reported["fields"][1]["text"], "********");
    // Setting a text from code gives no field the focus.
    EXPECT_EQ(reported["keyboardFocus"], nullptr);
}

// SPDX-License-Identifier: MIT
#include "engine/io/JsonFile.h"

#include "tests/engine/io/IoTestFiles.h"

#include <gtest/gtest.h>

namespace velmora::engine::io {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using Status = JsonReadResult::Status;

// Checks how JSON files are read, bounded and written, with failures reported as values instead of
// exceptions. readJsonFile() returns a status, a value and an error that starts with the path;
// readJsonObject() accepts objects only and gives the bare problem. parseJson() applies the same
// kind of limits to text in memory. writeJsonFile() returns an error or nothing, and several tests
// read its output back.
TEST(JsonFile, ReadsAValueKeepingMemberOrder)
{
    QTemporaryDir dir;
    const auto file = test::pathOf(dir) / "menu.json";
    // "zeta" stands before "alpha", so a map that sorts its keys would change the dump. The spaces
    // are there to be dropped.
    test::writeBytes(file, R"({"zeta": 1, "alpha": [true, null], "mid": "é"})");

    const JsonReadResult read = readJsonFile(file);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.value.dump(), R"({"zeta":1,"alpha":[true,null],"mid":"é"})");
}

TEST(JsonFile, EveryFailureHasItsStatusAndNamesTheFile)
{
    struct Case {
        const char* name;
        const char* bytes; ///< nullptr: no file; "/": a folder in its place
        Status status;
        const char* errorPart;
    };
    // The number in the last row is well-formed JSON, but overflows a double; it has to count as
    // malformed instead of becoming infinity.
    const Case cases[] = {
        {"missing", nullptr, Status::Missing, "cannot be read (no such file)"},
        {"a folder", "/", Status::Unreadable, "cannot be read (not a file)"},
        {"empty", "", Status::Malformed, "not valid JSON"},
        {"torn mid-write", R"({"ACCOUNT_ID": "acc-)", Status::Malformed, "not valid JSON (at byte"},
        {"trailing garbage", "{} {}", Status::Malformed, "not valid JSON"},
        {"invalid UTF-8", "\"\xff\"", Status::Malformed, "not valid JSON"},
        {"a number beyond a double", "[1e999]", Status::Malformed, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const auto file = test::pathOf(dir) / "state.json";
        // The null check comes first because a std::string must not be built from a null pointer.
        if (c.bytes && std::string(c.bytes) == "/")
            fs::create_directory(file);
        else if (c.bytes)
            test::writeBytes(file, c.bytes);

        JsonReadResult read;
        ASSERT_NO_THROW(read = readJsonFile(file));
        EXPECT_EQ(read.status, c.status);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.value.is_null());
        // rfind() from position 0 can match only at the start, so this means "begins with the
        // path".
        EXPECT_EQ(read.error.rfind(file.string() + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << read.error;
        // Only these two are what a first write that a crash cut short leaves.
        EXPECT_EQ(read.missingOrEmpty(), c.status == Status::Missing || std::string(c.name) == "empty");
    }
}

TEST(JsonFile, ObjectReadingNamesWhyThereIsNoObject)
{
    struct Case {
        const char* name;
        const char* bytes;   ///< nullptr: no file
        const char* problem; ///< nullptr: an object is read
    };
    const Case cases[] = {
        {"an object", R"({"b": 1, "a": 2})", nullptr}, {"missing", nullptr, "missing or unreadable"},
        {"torn", R"({"b": )", "not valid JSON"},       {"a list", "[1, 2]", "not a JSON object"},
        {"a text", R"("pizza")", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const auto file = test::pathOf(dir) / "pizza-info.json";
        if (c.bytes)
            test::writeBytes(file, c.bytes);

        // Filled beforehand, so a failure that forgets to set the problem shows up as "stale".
        std::string problem = "stale";
        const std::optional<json> object = readJsonObject(file, problem);
        if (!c.problem) {
            ASSERT_TRUE(object.has_value()) << problem;
            // "b" comes first in the file but would come second if the keys were sorted.
            EXPECT_EQ(object->begin().key(), "b") << "member order is kept";
            continue;
        }
        EXPECT_FALSE(object.has_value());
        EXPECT_EQ(problem, c.problem);
    }
}

// Wraps `inner` in `depth` arrays: nested(2) gives "[[1]]".
std::string nested(int depth, const std::string& inner = "1")
{
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonBounds, TextBeyondALimitIsRefusedAsMalformed)
{
    // Small enough to reach both limits with short literals.
    const JsonLimits limits{.maxDepth = 8, .maxBytes = 64};
    struct Case {
        const char* name;
        std::string text;
        const char* error; ///< nullptr: decodes
    };
    // Inside "a" to "h" the object holding "i" is the ninth level. In the backslash row the outer
    // array and eight inner ones make nine too; taking the quote after the two backslashes for an
    // escaped one would hide them in a string. The two quotes count as bytes: 62 + 2 = 64 fits, 63
    // + 2 = 65 does not. "[1," has 3 bytes, so the error lies at byte 4, just past its end.
    const Case cases[] = {
        {"nested to the limit", nested(8), nullptr},
        {"one level deeper", nested(9), "not valid JSON (nested deeper than 8 levels)"},
        {"objects count as levels", R"({"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":{"i":1}}}}}}}}})",
         "not valid JSON (nested deeper than 8 levels)"},
        {"brackets inside strings do not count", R"(["[[[[[[[[[[\"{{{{{{{{{{", "]]]]"])", nullptr},
        {"an escaped backslash ends no string early nor late", R"(["\\", [[[[[[[[1]]]]]]]], "\\\"["])",
         "not valid JSON (nested deeper than 8 levels)"},
        {"at the size limit", "\"" + std::string(62, 'x') + "\"", nullptr},
        {"one byte over", "\"" + std::string(63, 'x') + "\"", "not valid JSON (larger than 64 bytes)"},
        {"a syntax error still says where", "[1,", "not valid JSON (at byte 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonParse parsed = parseJson(c.text, limits);
        if (!c.error) {
            EXPECT_TRUE(parsed.ok()) << parsed.error;
            continue;
        }
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_TRUE(parsed.value.is_null());
    }
}

TEST(JsonBounds, AHundredThousandLevelsAreRefusedWithoutExhaustingTheStack)
{
    // Decoding this would succeed; copying or printing the value would recurse once per level.
    const JsonParse parsed = parseJson(nested(100000));
    EXPECT_FALSE(parsed.ok());
    // Sets a refusal by a limit apart from a plain syntax error, which is also reported as not
    // valid JSON.
    EXPECT_TRUE(parsed.beyondLimits);
    EXPECT_EQ(parsed.error, "not valid JSON (nested deeper than 64 levels)");
}

TEST(JsonFile, AFileBeyondALimitIsMalformedAndNamesTheBound)
{
    QTemporaryDir dir;
    const auto file = test::pathOf(dir) / "liveversion.json";
    test::writeBytes(file, R"({"version": ")" + std::string(200, '9') + R"("})");

    // Sets the size limit only; the depth keeps its default. The 200 digits alone exceed 100
    // bytes.
    const JsonReadResult read = readJsonFile(file, {.maxBytes = 100});
    EXPECT_EQ(read.status, Status::Malformed);
    EXPECT_TRUE(read.beyondLimits);
    EXPECT_EQ(read.error, file.string() + ": not valid JSON (larger than 100 bytes)");

    // Well-formed text that fails by its depth alone. No limits are passed to readJsonObject(), so
    // the default of 64 levels applies.
    test::writeBytes(file, "{\"a\": " + nested(100000) + "}");
    std::string problem;
    EXPECT_FALSE(readJsonObject(file, problem).has_value());
    EXPECT_EQ(problem, "not valid JSON (nested deeper than 64 levels)");
}

TEST(JsonFile, WritesIndentedOrCompactAndReadsBack)
{
    QTemporaryDir dir;
    const auto file = test::pathOf(dir) / "UserDefaultData.json";
    const json value = {{"DATA_VERSION", 7}, {"IS_PIZZA_DATA_SET", true}};

    // An indent of 4 puts each member on its own line; -1 writes everything on one. Neither adds a
    // newline at the end.
    ASSERT_EQ(writeJsonFile(file, value, 4), std::nullopt);
    EXPECT_EQ(test::bytesOf(file), "{\n    \"DATA_VERSION\": 7,\n    \"IS_PIZZA_DATA_SET\": true\n}");
    ASSERT_EQ(writeJsonFile(file, value, -1), std::nullopt);
    EXPECT_EQ(test::bytesOf(file), R"({"DATA_VERSION":7,"IS_PIZZA_DATA_SET":true})");
    EXPECT_EQ(readJsonFile(file).value, value);
}

TEST(JsonFile, TextThatIsNotUtf8IsReplacedOnWriteInsteadOfThrowing)
{
    QTemporaryDir dir;
    const auto file = test::pathOf(dir) / "state.json";
    // 0xff and 0xfe can never occur in UTF-8. 0xc3 opens a two-byte sequence that "(" cannot
    // complete, so just the 0xc3 is bad. The key is affected as well as the value.
    const json value = {{"ACCOUNT_ID", "acc-\xff\xfe-7"}, {"\xc3(", "key"}};

    std::optional<std::string> error;
    // nlohmann's dump() throws on invalid UTF-8 by default, so the writer has to ask for
    // replacement.
    ASSERT_NO_THROW(error = writeJsonFile(file, value, -1));
    ASSERT_EQ(error, std::nullopt);
    const JsonReadResult read = readJsonFile(file);
    ASSERT_TRUE(read.ok()) << read.error;
    // Each bad byte becomes one U+FFFD, the bytes ef bf bd: two here, and one in the key, whose
    // "(" survives.
    EXPECT_EQ(read.value.at("ACCOUNT_ID"), "acc-\xef\xbf\xbd\xef\xbf\xbd-7");
    EXPECT_TRUE(read.value.contains("\xef\xbf\xbd("));
}

TEST(JsonFile, AFailedWriteIsReportedNotThrown)
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the file cannot be created.
    const auto file = test::pathOf(dir) / "missing" / "state.json";
    const auto error = writeJsonFile(file, json::object(), 4);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
}

} // namespace
} // namespace velmora::engine::io

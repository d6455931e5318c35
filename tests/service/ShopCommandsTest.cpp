// SPDX-License-Identifier: MIT
#include "tests/service/ServiceFixture.h"

#include <fstream>

namespace velmora::test {
namespace {

using ShopCommands = ServiceFixture;

// Codes are stored in lower case, so "Roma" comes back as "roma". The list is sorted by code:
// napoli comes first although it was added second.
TEST_F(ShopCommands, AddedShopsAreListedByLowerCaseCode)
{
    addShop("Roma", "roma-42", "Pizza Roma");
    addShop("napoli", "7", "Napoli");

    const ToolRun list = service({"shop", "list"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // One line for each shop, with tabs between code, id, label and event folder.
    EXPECT_EQ(list.out, "napoli\t7\tNapoli\t7/events\n"
                        "roma\troma-42\tPizza Roma\troma-42/events\n");

    const ToolRun json = service({"shop", "list", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto shops = nlohmann::ordered_json::parse(json.out);
    // Stops the test before shops[1] is read from a shorter array. The JSON list has the same
    // order as the text, so index 1 is roma.
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_EQ(shops[1]["code"], "roma");
    EXPECT_EQ(shops[1]["description"]["home_msg"]["fr"], "Bienvenue");
}

// "ROMA" and "roma" are the same code, so the second add meets an existing shop and must fail
// without --replace. With it, the single row in the last query shows that the shop was changed and
// not added a second time.
TEST_F(ShopCommands, ExistingCodeIsReplacedOnlyWhenAsked)
{
    addShop("roma", "roma-42", "Pizza Roma");

    const ToolRun again = service({"shop", "add", "--code", "ROMA", "--id", "roma-43", "--label", "Other",
                                   "--event-folder", "roma-43"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(query("SELECT shop_id FROM shops"), std::vector<std::string>{"roma-42"});

    const ToolRun replaced = service({"shop", "add", "--code", "ROMA", "--id", "roma-43", "--label", "Other",
                                      "--event-folder", "roma-43", "--replace"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(query("SELECT shop_id FROM shops"), std::vector<std::string>{"roma-43"});
}

TEST_F(ShopCommands, DescriptionFromFileKeepsOnlyWhatADeviceReads)
{
    const auto file = tempPath("shop.json");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the tool opens the file.
    std::ofstream(file)
        << R"({"id": 42, "codes": ["fortytwo"], "label": "Forty-two", "home_msg": {"en": "Hi"},
                              "global_event_folder": "42/events", "data": "../../catalog/data",
                              "hours": "../../catalog/hour_available.json"})";
    const ToolRun add = service({"shop", "add", "--code", "fortytwo", "--from", file.string()});
    ASSERT_EQ(add.exitCode, 0) << add.err;

    const auto stored = nlohmann::ordered_json::parse(query("SELECT description FROM shops").at(0));
    // The fields codes, data and hours are dropped. The id stays the number 42 in the description,
    // while the shop_id column queried below holds it as the text "42".
    EXPECT_EQ(stored, nlohmann::ordered_json::parse(R"({"id": 42, "label": "Forty-two",
        "home_msg": {"en": "Hi"}, "global_event_folder": "42/events"})"));
    EXPECT_EQ(query("SELECT shop_id FROM shops"), std::vector<std::string>{"42"});
}

// Each case goes past a different bound: 100000 levels against 64, and a label of 1048576 bytes
// against a file limit of 262144. The expected message tells which bound stopped it, as the exit
// code is 1 for both.
TEST_F(ShopCommands, ADescriptionFileBeyondTheBoundsIsRefused)
{
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"nested a hundred thousand levels",
         R"({"id": "x", "label": "X", "global_event_folder": "x", "home_msg": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         "nested deeper than 64 levels"},
        {"a megabyte of label", R"({"id": "x", "label": ")" + std::string(1 << 20, 'x') + R"("})",
         "larger than 262144 bytes"},
    };
    addShop("roma", "roma-42");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = tempPath("shop.json");
        // Opening the stream empties the file, so both rounds can use the same name.
        std::ofstream(file) << c.text;
        const ToolRun add = service({"shop", "add", "--code", "x", "--from", file.string()});
        EXPECT_EQ(add.exitCode, 1);
        EXPECT_NE(add.err.find(c.says), std::string::npos) << add.err;
        // The shop added before the loop must be the only one left, so neither file added or
        // removed anything.
        EXPECT_EQ(query("SELECT code FROM shops"), std::vector<std::string>{"roma"});
    }
}

struct RefusedShop {
    const char* name;
    // What follows "shop add"; the test puts those two words in front, and service adds the
    // database.
    std::vector<std::string> args;
};

void PrintTo(const RefusedShop& row, std::ostream* os)
{
    *os << row.name;
}

class RefusedShops : public ServiceFixture, public ::testing::WithParamInterface<RefusedShop> {};

// Every row would leave a device with a shop it cannot use, or make a code ambiguous.
TEST_P(RefusedShops, LeaveTheDatabaseAsItWas)
{
    // The last three rows of the table clash with this shop, so its code and id must stay in step
    // with them.
    addShop("roma", "roma-42");
    std::vector<std::string> args = {"shop", "add"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun run = service(args);
    // Exit code 1 means a shop refused for its content; a command line that cannot be understood
    // ends with 2, as in WrongCommandLinesAreUsageErrors.
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(query("SELECT code || ' ' || shop_id FROM shops"), std::vector<std::string>{"roma roma-42"});
}

// A lookup takes a code or a shop id, in any case for the code, so "ROMA-42" as a code would also
// mean the shop with the id roma-42. "x/../../y" starts inside a folder but ends one level above
// its start.
INSTANTIATE_TEST_SUITE_P(
    ShopCommands, RefusedShops,
    ::testing::Values(
        RefusedShop{"NoId", {"--code", "x", "--label", "X", "--event-folder", "x"}},
        RefusedShop{"IdWithSlash", {"--code", "x", "--id", "a/b", "--label", "X", "--event-folder", "x"}},
        RefusedShop{"IdClimbingOut", {"--code", "x", "--id", "..", "--label", "X", "--event-folder", "x"}},
        RefusedShop{"NoLabel", {"--code", "x", "--id", "x", "--event-folder", "x"}},
        RefusedShop{"NoEventFolder", {"--code", "x", "--id", "x", "--label", "X"}},
        RefusedShop{"AbsoluteEventFolder",
                    {"--code", "x", "--id", "x", "--label", "X", "--event-folder", "/x"}},
        RefusedShop{"EventFolderClimbingOut",
                    {"--code", "x", "--id", "x", "--label", "X", "--event-folder", "x/../../y"}},
        RefusedShop{"EmptyCode", {"--code", "", "--id", "x", "--label", "X", "--event-folder", "x"}},
        RefusedShop{"CodeIsAnotherShopsId",
                    {"--code", "ROMA-42", "--id", "x", "--label", "X", "--event-folder", "x"}},
        RefusedShop{"IdIsAnotherShopsCode",
                    {"--code", "x", "--id", "Roma", "--label", "X", "--event-folder", "x"}},
        RefusedShop{"IdIsAnotherShopsId",
                    {"--code", "x", "--id", "roma-42", "--label", "X", "--event-folder", "x"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The second removal names the same shop in lower case and fails, because "RoMa" already removed
// it. Asking for a missing code is an error with exit code 1, not a silent success.
TEST_F(ShopCommands, RemoveTakesTheCodeInAnyCase)
{
    addShop("roma", "roma-42");
    addShop("napoli", "napoli-1");

    EXPECT_EQ(service({"shop", "remove", "--code", "RoMa"}).exitCode, 0);
    EXPECT_EQ(query("SELECT code FROM shops"), std::vector<std::string>{"napoli"});

    const ToolRun unknown = service({"shop", "remove", "--code", "roma"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("no shop"), std::string::npos);
}

TEST_F(ShopCommands, WrongCommandLinesAreUsageErrors)
{
    const std::vector<std::vector<std::string>> lines = {
        {"shop", "add", "--code"},            // option without its value
        {"shop", "add", "--id", "x"},         // required --code missing
        {"shop", "list", "--colour", "red"},  // unknown option
        {"shop", "list", "--json", "--json"}, // single option given twice
        {"shop", "list", "stray"},            // positional argument
        {"shop", "frobnicate"},               // unknown command
        {"serve", "--listen", "localhost"},   // address without a port
    };
    for (const auto& line : lines) {
        // service adds a valid --db, so a line fails for its own mistake and not for a missing
        // database.
        const ToolRun run = service(line);
        EXPECT_EQ(run.exitCode, 2) << line.back();
        EXPECT_FALSE(run.err.empty()) << line.back();
    }
    // These two go through runTool because service would add the --db whose absence is being
    // tested.
    EXPECT_EQ(runTool(builtTool("service/velmora-service"), {}).exitCode, 2);
    EXPECT_EQ(runTool(builtTool("service/velmora-service"), {"shop", "list"}).exitCode, 2)
        << "--db is required";
}

TEST_F(ShopCommands, AFileThatIsNotADatabaseIsLeftAlone)
{
    // On PostgreSQL the database is a URI, so there is no file for the test to fill.
    if (onPostgres())
        GTEST_SKIP() << "a question of SQLite files";
    const std::string text = "a note, not a database\n";
    std::ofstream(dbPath()) << text;
    const ToolRun run = service({"shop", "list"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.empty());
    std::ifstream file(dbPath());
    // This iterator reads the bytes as they are, blanks and line ends included, so even a lost
    // final newline would show.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), text);
}

} // namespace
} // namespace velmora::test

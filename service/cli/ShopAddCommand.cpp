// SPDX-License-Identifier: MIT
#include "service/cli/ShopAddCommand.h"

#include "engine/io/JsonBounds.h"
#include "service/cli/DatabaseOption.h"
#include "service/store/Database.h"
#include "service/store/ShopDirectory.h"

#include <array>
#include <fstream>
#include <ostream>

namespace velmora::service {

namespace {

// What a device reads from a description. A publisher's file holds more (its local folders, the
// codes), which is no device's business and is not stored.
constexpr std::array DeviceMembers = {"id", "label", "home_msg", "global_event_folder"};

// A description is a few lines of text: a file much larger is the wrong file.
constexpr std::size_t MaxDescriptionBytes = 256 * 1024;

} // namespace

// Builds a shop's description in layers, then stores it under its code. Members kept from the
// --from file come first, single options overwrite them, and --home-msg texts are merged in by
// language. The database is opened only after that, so an unreadable file or a malformed message
// ends the command without touching it.
std::string ShopAddCommand::summary() const
{
    return "Registers a shop: the code customers type and the description their devices receive.\n"
           "The description may come from a JSON file (--from), of which only id, label, home_msg and\n"
           "global_event_folder are kept; the other options set these members.";
}

std::vector<cli::OptionSpec> ShopAddCommand::options() const
{
    return {databaseOption(),
            {.name = "code", .help = "the shop code customers type (kept in lower case)", .required = true},
            {.name = "from", .help = "a JSON file holding the description object"},
            {.name = "id", .help = "the shop's id: letters, digits, '-' and '_'"},
            {.name = "label", .help = "the shop's name, shown on the home page"},
            {.name = "home-msg", .help = "LANG=TEXT, a welcome text in one language", .repeatable = true},
            {.name = "event-folder", .help = "the folder for order files, below the shops' folder"},
            {.name = "replace", .help = "replace the shop that has this code", .takesValue = false}};
}

int ShopAddCommand::execute(const cli::CommandOptions& options, std::ostream& out, std::ostream& err)
{
    nlohmann::ordered_json description = nlohmann::ordered_json::object();
    if (options.has("from")) {
        std::ifstream file(options.value("from"), std::ios::binary);
        if (!file) {
            err << "cannot read " << options.value("from") << "\n";
            return cli::ExitFailure;
        }
        // One byte past the bound is enough to refuse the file, however large it is.
        std::string text(MaxDescriptionBytes + 1, '\0');
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than the buffer sets the stream's fail bit, which is expected here:
        // gcount tells how much arrived, and the zero padding is cut off before parsing. A file of
        // 262144 bytes is read whole and fits the bound; a larger one yields 262145 bytes and
        // exceeds it.
        text.resize(static_cast<std::size_t>(file.gcount()));
        const engine::io::JsonParse parsed = engine::io::parseJson(text, {.maxBytes = MaxDescriptionBytes});
        // find() on an array or a bare value finds nothing, so without the is_object test such a
        // file would pass as an empty description.
        if (!parsed.ok() || !parsed.value.is_object()) {
            err << options.value("from") << " does not hold a JSON object"
                << (parsed.beyondLimits ? " (" + parsed.error + ")" : std::string()) << "\n";
            return cli::ExitFailure;
        }
        // The description keeps insertion order, so its members follow DeviceMembers and not the
        // file. A member the file lacks is skipped without a message.
        for (const char* name : DeviceMembers)
            if (const auto it = parsed.value.find(name); it != parsed.value.end())
                description[name] = *it;
    }
    if (options.has("id"))
        description["id"] = options.value("id");
    if (options.has("label"))
        description["label"] = options.value("label");
    // Written even when no text is given, so the description has this member in every case. One
    // from the file stays, and the messages below add to it.
    if (!description.contains("home_msg"))
        description["home_msg"] = nlohmann::ordered_json::object();
    for (const std::string& message : options.values("home-msg")) {
        // The first '=' splits, so "en=1+1=2" gives the language "en" and the text "1+1=2". "en="
        // sets an empty text, "=Hello" is refused for want of a language, and a language given
        // twice keeps the last text.
        const auto eq = message.find('=');
        if (eq == std::string::npos || eq == 0) {
            err << "--home-msg must be LANG=TEXT\n";
            return cli::ExitUsage;
        }
        description["home_msg"][message.substr(0, eq)] = message.substr(eq + 1);
    }
    if (options.has("event-folder"))
        description["global_event_folder"] = options.value("event-folder");

    Database db(options.value("db"));
    ShopDirectory shops(db);
    // Only a ShopError becomes a message and a failure code here; any other exception goes on to
    // the caller.
    try {
        const ShopRecord shop{options.value("code"), description};
        const bool replaced = shops.add(shop, options.has("replace"));
        out << (replaced ? "replaced" : "added") << " shop " << shop.id() << "\n";
    } catch (const ShopError& e) {
        err << "cannot add the shop: " << e.what() << "\n";
        return cli::ExitFailure;
    }
    return cli::ExitSuccess;
}

} // namespace velmora::service

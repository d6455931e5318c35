// SPDX-License-Identifier: MIT
#include "service/store/ShopDirectory.h"

#include "engine/io/JsonBounds.h"
#include "httpserver/FormData.h"
#include "service/store/Database.h"

#include <algorithm>

namespace velmora::service {

namespace {

// Validates shop records and keeps them in the shops table, one row per code with the id in a
// column of its own and the description as JSON text. On the way in, add lowers the code, runs
// problemWith and then checks for clashes and stores within one transaction. On the way out,
// findByKeyCode and list rebuild each record through readShop, which parses the text again and
// throws ShopError when that fails. Searches lower their argument first, because stored codes are
// lower case.
constexpr std::size_t MaxCodeBytes = 64;
constexpr std::size_t MaxIdBytes = 64;

bool isIdCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Devices put the id and the event folder into file paths and keys on storage, so only plain names
// are accepted: no separators in the id, no empty, "." or ".." steps in the folder.
bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(), [](char c) { return isIdCharacter(c) || c == '.'; });
}

// Takes one step off the front per round. "events/summer" checks "events", then "summer";
// "/events", "events/" and "a//b" each yield an empty step and fail.
bool isFolderBelowShops(std::string_view folder)
{
    if (folder.empty())
        return false;
    while (true) {
        const auto slash = folder.find('/');
        if (!isPlainName(folder.substr(0, slash)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        folder.remove_prefix(slash + 1);
    }
}

// Expects a statement standing on a row with the code in column 0 and the description in column 1,
// so both selects below must keep that order.
ShopRecord readShop(const Statement& statement)
{
    // The database is a file anyone with access may have edited: a record nested deeper than a device
    // could ever need would bring the service down when it is printed.
    engine::io::JsonParse description = engine::io::parseJson(statement.text(1));
    // One stored description that cannot be parsed makes list() throw as a whole instead of
    // skipping that shop.
    if (!description.ok())
        throw ShopError("the stored description of code '" + statement.text(0) + "' is " + description.error);
    return ShopRecord{statement.text(0), std::move(description.value)};
}

} // namespace

// A whole number becomes its digits, so 42 and "42" give the same id. A missing id, or one of
// another type such as 4.2, gives an empty text, which problemWith rejects.
std::string ShopRecord::id() const
{
    const auto it = description.find("id");
    if (it == description.end())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number_integer())
        return it->dump();
    return {};
}

ShopDirectory::ShopDirectory(Database& db)
    : m_db(db)
{
}

std::string ShopDirectory::problemWith(const ShopRecord& shop)
{
    if (shop.code.empty() || shop.code.size() > MaxCodeBytes)
        return "the code must hold 1 to " + std::to_string(MaxCodeBytes) + " bytes";
    // Without the cast, the bytes of non-ASCII letters would be negative where char is signed and
    // would be taken for control characters.
    if (std::any_of(shop.code.begin(), shop.code.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return "the code must not hold control characters";
    const auto& d = shop.description;
    if (!d.is_object())
        return "the description must be a JSON object";
    const std::string id = shop.id();
    if (id.empty() || id.size() > MaxIdBytes || !std::all_of(id.begin(), id.end(), isIdCharacter))
        return "the id must be a whole number or a text of 1 to " + std::to_string(MaxIdBytes) +
               " letters, digits, '-' or '_'";
    // contains() has to come before [] here: on a const JSON object, [] with a missing key is
    // undefined behaviour.
    if (!d.contains("label") || !d["label"].is_string() || d["label"].get<std::string>().empty())
        return "the label must be a non-empty text";
    if (!d.contains("home_msg") || !d["home_msg"].is_object())
        return "home_msg must be an object from language code to text";
    for (const auto& [language, text] : d["home_msg"].items()) {
        if (language.empty() || !text.is_string())
            return "home_msg must be an object from language code to text";
    }
    if (!d.contains("global_event_folder") || !d["global_event_folder"].is_string() ||
        !isFolderBelowShops(d["global_event_folder"].get<std::string>()))
        return "global_event_folder must be a relative folder of plain names separated by '/'";
    return {};
}

bool ShopDirectory::add(ShopRecord shop, bool replace)
{
    shop.code = http::asciiLower(shop.code);
    if (const std::string problem = problemWith(shop); !problem.empty())
        throw ShopError(problem);
    const std::string id = shop.id();

    // Both checks and the store belong to one transaction, so that no other process can add a
    // clashing shop between them.
    Transaction transaction(m_db);
    {
        // If "roma" is stored with id "12", a new code "12" clashes with that id, and a new id
        // "Roma" clashes with that code. The shop's own row is left out, so replacing it does not
        // clash with itself.
        Statement clash = m_db.prepare("SELECT code FROM shops WHERE code <> ?1"
                                       " AND (code IN (?1, ?2) OR lower(shop_id) IN (?1, ?2)) LIMIT 1");
        clash.bind(1, shop.code).bind(2, http::asciiLower(id));
        if (clash.step())
            throw ShopError("the code or the id is already used by the shop with code '" + clash.text(0) +
                            "'");
    }
    bool exists = false;
    {
        Statement existing = m_db.prepare("SELECT 1 FROM shops WHERE code = ?1");
        existing.bind(1, shop.code);
        exists = existing.step();
    }
    if (exists && !replace)
        throw ShopError("a shop with code '" + shop.code + "' exists already");
    // The id is stored in its own letter case, which is why the searches apply lower() to shop_id.
    // On a replace, the existing row takes the new id and description.
    Statement store = m_db.prepare("INSERT INTO shops (code, shop_id, description) VALUES (?1, ?2, ?3)"
                                   " ON CONFLICT (code) DO UPDATE SET shop_id = ?2, description = ?3");
    store.bind(1, shop.code).bind(2, id).bind(3, shop.description.dump());
    store.run();
    transaction.commit();
    return exists;
}

std::optional<ShopRecord> ShopDirectory::findByKeyCode(std::string_view keyCode)
{
    // The comparison yields 1 for a match on the code and 0 for one on the id only, so descending
    // order prefers the code.
    Statement find = m_db.prepare("SELECT code, description FROM shops WHERE code = ?1 OR lower(shop_id) = ?1"
                                  " ORDER BY code = ?1 DESC LIMIT 1");
    find.bind(1, http::asciiLower(keyCode));
    if (!find.step())
        return std::nullopt;
    return readShop(find);
}

std::vector<ShopRecord> ShopDirectory::list()
{
    Statement all = m_db.prepare("SELECT code, description FROM shops ORDER BY code");
    std::vector<ShopRecord> shops;
    while (all.step())
        shops.push_back(readShop(all));
    return shops;
}

bool ShopDirectory::remove(std::string_view code)
{
    Statement erase = m_db.prepare("DELETE FROM shops WHERE code = ?1");
    erase.bind(1, http::asciiLower(code));
    erase.run();
    // Has to be read straight after the delete, since it reports the rows of the connection's
    // latest change.
    return m_db.changes() > 0;
}

} // namespace velmora::service

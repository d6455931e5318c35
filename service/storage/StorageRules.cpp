// SPDX-License-Identifier: MIT
#include "service/storage/StorageRules.h"

#include <algorithm>
#include <cctype>

namespace velmora::service {

namespace {

// Decides whether a device's storage request may be signed, and for which key. judgeStorageAsk
// tries the shop's public content first, then requires a proven account and compares the key with
// the folders that account may use; whatever no rule grants is refused at the end. The helpers
// take a key apart: nameIn strips the folder and keeps the rest to one level, and isOwnFileName
// checks the account id and the shape of what follows. No state is kept between calls.
constexpr std::string_view ShopsPrefix = "v1.0/pizza-shops/";

bool isDigits(std::string_view text)
{
    // all_of is true for an empty range, so emptiness is refused separately.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string asciiLower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "<code>_<date>_<time>" with an optional "-<n>", then ".json".
bool isOwnNameRest(std::string_view rest)
{
    constexpr std::string_view Json = ".json";
    if (!rest.ends_with(Json))
        return false;
    rest.remove_suffix(Json.size());
    // "7_20240131_0930-2.json" passes: "2" is all digits, and "7_20240131_0930" goes on to the
    // group check. The first dash splits, so "-2-3" fails, as does a dash with nothing after it.
    if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
        if (!isDigits(rest.substr(dash + 1)))
            return false;
        rest = rest.substr(0, dash);
    }
    for (int group = 0; group < 3; ++group) {
        // The last group takes everything left, so a fourth one fails: in "7_1_2_3" it would be
        // "2_3", which is not all digits.
        const auto end = group < 2 ? rest.find('_') : rest.size();
        if (end == std::string_view::npos || !isDigits(rest.substr(0, end)))
            return false;
        rest.remove_prefix(group < 2 ? end + 1 : end);
    }
    return rest.empty();
}

// The name of a key directly inside the folder prefix, or nothing.
std::optional<std::string_view> nameIn(std::string_view key, std::string_view prefix)
{
    if (!key.starts_with(prefix))
        return std::nullopt;
    const std::string_view name = key.substr(prefix.size());
    if (!isKeySegment(name))
        return std::nullopt;
    return name;
}

bool isContentUpdate(std::string_view name)
{
    if (name == "content-version.json")
        return true;
    for (const std::string_view stem : {std::string_view("data-v"), std::string_view("images-v")}) {
        if (name.starts_with(stem) && name.ends_with(".zip")) {
            // The 4 is the length of ".zip": "data-v0012.zip" has 14 characters, less 6 and 4
            // leaves "0012". Stem and suffix cannot overlap, so the subtraction never wraps.
            // "data-v12.zip" has too few digits.
            const std::string_view number = name.substr(stem.size(), name.size() - stem.size() - 4);
            return number.size() >= 4 && isDigits(number);
        }
    }
    return false;
}

StorageVerdict granted(std::string key)
{
    return {std::move(key), {}};
}

StorageVerdict refused(std::string why)
{
    return {std::nullopt, std::move(why)};
}

} // namespace

bool isKeySegment(std::string_view text)
{
    return !text.empty() && text.find('/') == std::string_view::npos &&
           text.find("..") == std::string_view::npos && std::none_of(text.begin(), text.end(), [](char c) {
               // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as
               // control characters without this cast.
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7f;
           });
}

bool isKeyPath(std::string_view text)
{
    for (;;) {
        const auto slash = text.find('/');
        // Empty segments fail, so "/a", "a//b" and "a/" are all refused.
        if (!isKeySegment(text.substr(0, slash)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        text.remove_prefix(slash + 1);
    }
}

bool isOwnFileName(std::string_view name, std::string_view accountId)
{
    // An empty id would otherwise match names such as "_1_2_3.json".
    if (accountId.empty())
        return false;
    for (const std::string& id : {std::string(accountId), asciiLower(accountId)}) {
        // The size test comes first because it keeps name[id.size()] in range.
        if (name.size() > id.size() && name.starts_with(id) && name[id.size()] == '_' &&
            isOwnNameRest(name.substr(id.size() + 1)))
            return true;
    }
    return false;
}

std::string answerPrefixOf(std::string_view shopId)
{
    return std::string(ShopsPrefix) + std::string(shopId) + "/EVENT_CONSUMERS/";
}

std::string messagePrefixOf(std::string_view eventFolder)
{
    return std::string(ShopsPrefix) + std::string(eventFolder) + "/";
}

std::string historyKeyOf(std::string_view shopId, std::string_view accountId)
{
    return std::string(ShopsPrefix) + std::string(shopId) + "/order/" + std::string(accountId) +
           "/history-basket.json";
}

StorageVerdict judgeStorageAsk(const StorageScope& scope, const StorageAsk& ask)
{
    // The shop id becomes part of the folder prefixes below, where a "/" or ".." would point them
    // elsewhere.
    if (!isKeySegment(scope.shopId))
        return refused("the shop id cannot name a folder");
    const std::string shopFolder = std::string(ShopsPrefix) + scope.shopId + "/";
    const std::string& key = ask.key;

    if (ask.method == "GET") {
        if (key == std::string(ShopsPrefix) + "credits.html" || key == shopFolder + "hour_available.json")
            return granted(key);
        if (const auto name = nameIn(key, shopFolder + "content-updates/"); name && isContentUpdate(*name))
            return granted(key);
    }
    // The rules below dereference accountId, so they must stay after this check.
    if (!scope.accountId)
        return refused("this request needs the account's secret");
    const std::string& account = *scope.accountId;
    // An empty or malformed event folder switches off the message rule only; answers and the
    // history copy still work.
    const bool eventFolderUsable = isKeyPath(scope.eventFolder);

    // An MD5 digest has 16 bytes, which Base64 writes as 24 characters; only that length is
    // checked here.
    if (ask.method == "PUT" && (ask.contentMd5.size() != 24 || ask.contentType.empty()))
        return refused("a PUT must name its Content-MD5 and Content-Type");
    if (ask.method == "PUT" || ask.method == "GET") {
        if (const auto name = nameIn(key, messagePrefixOf(scope.eventFolder));
            eventFolderUsable && name && isOwnFileName(*name, account))
            return granted(key);
    }
    if (ask.method == "GET" || ask.method == "DELETE") {
        if (const auto name = nameIn(key, answerPrefixOf(scope.shopId));
            name && isOwnFileName(*name, account))
            return granted(key);
    }
    // The key granted differs from the one asked for: with shop "12" and account "a0",
    // ".../12/order/history-basket.json" becomes ".../12/order/a0/history-basket.json". The caller
    // must therefore sign the verdict's key.
    if (ask.method == "PUT" && key == shopFolder + "order/history-basket.json")
        return granted(historyKeyOf(scope.shopId, account));
    return refused(ask.method + " " + key + " is not this account's to ask for");
}

} // namespace velmora::service

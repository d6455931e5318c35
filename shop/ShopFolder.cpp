// SPDX-License-Identifier: MIT
#include "shop/ShopFolder.h"

#include "engine/io/JsonFile.h"

#include <algorithm>
#include <cctype>

namespace velmora::shop {

// Turns the shop.json of a folder into a ShopFolder with complete paths, or into an error text.
// isSafeSegment refuses an empty text, "." and ".." and every character besides letters, digits,
// '.', '-' and '_', so a value with a slash cannot pass as one segment. loadShopFolder applies it
// to the shop id and the event folder. The path members are joined to the root, and whether their
// targets exist is not tested here.
bool isSafeSegment(const std::string& text)
{
    if (text.empty() || text == "." || text == "..")
        return false;
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
}

ShopFolderResult loadShopFolder(const std::filesystem::path& root)
{
    const std::filesystem::path descriptionPath = root / "shop.json";
    const engine::io::JsonReadResult read = engine::io::readJsonFile(descriptionPath);
    if (!read.ok())
        return {std::nullopt, read.error};
    const nlohmann::ordered_json& description = read.value;
    if (!description.is_object())
        return {std::nullopt, descriptionPath.string() + ": not a JSON object"};

    ShopFolder folder;
    folder.root = root;
    // The number 7 and the text "7" give the same id. An absent id or one of another type leaves
    // the field empty, which isSafeSegment then refuses.
    const auto id = description.find("id");
    if (id != description.end() && id->is_number_integer())
        folder.id = std::to_string(id->get<long long>());
    else if (id != description.end() && id->is_string())
        folder.id = id->get<std::string>();
    if (!isSafeSegment(folder.id))
        return {std::nullopt, descriptionPath.string() +
                                  ": \"id\" must be a number or a text of letters, digits, '.', '-' and '_'"};

    // An absent member takes the fallback; one that is present but empty or not a text is an error
    // and does not fall back silently.
    const auto pathOf = [&](const char* member, const char* fallback, std::filesystem::path& into) -> bool {
        const auto value = description.find(member);
        if (value == description.end()) {
            into = root / fallback;
            return true;
        }
        if (!value->is_string() || value->get<std::string>().empty())
            return false;
        into = root / value->get<std::string>();
        return true;
    };
    // Each row ties a member and its default to the field it fills, so the pointers write straight
    // into folder.
    for (const auto& [member, fallback, into] :
         {std::tuple{"data", "data", &folder.dataDir}, std::tuple{"images", "images", &folder.imagesDir},
          std::tuple{"hours", "hour_available.json", &folder.hourFile},
          std::tuple{"payment", "pizzeria_stripe.json", &folder.paymentFile},
          std::tuple{"credits", "pages/credits.html", &folder.creditsPage},
          std::tuple{"personalData", "pages/ppdp.html", &folder.personalDataPage}}) {
        if (!pathOf(member, fallback, *into))
            return {std::nullopt, descriptionPath.string() + ": \"" + member + "\" must be a non-empty path"};
    }
    if (const auto events = description.find("global_event_folder"); events != description.end()) {
        if (!events->is_string() || !isSafeSegment(events->get<std::string>()))
            return {std::nullopt,
                    descriptionPath.string() +
                        ": \"global_event_folder\" must be a text of letters, digits, '.', '-' and '_'"};
        folder.eventFolder = events->get<std::string>();
    }
    return {std::move(folder), {}};
}

} // namespace velmora::shop

// SPDX-License-Identifier: MIT
#include "shop/ShopDataCheck.h"

#include "engine/io/JsonFile.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace velmora::shop {

using json = nlohmann::ordered_json;

namespace fs = std::filesystem;

namespace {

// Examines a shop folder's files and gathers problem texts instead of stopping at the first one. A
// Checker first tests that the JSON files under the data folder parse, then checks catalog, hours,
// payment, delivery area and the two pages. The catalog check goes from the category list to each
// category's file and only then to the menu group files, because groups refer to products that the
// category pass has to collect first. A file that fails to load ends just the check that needed
// it.
const std::array<std::string, 5> VariantTypes{"list", "single-price", "detail-list", "list_with_default_item",
                                              "list_with_group_item"};
const std::array<std::string, 7> WeekDays{"sunday",   "monday", "tuesday", "wednesday",
                                          "thursday", "friday", "saturday"};

/// A product or category id as text, whether the file writes it as a number or a text.
std::string idText(const json& id)
{
    if (id.is_string())
        return id.get<std::string>();
    // The number 7 and the text "7" both become "7", so a reference matches its target whichever
    // way each file writes the id.
    if (id.is_number_integer())
        return std::to_string(id.get<long long>());
    // Other values, such as a fraction, null or an object, give an empty text, which the category
    // and product checks report as an id that is absent or unusable.
    return {};
}

bool isMultilingual(const json& value)
{
    // Only the shape counts: {"en": "Pizza"} passes, while a plain text or {} fails. The values
    // inside are not looked at.
    return value.is_object() && !value.empty();
}

// Serves for a single run: it keeps a reference to the ShopFolder, which must outlive it, and
// run() moves the collected problems out.
class Checker {
public:
    explicit Checker(const ShopFolder& shop)
        : m_shop(shop)
    {
    }

    std::vector<std::string> run()
    {
        checkEveryJsonFileDecodes();
        checkCatalog();
        checkHourFile();
        checkPaymentFile();
        checkDeliveryArea();
        for (const fs::path& page : {m_shop.creditsPage, m_shop.personalDataPage}) {
            if (!fs::is_regular_file(page))
                problem(page, "missing");
        }
        // A member is not moved implicitly on return, so without std::move the whole list would be
        // copied.
        return std::move(m_problems);
    }

private:
    const ShopFolder& m_shop;
    std::vector<std::string> m_problems;
    // Category id to the product ids in its file. A category gets its entry only after its
    // "products" array was found, so a group that refers to a category without one is told that
    // the category is unknown.
    std::map<std::string, std::set<std::string>> m_productsByCategory;
    // Dough names in the order of dough-info.json, read when the first product with doughs asks
    // for them and then reused. If the file cannot be read the list stays empty, and no dough is
    // compared.
    std::optional<std::vector<std::string>> m_doughNames;

    void problem(const fs::path& file, const std::string& what)
    {
        // The path is shown relative to the shop's root with forward slashes, for example
        // "data/7.json: missing".
        m_problems.push_back(fs::relative(file, m_shop.root).generic_string() + ": " + what);
    }

    std::optional<json> load(const fs::path& file)
    {
        // The problem is recorded here, so callers that get no object simply return without
        // reporting anything themselves.
        if (!fs::is_regular_file(file)) {
            problem(file, "missing");
            return std::nullopt;
        }
        std::string why;
        std::optional<json> object = engine::io::readJsonObject(file, why);
        if (!object)
            problem(file, why);
        return object;
    }

    void checkEveryJsonFileDecodes()
    {
        // With the error_code overloads, a data folder that cannot be opened ends the loop instead
        // of throwing; checkCatalog then reports the categories.json it does not find.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(m_shop.dataDir, ec), end; !ec && it != end;
             it.increment(ec)) {
            // Any valid JSON value passes here, not just an object, and files that no later check
            // opens are covered too.
            if (it->is_regular_file() && it->path().extension() == ".json" &&
                !engine::io::readJsonFile(it->path()).ok())
                problem(it->path(), "not valid JSON");
        }
    }

    /// The dough dialog pairs a pizza's n-th dough with the n-th description, so both lists must agree.
    void checkDoughOrder(const fs::path& file, const std::string& productId, const json& doughs)
    {
        if (!m_doughNames) {
            m_doughNames.emplace();
            std::string unused;
            if (const auto info = engine::io::readJsonObject(m_shop.dataDir / "dough-info.json", unused)) {
                // ordered_json keeps the members in the order of the file, and the comparison by
                // position depends on that. A JSON type that sorts its keys would break it.
                for (const auto& [name, labels] : info->items())
                    m_doughNames->push_back(name);
            }
        }
        // Stops at the shorter list: with three doughs and two descriptions, only the first two
        // are compared. The message counts places from 1, hence i + 1.
        for (std::size_t i = 0; i < doughs.size() && i < m_doughNames->size(); ++i) {
            if (doughs[i].is_object() && idText(doughs[i].value("id", json())) != (*m_doughNames)[i])
                problem(file, "product " + productId + ": dough " + std::to_string(i + 1) +
                                  " is not the one dough-info.json describes in that place (" +
                                  (*m_doughNames)[i] + ")");
        }
    }

    void checkCatalog()
    {
        const fs::path categoriesFile = m_shop.dataDir / "categories.json";
        const auto categories = load(categoriesFile);
        if (!categories)
            return;
        const auto list = categories->find("list");
        if (list == categories->end() || !list->is_array()) {
            problem(categoriesFile, "no \"list\" array");
            return;
        }
        // Collected during the loop and checked after it, since a group may refer to a category
        // that comes later in the list.
        std::vector<std::string> groupFiles;
        for (const json& entry : *list) {
            // operator[] on a const json requires the key to exist, so contains() has to be asked
            // first; the other lookups here follow the same pattern.
            const std::string id = entry.is_object() && entry.contains("id") ? idText(entry["id"]) : "";
            // The id becomes a file name below the data folder, so a value such as "../x" must be
            // refused before a path is built from it.
            if (!isSafeSegment(id)) {
                problem(categoriesFile, "a category without a usable \"id\" (it names the category's file)");
                continue;
            }
            if (!entry.contains("title") || !isMultilingual(entry["title"]))
                problem(categoriesFile, "category " + id + " has no multilingual \"title\"");
            checkCategory(id, groupFiles);
        }
        for (const std::string& name : groupFiles)
            checkMenuGroup(m_shop.dataDir / name);
    }

    void checkCategory(const std::string& id, std::vector<std::string>& groupFiles)
    {
        // Besides checking the file, this method fills m_productsByCategory and appends the group
        // files its products need; checkMenuGroup relies on both.
        const fs::path file = m_shop.dataDir / (id + ".json");
        const auto category = load(file);
        if (!category)
            return;
        const std::string variantType = category->value("variant_type", "");
        // A category without "variant_type" yields an empty text, which is not in the list and is
        // therefore reported as well.
        if (std::find(VariantTypes.begin(), VariantTypes.end(), variantType) == VariantTypes.end())
            problem(file, "unknown \"variant_type\" \"" + variantType + "\"");
        if (category->contains("variant_list_display")) {
            const std::string display = category->value("variant_list_display", "");
            if (display != "1-column" && display != "2-column")
                problem(file, "\"variant_list_display\" must be \"1-column\" or \"2-column\"");
        }
        const auto products = category->find("products");
        if (products == category->end() || !products->is_array()) {
            problem(file, "no \"products\" array");
            return;
        }
        // operator[] creates the entry even if the array turns out to be empty, so a category
        // without products still counts as known to checkMenuGroup.
        std::set<std::string>& known = m_productsByCategory[id];
        for (const json& product : *products) {
            const std::string productId =
                product.is_object() && product.contains("id") ? idText(product["id"]) : "";
            if (productId.empty()) {
                problem(file, "a product without an \"id\"");
                continue;
            }
            known.insert(productId);
            if (!product.contains("title") || !isMultilingual(product["title"]))
                problem(file, "product " + productId + " has no multilingual \"title\"");
            // Both lists are optional; when present, each must be an array whose entries are
            // objects with an "id".
            for (const char* list : {"variants", "dough_variant"}) {
                if (!product.contains(list))
                    continue;
                if (!product[list].is_array()) {
                    problem(file, "product " + productId + ": \"" + list + "\" is not an array");
                    continue;
                }
                for (const json& variant : product[list]) {
                    if (!variant.is_object() || !variant.contains("id"))
                        problem(file,
                                "product " + productId + ": an entry of \"" + list + "\" has no \"id\"");
                }
            }
            if (product.contains("dough_variant") && product["dough_variant"].is_array())
                checkDoughOrder(file, productId, product["dough_variant"]);
            if (variantType == "list_with_group_item" && product.contains("group-items")) {
                for (const json& group : product["group-items"]) {
                    // Product 12 with the group item 3 leads to the file "12.3.json" in the data
                    // folder.
                    const std::string name = productId + "." + idText(group) + ".json";
                    if (!isSafeSegment(productId) || !isSafeSegment(name))
                        problem(file, "product " + productId + ": unusable group item id");
                    else
                        groupFiles.push_back(name);
                }
            }
        }
    }

    void checkMenuGroup(const fs::path& file)
    {
        const auto group = load(file);
        if (!group)
            return;
        if (!group->contains("id") || !group->contains("title") || !isMultilingual((*group)["title"]))
            problem(file, "a menu slot needs an \"id\" and a multilingual \"title\"");
        const auto refs = group->find("categories");
        if (refs == group->end() || !refs->is_array() || refs->empty()) {
            problem(file, "no \"categories\" to fill the slot from");
            return;
        }
        for (const json& ref : *refs) {
            const std::string category = ref.is_object() && ref.contains("id") ? idText(ref["id"]) : "";
            // This lookup needs every category file to have been visited already, which
            // checkCatalog ensures by its order.
            const auto known = m_productsByCategory.find(category);
            if (known == m_productsByCategory.end()) {
                problem(file, "refers to unknown category \"" + category + "\"");
                continue;
            }
            // A reference may name just the category; without a "products" array there is nothing
            // more to compare.
            if (!ref.contains("products") || !ref["products"].is_array())
                continue;
            for (const json& product : ref["products"]) {
                const std::string productId =
                    product.is_object() && product.contains("id") ? idText(product["id"]) : "";
                // A product entry without an id gives an empty text. checkCategory inserts only
                // non-empty ids, so such an entry is reported too.
                if (!known->second.count(productId))
                    problem(file,
                            "refers to product \"" + productId + "\" missing from category " + category);
            }
        }
    }

    void checkDayRecord(const json& day, const std::string& name)
    {
        // Only the presence of "day_state" is required, not a certain value. The two service lists
        // may be absent, but must be arrays if they are there.
        if (!day.is_object() || !day.contains("day_state")) {
            problem(m_shop.hourFile, name + " has no \"day_state\"");
            return;
        }
        for (const char* service : {"morning_service", "evening_service"}) {
            if (day.contains(service) && !day[service].is_array())
                problem(m_shop.hourFile, name + ": \"" + service + "\" is not a list of slots");
        }
    }

    void checkHourFile()
    {
        const auto hours = load(m_shop.hourFile);
        if (!hours)
            return;
        // The file has two possible layouts: a "day_state" at the top makes it a single day
        // record, otherwise one record for each weekday is expected.
        if (hours->contains("day_state")) {
            checkDayRecord(*hours, "the day record");
            return;
        }
        for (const std::string& day : WeekDays) {
            if (!hours->contains(day))
                problem(m_shop.hourFile, "no record for " + day);
            else
                checkDayRecord((*hours)[day], day);
        }
    }

    void checkPaymentFile()
    {
        const auto payment = load(m_shop.paymentFile);
        // If load() returned nothing, its problem is already recorded and no second one is added
        // here.
        if (payment && (!payment->contains("subscription") || !(*payment)["subscription"].is_string()))
            problem(m_shop.paymentFile, "no \"subscription\" text");
    }

    void checkDeliveryArea()
    {
        const fs::path file = m_shop.dataDir / "delivery-area.json";
        // This file is optional, so its existence is tested before load(), which would report it
        // as missing.
        if (!fs::exists(file))
            return;
        const auto area = load(file);
        if (area && (!area->contains("list") || !(*area)["list"].is_array() ||
                     !area->contains("minimumOrderPrice") || !(*area)["minimumOrderPrice"].is_number()))
            problem(file, "needs a \"list\" of areas and a number \"minimumOrderPrice\"");
    }
};

} // namespace

std::vector<std::string> ShopDataCheck::problems(const ShopFolder& shop)
{
    return Checker(shop).run();
}

} // namespace velmora::shop

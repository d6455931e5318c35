// SPDX-License-Identifier: MIT
#include "app/content/catalog/Catalog.h"

#include "app/content/catalog/PriceText.h"
#include "app/content/catalog/ShopText.h"
#include "engine/io/JsonFile.h"
#include "engine/io/WholeFile.h"

#include <algorithm>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace velmora::app {

namespace {

constexpr const char* CategoriesFile = "categories.json";
constexpr const char* GroupItemVariant = "list_with_group_item";

// The decoded files are the load's own and are dropped once read: their texts are moved into the
// records instead of copied, which saves an allocation and a copy for nearly every text of the shop.

Json* member(Json& object, const char* name)
{
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

/// The text in the language (as localText() gives it), moved out of the decoded file.
std::optional<std::string> takeLocal(Json& multilingual, const std::string& language)
{
    if (!multilingual.is_object())
        return std::nullopt;
    const auto local = multilingual.find(language);
    if (local == multilingual.end() || !local->is_string())
        return std::nullopt;
    return std::move(local->get_ref<std::string&>());
}

std::optional<std::string> text(Json& object, const char* name, const std::string& language)
{
    Json* value = member(object, name);
    return value ? takeLocal(*value, language) : std::nullopt;
}

std::string plainText(Json& object, const char* name)
{
    Json* value = member(object, name);
    return value && value->is_string() ? std::move(value->get_ref<std::string&>()) : std::string();
}

std::optional<double> number(Json& object, const char* name)
{
    const Json* value = member(object, name);
    return value && value->is_number() ? std::optional<double>(value->get<double>()) : std::nullopt;
}

std::optional<std::string> id(Json& object)
{
    Json* value = member(object, "id");
    if (value && value->is_string())
        return std::move(value->get_ref<std::string&>());
    return value ? idText(*value) : std::nullopt;
}

/// The array member, or nullptr when the member is absent or not an array.
Json* array(Json& object, const char* name)
{
    Json* value = member(object, name);
    return value && value->is_array() ? value : nullptr;
}

/// Reads one data file of the shop as a JSON object; anything else goes into the report.
class DataFiles {
public:
    /// `bytes`, when given, reads a file's bytes undecoded (files of a folder), so that a menu slot
    /// file repeating one read before is known as a repeat without being decoded again.
    DataFiles(const Catalog::DataFileReader& read, const Catalog::DataFileBytes* bytes,
              const engine::io::JsonLimits& limits, CatalogLoadReport& report)
        : m_read(read)
        , m_bytes(bytes)
        , m_limits(limits)
        , m_report(report)
    {
    }

    std::optional<Json> readObject(const std::string& name)
    {
        std::string reason;
        std::optional<Json> decoded = m_read(name, reason);
        if (!decoded)
            m_report.add(name, reason + "; left out");
        return decoded;
    }

    /// The file as a shared record: a file equal to one read before in this load gets that record.
    std::shared_ptr<const Json> readShared(const std::string& name)
    {
        if (!m_bytes)
            return shared(readObject(name));
        std::string reason;
        std::optional<std::string> bytes = (*m_bytes)(name, reason);
        if (!bytes) {
            m_report.add(name, reason + "; left out");
            return nullptr;
        }
        if (const auto repeat = m_byBytes.find(*bytes); repeat != m_byBytes.end())
            return repeat->second;
        std::optional<Json> decoded = engine::io::parseJsonObject(*bytes, reason, m_limits);
        if (!decoded) {
            m_report.add(name, reason + "; left out");
            return nullptr;
        }
        std::shared_ptr<const Json> record = shared(std::move(decoded));
        m_byBytes.emplace(std::move(*bytes), record);
        return record;
    }

    void problem(const std::string& file, std::string message) { m_report.add(file, std::move(message)); }

private:
    /// The record of a decoded file: one equal to a record of this load (written differently, say)
    /// is that record.
    std::shared_ptr<const Json> shared(std::optional<Json> decoded)
    {
        if (!decoded)
            return nullptr;
        std::vector<std::shared_ptr<const Json>>& equalHash = m_shared[std::hash<Json>{}(*decoded)];
        for (const std::shared_ptr<const Json>& known : equalHash) {
            if (*known == *decoded)
                return known;
        }
        equalHash.push_back(std::make_shared<const Json>(std::move(*decoded)));
        return equalHash.back();
    }

    const Catalog::DataFileReader& m_read;
    const Catalog::DataFileBytes* m_bytes;
    const engine::io::JsonLimits& m_limits;
    CatalogLoadReport& m_report;
    std::unordered_map<std::size_t, std::vector<std::shared_ptr<const Json>>> m_shared;
    std::unordered_map<std::string, std::shared_ptr<const Json>> m_byBytes;
};

/// Builds the records of one category file, in the app's language.
class CategoryBuilder {
public:
    CategoryBuilder(DataFiles& files, const std::string& language, std::string fileName, bool withGroupData)
        : m_files(files)
        , m_language(language)
        , m_fileName(std::move(fileName))
        , m_withGroupData(withGroupData)
    {
    }

    std::shared_ptr<Product> product(Json& entry)
    {
        std::optional<std::string> productId = entry.is_object() ? id(entry) : std::nullopt;
        if (!productId) {
            m_files.problem(m_fileName, "a product without an id; left out");
            return nullptr;
        }
        auto p = std::make_shared<Product>();
        p->id = std::move(*productId);
        p->title = text(entry, "title", m_language).value_or(std::string());
        p->detail_title = text(entry, "detail_title", m_language);
        p->subtitle = text(entry, "subtitle", m_language);
        p->unit = text(entry, "unit", m_language);
        p->price = number(entry, "price");
        if (Json* unitId = member(entry, "default_unit_list"))
            p->default_unit_list =
                unitId->is_string() ? std::move(unitId->get_ref<std::string&>()) : idText(*unitId);
        addVariants(*p, entry);
        addDoughs(*p, entry);
        addGroupItems(*p, entry);
        addIngredients(*p, entry);
        return p;
    }

private:
    void addVariants(Product& p, Json& entry)
    {
        appendObjects(array(entry, "variants"), p.variants, [&](Json& v) {
            return Variant{id(v), member(v, "unit") ? text(v, "unit", m_language) : p.unit,
                           member(v, "price") ? number(v, "price") : p.price, text(v, "title", m_language)};
        });
    }

    void addDoughs(Product& p, Json& entry)
    {
        appendObjects(array(entry, "dough_variant"), p.dough_variant, [&](Json& d) {
            return DoughVariant{id(d), text(d, "label", m_language), number(d, "add_price").value_or(0)};
        });
    }

    /// Appends a record per object of the list, in order.
    template <typename Record, typename Make>
    static void appendObjects(Json* list, std::vector<Record>& records, const Make& make)
    {
        if (!list)
            return;
        records.reserve(list->size());
        for (Json& entry : *list) {
            if (entry.is_object())
                records.push_back(make(entry));
        }
        records.shrink_to_fit();
    }

    void addGroupItems(Product& p, Json& entry)
    {
        const Json* list = array(entry, "group-items");
        if (!list)
            return;
        p.group_item.reserve(list->size());
        for (const Json& groupId : *list) {
            std::optional<std::string> itemId = idText(groupId);
            if (!itemId) {
                m_files.problem(m_fileName, "product " + p.id + ": a group item without an id; left out");
                continue;
            }
            GroupItem item{std::move(*itemId), nullptr};
            if (m_withGroupData) {
                item.data = m_files.readShared(p.id + "." + item.id + ".json");
                if (!item.data)
                    continue;
            }
            p.group_item.push_back(std::move(item));
        }
        p.group_item.shrink_to_fit();
    }

    void addIngredients(Product& p, Json& entry)
    {
        if (Json* list = array(entry, "ingredients")) {
            p.ingredients.reserve(list->size());
            for (Json& name : *list) {
                if (std::optional<std::string> local = takeLocal(name, m_language))
                    p.ingredients.push_back(std::move(*local));
            }
        }
        if (Json* list = array(entry, "ingredients_addables")) {
            p.ingredients_addables.reserve(list->size());
            for (Json& addable : *list) {
                if (addable.is_object())
                    p.ingredients_addables.push_back(
                        {supplementPrice(p, addable), text(addable, "name", m_language)});
            }
        }
        p.ingredients.shrink_to_fit();
        p.ingredients_addables.shrink_to_fit();
    }

    /// A supplement's price may be written as a number or as a text holding one; any other text
    /// costs nothing and is reported, so a typo in the shop's file never gives free toppings silently.
    double supplementPrice(const Product& p, Json& addable)
    {
        const Json* price = member(addable, "price");
        if (!price)
            return 0;
        if (price->is_number())
            return price->get<double>();
        if (price->is_string()) {
            if (const std::optional<double> parsed = priceFromText(price->get_ref<const std::string&>()))
                return *parsed;
        }
        m_files.problem(m_fileName, "product " + p.id + ": a supplement price that is not a number (" +
                                        price->dump() + "); it costs 0");
        return 0;
    }

    DataFiles& m_files;
    const std::string& m_language;
    std::string m_fileName;
    bool m_withGroupData;
};

} // namespace

CatalogLoadReport Catalog::CategoriesLoad(const ShopPaths& shop, const std::string& language)
{
    const fs::path folder = shop.dataFolder();
    const DataFileBytes bytesOf = [&folder, this](const std::string& name, std::string& problem) {
        if (folder.empty() || !isSafeFileName(name)) {
            problem = "not a file name of the data folder";
            return std::optional<std::string>();
        }
        engine::io::WholeFileRead read = engine::io::readWholeFileWithin(folder / name, m_limits.maxBytes);
        if (!read.bytes)
            problem = read.tooLarge ? engine::io::tooLarge(m_limits.maxBytes) : "missing or unreadable";
        return std::move(read.bytes);
    };
    const DataFileReader fromFolder = [&bytesOf, this](const std::string& name, std::string& problem) {
        const std::optional<std::string> bytes = bytesOf(name, problem);
        return bytes ? engine::io::parseJsonObject(*bytes, problem, m_limits) : std::nullopt;
    };
    return load(shop.shopId(), shop.isValid(), language, fromFolder, &bytesOf);
}

CatalogLoadReport Catalog::CategoriesLoad(const std::string& shopId, const std::string& language,
                                          const DataFileReader& read)
{
    return load(shopId, true, language, read, nullptr);
}

CatalogLoadReport Catalog::load(const std::string& shopId, bool validShop, const std::string& language,
                                const DataFileReader& read, const DataFileBytes* bytes)
{
    CatalogLoadReport report;
    ++m_loadCount;
    if (shopId != m_shopId) {
        m_categories.clear();
        m_products.clear();
        m_shopId = shopId;
    }
    std::vector<CategoryPtr> list;
    if (!validShop) {
        report.add(CategoriesFile, "no usable shop id (\"" + shopId + "\"); the catalog is empty");
        m_categoriesList.clear();
        return report;
    }
    try {
        DataFiles files(read, bytes, m_limits, report);
        std::optional<Json> categories = files.readObject(CategoriesFile);
        Json noEntries = Json::array();
        Json* entries = categories ? array(*categories, "list") : &noEntries;
        if (!entries) {
            report.add(CategoriesFile, "no \"list\" of categories; the catalog is empty");
            entries = &noEntries;
        }
        list.reserve(entries->size());
        for (Json& entry : *entries) {
            std::optional<std::string> categoryId = entry.is_object() ? id(entry) : std::nullopt;
            if (!categoryId) {
                report.add(CategoriesFile, "a category without an id; left out");
                continue;
            }
            const std::string fileName = *categoryId + ".json";
            std::optional<Json> file = files.readObject(fileName);
            if (!file)
                continue;
            auto category = std::make_shared<Category>();
            category->id = std::move(*categoryId);
            category->title = text(entry, "title", language).value_or(std::string());
            category->profile = plainText(*file, "profile");
            category->variant = plainText(*file, "variant_type");
            category->variant_list_display = plainText(*file, "variant_list_display");

            CategoryBuilder builder(files, language, fileName, category->variant == GroupItemVariant);
            if (Json* products = array(*file, "products")) {
                category->products.reserve(products->size());
                for (Json& productEntry : *products) {
                    if (std::shared_ptr<Product> p = builder.product(productEntry))
                        category->products.push_back(std::move(p));
                }
            }
            list.push_back(std::move(category));
        }
    } catch (const std::exception& error) {
        report.add(CategoriesFile, std::string("the load stopped early: ") + error.what());
    }
    index(list);
    m_categoriesList = std::move(list);
    return report;
}

void Catalog::index(const std::vector<CategoryPtr>& list)
{
    // Once the whole list is known the dictionaries take room for all of it at once: grown record by
    // record they would rehash every entry a dozen times over for a large shop. Records are entered
    // in the list's order, so a later record with the same id replaces an earlier one.
    std::size_t productCount = 0;
    for (const CategoryPtr& category : list)
        productCount += category->products.size();
    // A reload of the same shop mostly replaces records: the larger of the two counts is the room.
    m_categories.reserve(std::max(m_categories.size(), list.size()));
    m_products.reserve(std::max(m_products.size(), productCount));
    for (const CategoryPtr& category : list) {
        m_categories.insert_or_assign(category->id, category);
        for (const ProductPtr& p : category->products)
            m_products.insert_or_assign(p->id, p);
    }
}

CategoryPtr Catalog::category(const std::string& categoryId) const
{
    const auto it = m_categories.find(categoryId);
    return it == m_categories.end() ? nullptr : it->second;
}

ProductPtr Catalog::product(const std::string& productId) const
{
    const auto it = m_products.find(productId);
    return it == m_products.end() ? nullptr : it->second;
}

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#include "app/content/catalog/Catalog.h"

#include "app/content/catalog/PriceText.h"
#include "app/content/catalog/ShopText.h"
#include "engine/io/JsonFile.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace velmora::app {

namespace {

constexpr const char* CategoriesFile = "categories.json";
constexpr const char* GroupItemVariant = "list_with_group_item";

const Json* member(const Json& object, const char* name)
{
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> text(const Json& object, const char* name, const std::string& language)
{
    const Json* value = member(object, name);
    return value ? localText(*value, language) : std::nullopt;
}

std::string plainText(const Json& object, const char* name)
{
    const Json* value = member(object, name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::optional<double> number(const Json& object, const char* name)
{
    const Json* value = member(object, name);
    return value && value->is_number() ? std::optional<double>(value->get<double>()) : std::nullopt;
}

std::optional<std::string> id(const Json& object)
{
    const Json* value = member(object, "id");
    return value ? idText(*value) : std::nullopt;
}

/// The array member, or nullptr when the member is absent or not an array.
const Json* array(const Json& object, const char* name)
{
    const Json* value = member(object, name);
    return value && value->is_array() ? value : nullptr;
}

/// Reads one data file of the shop as a JSON object; anything else goes into the report.
class DataFiles {
public:
    DataFiles(const Catalog::DataFileReader& read, CatalogLoadReport& report)
        : m_read(read)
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
        std::optional<Json> decoded = readObject(name);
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

    void problem(const std::string& file, std::string message) { m_report.add(file, std::move(message)); }

private:
    const Catalog::DataFileReader& m_read;
    CatalogLoadReport& m_report;
    std::unordered_map<std::size_t, std::vector<std::shared_ptr<const Json>>> m_shared;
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

    std::shared_ptr<Product> product(const Json& entry)
    {
        const std::optional<std::string> productId = entry.is_object() ? id(entry) : std::nullopt;
        if (!productId) {
            m_files.problem(m_fileName, "a product without an id; left out");
            return nullptr;
        }
        auto p = std::make_shared<Product>();
        p->id = *productId;
        p->title = text(entry, "title", m_language).value_or(std::string());
        p->detail_title = text(entry, "detail_title", m_language);
        p->subtitle = text(entry, "subtitle", m_language);
        p->unit = text(entry, "unit", m_language);
        p->price = number(entry, "price");
        if (const Json* unitId = member(entry, "default_unit_list"))
            p->default_unit_list = idText(*unitId);
        addVariants(*p, entry);
        addDoughs(*p, entry);
        addGroupItems(*p, entry);
        addIngredients(*p, entry);
        return p;
    }

private:
    void addVariants(Product& p, const Json& entry)
    {
        appendObjects(array(entry, "variants"), p.variants, [&](const Json& v) {
            return Variant{id(v), member(v, "unit") ? text(v, "unit", m_language) : p.unit,
                           member(v, "price") ? number(v, "price") : p.price, text(v, "title", m_language)};
        });
    }

    void addDoughs(Product& p, const Json& entry)
    {
        appendObjects(array(entry, "dough_variant"), p.dough_variant, [&](const Json& d) {
            return DoughVariant{id(d), text(d, "label", m_language), number(d, "add_price").value_or(0)};
        });
    }

    /// Appends a record per object of the list, in order.
    template <typename Record, typename Make>
    static void appendObjects(const Json* list, std::vector<Record>& records, const Make& make)
    {
        if (!list)
            return;
        records.reserve(list->size());
        for (const Json& entry : *list) {
            if (entry.is_object())
                records.push_back(make(entry));
        }
        records.shrink_to_fit();
    }

    void addGroupItems(Product& p, const Json& entry)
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

    void addIngredients(Product& p, const Json& entry)
    {
        if (const Json* list = array(entry, "ingredients")) {
            p.ingredients.reserve(list->size());
            for (const Json& name : *list) {
                if (std::optional<std::string> local = localText(name, m_language))
                    p.ingredients.push_back(std::move(*local));
            }
        }
        if (const Json* list = array(entry, "ingredients_addables")) {
            p.ingredients_addables.reserve(list->size());
            for (const Json& addable : *list) {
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
    double supplementPrice(const Product& p, const Json& addable)
    {
        const Json* price = member(addable, "price");
        if (!price)
            return 0;
        if (price->is_number())
            return price->get<double>();
        if (price->is_string()) {
            if (const std::optional<double> parsed = priceFromText(price->get<std::string>()))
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
    const DataFileReader fromFolder = [&shop, this](const std::string& name, std::string& problem) {
        const fs::path path = shop.dataPath(name);
        if (path.empty()) {
            problem = "not a file name of the data folder";
            return std::optional<Json>();
        }
        return engine::io::readJsonObject(path, problem, m_limits);
    };
    return load(shop.shopId(), shop.isValid(), language, fromFolder);
}

CatalogLoadReport Catalog::CategoriesLoad(const std::string& shopId, const std::string& language,
                                          const DataFileReader& read)
{
    return load(shopId, true, language, read);
}

CatalogLoadReport Catalog::load(const std::string& shopId, bool validShop, const std::string& language,
                                const DataFileReader& read)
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
        DataFiles files(read, report);
        const std::optional<Json> categories = files.readObject(CategoriesFile);
        static const Json NoEntries = Json::array();
        const Json* entries = categories ? array(*categories, "list") : &NoEntries;
        if (!entries) {
            report.add(CategoriesFile, "no \"list\" of categories; the catalog is empty");
            entries = &NoEntries;
        }
        for (const Json& entry : *entries) {
            const std::optional<std::string> categoryId = entry.is_object() ? id(entry) : std::nullopt;
            if (!categoryId) {
                report.add(CategoriesFile, "a category without an id; left out");
                continue;
            }
            const std::string fileName = *categoryId + ".json";
            const std::optional<Json> file = files.readObject(fileName);
            if (!file)
                continue;
            auto category = std::make_shared<Category>();
            category->id = *categoryId;
            category->title = text(entry, "title", language).value_or(std::string());
            category->profile = plainText(*file, "profile");
            category->variant = plainText(*file, "variant_type");
            category->variant_list_display = plainText(*file, "variant_list_display");

            CategoryBuilder builder(files, language, fileName, category->variant == GroupItemVariant);
            if (const Json* products = array(*file, "products")) {
                category->products.reserve(products->size());
                for (const Json& productEntry : *products) {
                    if (std::shared_ptr<Product> p = builder.product(productEntry)) {
                        m_products[p->id] = p;
                        category->products.push_back(std::move(p));
                    }
                }
            }
            m_categories[category->id] = category;
            list.push_back(std::move(category));
        }
    } catch (const std::exception& error) {
        report.add(CategoriesFile, std::string("the load stopped early: ") + error.what());
    }
    m_categoriesList = std::move(list);
    return report;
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

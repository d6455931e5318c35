// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Category.h"
#include "app/content/catalog/CatalogLoadReport.h"
#include "app/content/catalog/Product.h"
#include "app/content/catalog/ShopPaths.h"
#include "engine/io/JsonBounds.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora::app {

/// The current shop's offer in memory: categories in the shop's order, their products, and both by id.
///
/// CategoriesLoad() builds it from the shop's data folder (velmora/v1.0/pizza-shops/<shop>/data in
/// the documents directory), every text taken in the given language. The files it reads:
///
///   categories.json   {"list": [{"id": "pizzas", "title": {"en": "Pizzas", "fr": "Pizzas"}}, ...]}
///                     the categories in display order; each "id" names the category's file.
///   <category id>.json
///                     {"profile": "pizza", "variant_type": "list", "variant_list_display": "2-column",
///                      "products": [product, ...]}
///                     variant_type is one of "list", "single-price", "detail-list",
///                     "list_with_default_item", "list_with_group_item"; variant_list_display
///                     ("1-column" or "2-column") matters for "list" only.
///   product           {"id": 12 or "12", "title": {..}, "detail_title": {..}, "subtitle": {..},
///                      "unit": {..}, "price": 9.5, "default_unit_list": "<variant id>",
///                      "variants": [{"id": "s", "unit": {..}, "price": 8, "title": {..}}, ...],
///                      "dough_variant": [{"id": "thin", "label": {..}, "add_price": 1.5}, ...],
///                      "group-items": ["pizza", "drink"],
///                      "ingredients": [{"en": "tomato", "fr": "tomate"}, ...],
///                      "ingredients_addables": [{"price": 1, "name": {..}}, ...]}
///                     only "id" and "title" are required. A variant without "unit" or "price"
///                     takes the product's; a dough without "add_price" costs nothing extra. A
///                     supplement's "price" may be a text holding a number ("1.5", "1,5").
///   <product id>.<group item id>.json
///                     read for products of a "list_with_group_item" category only: one menu slot,
///                     {"id": "pizzas", "title": {..}, "categories": [{"id": "pizzas",
///                      "products": [{"id": 12, "unit": "s"}, ...]}, ...]}, kept whole.
///
/// {..} is a text by language code, {"en": "...", "fr": "..."}; a text without the app's language is
/// no text. Ids are texts or numbers.
///
/// A load never stops the app and never throws: a missing or broken categories.json gives an empty
/// list; a category whose file is missing or broken, a product or category without an id, and a menu
/// slot whose file is missing or broken are left out. Each is named in the returned report. Ids that
/// would name a file outside the data folder are refused the same way.
///
/// The list holds only the latest load. The dictionaries keep records of earlier loads of the same
/// shop until a record with the same id replaces them; a load of another shop starts them afresh, so
/// no record of one shop is ever found while another is shown.
class Catalog {
public:
    /// Each data file is read within `limits`; one beyond them is left out as a malformed one is.
    explicit Catalog(engine::io::JsonLimits limits = {})
        : m_limits(limits)
    {
    }

    CatalogLoadReport CategoriesLoad(const ShopPaths& shop, const std::string& language);

    /// Reads one file of the data folder, by name, as a JSON object; or gives none and the reason
    /// ("missing or unreadable", "not valid JSON", ...), which the report names.
    using DataFileReader =
        std::function<std::optional<nlohmann::ordered_json>(const std::string& name, std::string& problem)>;

    /// As above, with the data files handed in by `read` (files held in memory) for the shop `shopId`;
    /// the limits are the reader's to apply.
    CatalogLoadReport CategoriesLoad(const std::string& shopId, const std::string& language,
                                     const DataFileReader& read);

    const std::vector<CategoryPtr>& CategoriesList() const { return m_categoriesList; }
    const std::unordered_map<std::string, CategoryPtr>& CategoriesDictionary() const { return m_categories; }
    const std::unordered_map<std::string, ProductPtr>& ProductsDictionary() const { return m_products; }

    /// How many loads have run in this process: records drawn from a later load are newer.
    std::uint64_t loadCount() const { return m_loadCount; }

    /// The category or product with this id, or nullptr.
    CategoryPtr category(const std::string& id) const;
    ProductPtr product(const std::string& id) const;

    /// Reads one file of the data folder, by name, as bytes; or gives none and the reason.
    using DataFileBytes =
        std::function<std::optional<std::string>(const std::string& name, std::string& problem)>;

private:
    CatalogLoadReport load(const std::string& shopId, bool validShop, const std::string& language,
                           const DataFileReader& read, const DataFileBytes* bytes);
    /// Enters the records of a load's list into the dictionaries.
    void index(const std::vector<CategoryPtr>& list);

    std::vector<CategoryPtr> m_categoriesList;
    std::unordered_map<std::string, CategoryPtr> m_categories;
    std::unordered_map<std::string, ProductPtr> m_products;
    std::string m_shopId;
    std::uint64_t m_loadCount = 0;
    engine::io::JsonLimits m_limits;
};

} // namespace velmora::app

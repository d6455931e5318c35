// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

/// One size or unit of a product, with its price. Texts are in the app's language; an absent
/// optional is a member the shop did not give (or gave without the app's language).
struct Variant {
    std::optional<std::string> id;
    std::optional<std::string> unit; ///< the variant's own, else the product's
    std::optional<double> price;     ///< the variant's own, else the product's
    std::optional<std::string> title;
};

/// One dough of a pizza; add_price is the surcharge on the chosen size's price.
struct DoughVariant {
    std::optional<std::string> id;
    std::optional<std::string> label;
    double add_price = 0;
};

/// One slot of a menu. In a "list_with_group_item" category, `data` holds the slot's menu group file
/// whole ("id", "title" by language code, "categories"), member order kept; elsewhere it is null.
/// Menus of a shop mostly offer the same slots: the slots whose files are the same share one record.
struct GroupItem {
    std::string id;
    std::shared_ptr<const nlohmann::ordered_json> data;
};

/// An ingredient the customer may add to a pizza, at a price.
struct AddableIngredient {
    double price = 0;
    std::optional<std::string> name;
};

/// A product of the catalog, every text already in the app's language. Lists keep the file's order;
/// a list the shop did not give is empty.
struct Product {
    std::string id;    ///< the shop's id; a number in the file becomes its text ("12")
    std::string title; ///< empty when the shop gave none in the app's language
    std::optional<std::string> detail_title;
    std::optional<std::string> subtitle;
    std::optional<std::string> unit;
    std::optional<double> price;
    std::optional<std::string> default_unit_list; ///< id of the variant shown first
    std::vector<Variant> variants;
    std::vector<DoughVariant> dough_variant;
    std::vector<GroupItem> group_item;
    std::vector<std::string> ingredients; ///< names; one without the app's language is left out
    std::vector<AddableIngredient> ingredients_addables;

    /// The variant with this id (the last one of the file when ids repeat), or nullptr. A product
    /// has a handful of variants: a scan costs less than an index kept beside every product.
    const Variant* variantById(const std::string& variantId) const { return lastWithId(variants, variantId); }
    /// The dough with this id (the last one of the file when ids repeat), or nullptr.
    const DoughVariant* doughById(const std::string& doughId) const
    {
        return lastWithId(dough_variant, doughId);
    }

private:
    template <typename Record>
    static const Record* lastWithId(const std::vector<Record>& records, const std::string& wanted)
    {
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            if (it->id == wanted)
                return &*it;
        }
        return nullptr;
    }
};

/// Catalog records are shared, never changed once loaded: the list of a category, the dictionaries
/// and the screens hold the same record. A screen that fills in choices (a menu being composed) works
/// on its own copy.
using ProductPtr = std::shared_ptr<const Product>;

} // namespace velmora::app

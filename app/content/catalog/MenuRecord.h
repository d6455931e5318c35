// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace velmora::app {

/// A menu being composed, as the menu registry (`menusOrder`) holds it: its own copy of the catalog's
/// menu product, into whose slots the menu screens write the customer's choices.
///
///   {"id": "lunch", "title": "Lunch menu", "price": 14.9, "subtitle": "...",
///    "group_item": [{"id": "pizza", "data": <the slot's menu group file>, "selected": <choice>}, ...]}
///
/// A choice is {"categoryData": {"id", "title"}, "products": <the product reference>,
/// "selectedVariant": {"id", "unit", "price", "title"}} for a product, and {"target": {"id",
/// "title"}, "selectedVariant": {..., "dough": {"label", "id", "add_price"}, "removedComponents":
/// [...]}} for a pizza; members the catalog does not give are left out. Slots are 1-based here.
namespace menuRecord {

using json = nlohmann::ordered_json;

/// The registry's copy of a menu product of a "list_with_group_item" category.
json of(const Product& menu);

std::size_t slotCount(const json& record);
/// The slot's own id (its group item's), which names its picture; empty when it has none.
std::string slotId(const json& record, std::size_t slot);
/// The slot's menu group file ("id", "title" by language, "categories"); null when it has none.
const json& slotData(const json& record, std::size_t slot);
/// A slot whose menu group file has the id "pizzas" is filled by the pizza screen.
bool isPizzaSlot(const json& record, std::size_t slot);
/// The slot's title in the language.
std::string slotTitle(const json& record, std::size_t slot, const std::string& language);
/// The slot's category references; empty when the file offers none.
std::vector<json> slotCategories(const json& record, std::size_t slot);

/// The slot's choice, or nullptr while it is empty.
const json* selection(const json& record, std::size_t slot);
void select(json& record, std::size_t slot, json choice);
void clearSelection(json& record, std::size_t slot);
void clearSelections(json& record);
/// True when the menu has slots and every one holds a choice.
bool allSelected(const json& record);

json variantRecord(const Variant& variant);
json productChoice(const Product& product, const json& reference, const Variant& variant);
json pizzaChoice(const Product& pizza, const Variant& size, const DoughVariant* dough,
                 const std::vector<std::string>& components);

/// The line under the chosen product's title: "<size> - <dough>" for a pizza, else the variant's
/// title, or its unit when it has none.
std::string choiceText(const json& record, std::size_t slot);
/// The chosen pizza's components list; empty for other slots.
std::vector<std::string> choiceComponents(const json& record, std::size_t slot);
std::string choiceName(const json& record, std::size_t slot);

/// The menu item record of a filled slot, as the basket entry's `detailItems` holds it.
json menuItem(const json& record, std::size_t slot, const std::string& language,
              const std::string& missingUnitText);
/// The "menu" basket entry: quantity 1 at the menu's price, one item per slot in slot order.
json menuLine(const json& record, const std::string& language, const std::string& missingUnitText);

} // namespace menuRecord

} // namespace velmora::app

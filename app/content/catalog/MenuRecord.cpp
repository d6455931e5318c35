// SPDX-License-Identifier: MIT
#include "app/content/catalog/MenuRecord.h"

#include "app/content/catalog/PriceText.h"
#include "app/content/catalog/ShopText.h"

namespace velmora::app::menuRecord {

namespace {

// Builds, edits and reads the JSON record of a menu while its slots are being filled, and turns it
// into a basket entry. of() creates the record, productChoice() or pizzaChoice() makes a choice
// that select() stores under the slot's "selected" member, and the reading functions work from
// that member up to menuLine(). Slot access goes through slotOf(), and a missing part reads as
// JSON null, nullptr or empty text. The null value here is static so that functions returning a
// reference have a lasting object to refer to.
const json& nullJson()
{
    static const json none;
    return none;
}

// Maps a 1-based slot to the 0-based array: with three slots, slot 3 gives index 2, while 0 and 4
// give nullptr. The test for slot < 1 has to precede the subtraction, which would wrap for 0. The
// pointer leads into the record, so it lasts only as long as the array's elements stay in place.
json* slotOf(json& record, std::size_t slot)
{
    if (!record.contains("group_item") || !record["group_item"].is_array() || slot < 1 ||
        slot > record["group_item"].size())
        return nullptr;
    return &record["group_item"][slot - 1];
}

// Shares the lookup above. Testing contains() before operator[] matters here, since the non-const
// operator[] would insert a missing member into a record the caller holds as const.
const json* slotOf(const json& record, std::size_t slot)
{
    return slotOf(const_cast<json&>(record), slot);
}

// find() on a value that is not an object gives end(), so callers may pass JSON null and get empty
// text. A number is not converted either: it also reads as empty.
std::string textOf(const json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json productRecord(const Product& product)
{
    return json{{"id", product.id}, {"title", product.title}};
}

} // namespace

json of(const Product& menu)
{
    json record = json::object();
    record["id"] = menu.id;
    record["title"] = menu.title;
    record["price"] = menu.price.value_or(0);
    if (menu.subtitle)
        record["subtitle"] = *menu.subtitle;
    record["group_item"] = json::array();
    // The group file is copied out of the shared catalog record, so later edits touch this menu
    // alone. An item without data gets JSON null, which slotData() answers with its own null.
    for (const GroupItem& item : menu.group_item)
        record["group_item"].push_back(json{{"id", item.id}, {"data", item.data ? *item.data : json()}});
    return record;
}

std::size_t slotCount(const json& record)
{
    const auto it = record.find("group_item");
    return it != record.end() && it->is_array() ? it->size() : 0;
}

std::string slotId(const json& record, std::size_t slot)
{
    const json* item = slotOf(record, slot);
    return item && item->is_object() ? textOf(*item, "id") : std::string();
}

const json& slotData(const json& record, std::size_t slot)
{
    const json* item = slotOf(record, slot);
    if (!item || !item->contains("data") || !(*item)["data"].is_object())
        return nullJson();
    return (*item)["data"];
}

bool isPizzaSlot(const json& record, std::size_t slot)
{
    // value() throws on anything but an object, so the is_object() test must come first. idText()
    // lets a missing or unusable id end up as "not a pizza slot".
    const json& data = slotData(record, slot);
    return data.is_object() && idText(data.value("id", json())).value_or("") == "pizzas";
}

std::string slotTitle(const json& record, std::size_t slot, const std::string& language)
{
    const json& data = slotData(record, slot);
    return data.is_object() && data.contains("title") ? localText(data["title"], language).value_or("")
                                                      : std::string();
}

// Returns copies, which stay valid when the record changes. References without a usable id are
// dropped, so the result can be shorter than the file's list.
std::vector<json> slotCategories(const json& record, std::size_t slot)
{
    const json& data = slotData(record, slot);
    std::vector<json> categories;
    if (data.is_object() && data.contains("categories") && data["categories"].is_array())
        for (const json& reference : data["categories"])
            if (reference.is_object() && idText(reference.value("id", json())))
                categories.push_back(reference);
    return categories;
}

// The pointer leads into the record: select() on the same slot overwrites what it points to and
// clearSelection() removes it. A "selected" member that is not an object counts as no choice.
const json* selection(const json& record, std::size_t slot)
{
    const json* item = slotOf(record, slot);
    if (!item || !item->contains("selected") || !(*item)["selected"].is_object())
        return nullptr;
    return &(*item)["selected"];
}

// Replaces an earlier choice of the slot; a slot out of range is ignored without a report.
void select(json& record, std::size_t slot, json choice)
{
    if (json* item = slotOf(record, slot))
        (*item)["selected"] = std::move(choice);
}

void clearSelection(json& record, std::size_t slot)
{
    if (json* item = slotOf(record, slot))
        item->erase("selected");
}

void clearSelections(json& record)
{
    for (std::size_t slot = 1; slot <= slotCount(record); ++slot)
        clearSelection(record, slot);
}

bool allSelected(const json& record)
{
    const std::size_t count = slotCount(record);
    for (std::size_t slot = 1; slot <= count; ++slot)
        if (!selection(record, slot))
            return false;
    // A menu without slots never enters the loop, so the count decides that it is not complete.
    return count > 0;
}

// The price is written even when the variant has none, as 0, while id, unit and title are left out
// when absent.
json variantRecord(const Variant& variant)
{
    json record = json::object();
    if (variant.id)
        record["id"] = *variant.id;
    if (variant.unit)
        record["unit"] = *variant.unit;
    record["price"] = variant.price.value_or(0);
    if (variant.title)
        record["title"] = *variant.title;
    return record;
}

json productChoice(const Product& product, const json& reference, const Variant& variant)
{
    return json{{"categoryData", productRecord(product)},
                {"products", reference},
                {"selectedVariant", variantRecord(variant)}};
}

// A null dough leaves the "dough" member out. The surcharge is kept as add_price inside the dough
// record and is not added to the variant's price, which stays that of the size.
json pizzaChoice(const Product& pizza, const Variant& size, const DoughVariant* dough,
                 const std::vector<std::string>& components)
{
    json variant = variantRecord(size);
    if (dough) {
        json doughRecord = json::object();
        doughRecord["label"] = dough->label.value_or("");
        if (dough->id)
            doughRecord["id"] = *dough->id;
        doughRecord["add_price"] = dough->add_price;
        variant["dough"] = std::move(doughRecord);
    }
    variant["removedComponents"] = components;
    return json{{"target", productRecord(pizza)}, {"selectedVariant", std::move(variant)}};
}

namespace {

const json& chosenVariant(const json& choice)
{
    const auto it = choice.find("selectedVariant");
    return it != choice.end() && it->is_object() ? *it : nullJson();
}

// Pizza choices keep their product under "target" and other products under "categoryData"; trying
// both names lets callers read either kind without asking which it is.
const json& chosenProduct(const json& choice)
{
    for (const char* name : {"target", "categoryData"}) {
        const auto it = choice.find(name);
        if (it != choice.end() && it->is_object())
            return *it;
    }
    return nullJson();
}

std::string doughLabel(const json& variant)
{
    const auto it = variant.find("dough");
    return it != variant.end() && it->is_object() ? textOf(*it, "label") : std::string();
}

} // namespace

std::string choiceText(const json& record, std::size_t slot)
{
    const json* choice = selection(record, slot);
    if (!choice)
        return {};
    const json& variant = chosenVariant(*choice);
    if (!variant.is_object())
        return {};
    // A pizza with unit "33 cm" and dough label "Classic" reads "33 cm - Classic".
    if (isPizzaSlot(record, slot))
        return textOf(variant, "unit") + " - " + doughLabel(variant);
    const std::string title = textOf(variant, "title");
    return title.empty() ? textOf(variant, "unit") : title;
}

std::vector<std::string> choiceComponents(const json& record, std::size_t slot)
{
    const json* choice = selection(record, slot);
    std::vector<std::string> components;
    if (!choice || !isPizzaSlot(record, slot))
        return components;
    const json& variant = chosenVariant(*choice);
    if (variant.is_object() && variant.contains("removedComponents") &&
        variant["removedComponents"].is_array())
        for (const json& fragment : variant["removedComponents"])
            if (fragment.is_string())
                components.push_back(fragment.get<std::string>());
    return components;
}

std::string choiceName(const json& record, std::size_t slot)
{
    const json* choice = selection(record, slot);
    return choice && chosenProduct(*choice).is_object() ? textOf(chosenProduct(*choice), "title")
                                                        : std::string();
}

// An empty slot gives an empty object. For a filled one, a missing variant or product arrives as
// JSON null, which textOf() reads as empty text and the price test turns into 0.
json menuItem(const json& record, std::size_t slot, const std::string& language,
              const std::string& missingUnitText)
{
    const json* choice = selection(record, slot);
    if (!choice)
        return json::object();
    const json& variant = chosenVariant(*choice);
    const json& product = chosenProduct(*choice);
    const bool pizza = isPizzaSlot(record, slot);
    json item = json::object();
    item["name"] = textOf(product, "title");
    // Rounds on the written decimal, so 12.345 becomes 12.35.
    item["price"] =
        roundToCents(variant.is_object() && variant.contains("price") && variant["price"].is_number()
                         ? variant["price"].get<double>()
                         : 0);
    item["id"] = textOf(product, "id");
    item["type"] = slotTitle(record, slot, language);
    // A pizza's unit is the caller's text; its size still reaches the entry through "specialAdd",
    // which choiceText() starts with the unit.
    item["unit"] = pizza ? missingUnitText : textOf(variant, "unit");
    item["specialAdd"] = choiceText(record, slot);
    if (pizza)
        item["removed_components"] = choiceComponents(record, slot);
    // The test is for the member, not the label: a dough recorded without a label still gives an
    // empty "dough" text.
    if (const std::string dough = doughLabel(variant); variant.is_object() && variant.contains("dough"))
        item["dough"] = dough;
    const std::string variantId = textOf(variant, "id");
    // A variant without an id is identified by its unit.
    item["variantId"] = variantId.empty() ? textOf(variant, "unit") : variantId;
    return item;
}

json menuLine(const json& record, const std::string& language, const std::string& missingUnitText)
{
    // The price comes from the menu record alone: a menu at 14.9 stays 14.9 whatever the variants
    // in its slots cost.
    const double price = roundToCents(
        record.contains("price") && record["price"].is_number() ? record["price"].get<double>() : 0);
    json line = json::object();
    line["type"] = "order";
    line["profile"] = "menu";
    line["product_id"] = textOf(record, "id");
    line["title"] = textOf(record, "title");
    line["price"] = price;
    line["qty"] = 1;
    // One menu: its total is its price, already rounded to cents.
    line["total"] = price;
    line["detailItems"] = json::array();
    // An unfilled slot still adds its empty object, so item n - 1 belongs to slot n. Ask
    // allSelected() first if the entry must be complete.
    for (std::size_t slot = 1; slot <= slotCount(record); ++slot)
        line["detailItems"].push_back(menuItem(record, slot, language, missingUnitText));
    return line;
}

} // namespace velmora::app::menuRecord

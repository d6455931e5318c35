// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velmora::app {

/// One line of a basket: a product ordered ("type" "order"), or the panel entry that closes the list
/// ("type" "panel").
///
/// What the kitchen reads of a line depends on its profile: a simple product names its variant, a pizza
/// its size, dough and components, a menu the choice of each of its slots, each with its own members,
/// and the shop's side reads them as the composer wrote them. So the line keeps the entry it was made
/// from as its storage, member order and number types included, and reads and changes it only through
/// the typed members below: a line read from a file or a message and written again gives the same
/// bytes, and nothing outside this class touches its JSON. entry() is the read-only view the renderers
/// and the pricing use for the kitchen description.
class OrderLine {
public:
    using json = nlohmann::ordered_json;

    enum class Kind { Order, Panel, Other };

    /// A line is made from an entry as the composer or a file gives it; one that is not an object is
    /// kept as it is and is of no kind.
    OrderLine(json entry = json::object()); // NOLINT(google-explicit-constructor)
    static OrderLine panel();

    Kind kind() const;
    bool isOrder() const { return kind() == Kind::Order; }
    bool isPanel() const { return kind() == Kind::Panel; }
    /// "simple-product", "pizza", "menu"; empty when the entry has none as a text.
    std::string profile() const;
    bool isMenu() const { return profile() == "menu"; }
    /// `product_id` as it travels (a text, or a number in older entries); null when missing.
    json productId() const;
    /// `product_id` as a text: numbers written out, nothing when missing or of another type.
    std::optional<std::string> productIdText() const;
    std::string title() const;
    /// `qty` when it is a number.
    std::optional<double> quantity() const;
    bool hasWholeQuantity() const;
    /// `price` and `total` when they are numbers (what the line claims; the shop prices it anew).
    std::optional<double> price() const;
    std::optional<double> total() const;
    /// `price` as older entries may give it too: a number, or a text holding one.
    std::optional<double> priceAsGiven() const;

    /// Sets `qty`, a whole number as the basket's buttons change it. The `total` is the pricing's to
    /// set (pricing::lineTotal), so that it rounds as everywhere else.
    void setQuantity(long long quantity);
    /// Adds another line's quantity: whole numbers stay whole, anything else counts as a number.
    void addQuantityOf(const OrderLine& other);
    void setTotal(double total);

    const json& entry() const { return m_entry; }

    friend bool operator==(const OrderLine&, const OrderLine&) = default;

private:
    json m_entry;
};

} // namespace velmora::app

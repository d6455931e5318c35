// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Catalog.h"
#include "app/orders/pricing/DeliveryArea.h"
#include "app/orders/pricing/LinePricer.h"
#include "shop/ShopFolder.h"
#include "shop/orders/OrderMessage.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::shop {

/// What the shop makes of the prices of a new order.
struct PriceCheck {
    /// The shop's own total, the one it charges; none when a line names something the shop does not
    /// sell, so that nothing can be charged.
    std::optional<double> shopTotal;
    std::optional<double> messageTotal; ///< "data.total", what the customer's app claims
    double surcharge = 0;               ///< the delivery charge within the shop's total
    struct Line {
        std::optional<double> price; ///< the shop's price for one; none when it does not sell the line
        std::optional<double> total;
    };
    std::vector<Line> lines; ///< one per line of the order, in its order
    /// Why a person must look at the order before it is answered; empty when the shop may answer it
    /// by itself.
    std::vector<std::string> reasons;

    bool held() const { return !reasons.empty(); }
    /// The message's total is not the shop's to the cent (or the shop has none).
    bool totalsDiffer() const;
    /// The reasons in one line, "; " between them.
    std::string reasonText() const;
};

/// Euros to whole cents, as the card is charged.
std::int64_t centsOf(double euros);

/// The prices the shop publishes: its catalog, read from its data folder in every language its content
/// is written in (a line names its dough and supplements in the customer's language), and its delivery
/// area. Lines are priced with the app's own pricing, so the shop charges what the app showed for the
/// same choices.
class ShopPrices {
public:
    /// Reads the shop folder's data; nothing, and the problem in `error`, when it has no categories
    /// to price with.
    static std::optional<ShopPrices> load(const ShopFolder& shop, std::string& error);

    /// Prices a new order (code 101) from the shop's content alone and compares with its total. The
    /// message carries no postal code: a delivery's surcharge is the one of the delivery area's that
    /// the message's total implies, or, when it implies none of them, the highest.
    PriceCheck check(const OrderMessage& order) const;

private:
    /// The line priced by the first catalog that sells it; nothing, with the first catalog's problem.
    std::optional<app::pricing::LinePrice> priceLine(const OrderLine& line, std::string& problem) const;
    /// A delivery's surcharge into the check, and why it is held when the delivery is not one the
    /// shop's area makes at that price.
    void addSurcharge(const OrderMessage& order, double lines, PriceCheck& check) const;

    std::vector<app::Catalog> m_catalogs;
    std::optional<app::DeliveryArea> m_area;
};

} // namespace velmora::shop

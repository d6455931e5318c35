// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Catalog.h"
#include "app/core/DataContext.h"
#include "app/core/Properties.h"
#include "app/orders/basket/MessageInFlight.h"
#include "app/orders/basket/OrderMoment.h"
#include "engine/runtime/EventBus.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

/// One choice of a menu group's product list (`getProducts`).
struct MenuGroupChoice {
    nlohmann::ordered_json products; ///< the group's product reference: "id", optional "unit"
    ProductPtr categoryData;         ///< the catalog product of that id
    /// With a "unit" in the reference, the product's variants of that id; without, the product's whole
    /// variant list as the catalog has it.
    std::vector<Variant> selectedVariant;
};

/// `basketHandler`: the customer's basket and the order record built from it, kept in the shop's local
/// basket file (velmora/v1.0/pizza-shops/<shop>/order/local-basket.json) so that it survives a restart.
///
/// The basket is empty, or holds order entries followed by exactly one panel entry ({"type": "panel"}).
/// It is the order record's `data.products`: one list, so a change to an entry shows in both. Every
/// save rewrites the order record and replaces the file whole (written aside, then renamed); a file
/// that cannot be written leaves memory as it is. While a basket is put aside (`tmpBaske`), the file
/// holds that basket, never the past order being viewed. The catalog screens hand entries over with
/// "eventTypeOnUpdateBasket".
class BasketHandler {
public:
    using json = nlohmann::ordered_json;

    BasketHandler(DataContext& data, Properties& properties, const Catalog& catalog, engine::EventBus& bus,
                  OrderClock clock = localNow);
    BasketHandler(const BasketHandler&) = delete;
    BasketHandler& operator=(const BasketHandler&) = delete;

    /// Replaces the entry of the same `product_id` in place (never for a menu), else inserts it in front
    /// of the last order entry, or starts the basket with it and a panel entry; then saves.
    void updateBasket(json entry, const std::string& state, bool menu);
    /// Removes the entry at the 1-based position (the last product empties the basket), then saves
    /// with `orderState.building`.
    void removeBasket(std::size_t position);
    /// Rewrites the order record from the basket list: date, hour, history date, products, state and
    /// the total with the delivery surcharge. No file access.
    void fillBasketData(json basketList, const std::string& state);
    /// fillBasketData, then writes the local basket file; false when it could not be written.
    bool saveBasketToFIle(json basketList, const std::string& state);
    /// Writes the order record as it stands (with the own basket while one is put aside).
    bool saveToFile();
    /// Reads the local basket file; a missing file is written from memory, an undecodable one is left
    /// for the next save to replace.
    void loadFromBasket();
    /// Empty basket, fresh order record without delivery surcharge, no message in flight, order
    /// status 0, saved.
    void cleanBasket();
    /// Forgets the basket, the order record, a basket put aside and the menus being composed, in
    /// memory only: before another shop is set, whose own basket file the next data load reads.
    void forgetBasket();
    /// Merges the viewed past order (`basket`) into the customer's own basket (`tmpBaske`).
    void addCurrentOrderToBasket();
    /// "<account id>_<date>_<hour>", the account id in its stored case.
    std::string getOrderId() const;
    /// "<account id>_<code>_<date>_<hour>.json", all in lower case.
    std::string getFileName(int code) const;
    void addToMenuOrderList(const std::string& menuId, json record);
    /// The choices of a menu group: params.data.id the category, params.data.products its references.
    std::vector<MenuGroupChoice> getProducts(const json& params) const;

    /// The basket list (the order record's `data.products`).
    json& basket() { return m_order["data"]["products"]; }
    const json& basket() const { return m_order["data"]["products"]; }
    void setBasket(json basketList) { basket() = std::move(basketList); }
    json& order() { return m_order; }
    const json& order() const { return m_order; }
    const std::string& currentBasketState() const { return m_currentBasketState; }
    json& menusOrder() { return m_menusOrder; }
    /// The customer's own basket while a past order is viewed.
    std::optional<json>& tmpBaske() { return m_tmpBaske; }
    std::optional<json>& lastHistoryBasket() { return m_lastHistoryBasket; }

    /// The message to the shop whose arrival is not known yet; it is kept in the basket file beside
    /// the order record (never in the record itself, which travels to the shop and into the history).
    const std::optional<MessageInFlight>& messageInFlight() const { return m_inFlight; }
    /// Sets or forgets it and writes the basket file; false when the file could not be written, and
    /// then memory keeps what it had.
    bool setMessageInFlight(std::optional<MessageInFlight> message);

    /// A fresh order record: "" in every text field and as total, no products.
    static json freshOrder();
    /// The sum of the order entries' `total` in a basket list, plus the delivery surcharge when it
    /// applies: the order record's total, and what the customer pays.
    static double totalToPay(const json& basketList, const DeliveryCharge& delivery);
    /// The number of order entries in a basket list.
    static std::size_t productCount(const json& basketList);

    std::string shopId() const;
    std::string accountId() const;
    /// The shop's "order" folder in the documents directory; empty without a valid shop id.
    std::filesystem::path orderFolder() const;
    std::filesystem::path basketFile() const;
    OrderMoment now() const { return m_clock(); }
    /// The clock the order and the screens that offer hour periods read; tests set the moment.
    void setClock(OrderClock clock) { m_clock = std::move(clock); }

private:
    DataContext& m_data;
    Properties& m_properties;
    const Catalog& m_catalog;
    OrderClock m_clock;
    json m_order = freshOrder();
    std::string m_currentBasketState;
    json m_menusOrder = json::object();
    std::optional<json> m_tmpBaske;
    std::optional<json> m_lastHistoryBasket;
    std::optional<MessageInFlight> m_inFlight;
    engine::Subscription m_onUpdateBasket;

    bool writeBasketFile();
};

} // namespace velmora::app

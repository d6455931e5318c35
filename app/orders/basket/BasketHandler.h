// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Catalog.h"
#include "app/core/DataContext.h"
#include "app/core/Properties.h"
#include "app/orders/basket/MenuOrders.h"
#include "app/orders/basket/MessageInFlight.h"
#include "app/orders/basket/OrderMoment.h"
#include "app/orders/order/Order.h"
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

/// What a new order's message carries beyond the basket: the card token, the shop's payment account,
/// how the order is handed over and where the shop's answers are pushed (see Order).
struct NewOrderStamp {
    int code = 0;
    std::string payTokenId;
    std::string shopAccntId;
    std::string shopSubFlag;
    std::string deliveryType;
    std::optional<std::string> pushToken;
    std::optional<std::string> pushOs;
};

/// `basketHandler`: the customer's basket and the order record built from it, kept in the shop's local
/// basket file (velmora/v1.0/pizza-shops/<shop>/order/local-basket.json) so that it survives a restart.
///
/// The basket is empty, or holds order lines followed by exactly one panel line. It is the order
/// record's lines (`data.products`). Every save rewrites the order record and replaces the file whole
/// (written aside, then renamed); a file that cannot be written leaves memory as it is. While a basket
/// is put aside (`tmpBaske`), the file holds that basket, never the past order being viewed. The catalog
/// screens hand lines over with "eventTypeOnUpdateBasket".
///
/// Everything that changes the basket or the record is an operation here; the rest of the app reads
/// them as values.
class BasketHandler {
public:
    using json = nlohmann::ordered_json;
    using Lines = std::vector<OrderLine>;

    BasketHandler(DataContext& data, Properties& properties, const Catalog& catalog, engine::EventBus& bus,
                  OrderClock clock = localNow);
    BasketHandler(const BasketHandler&) = delete;
    BasketHandler& operator=(const BasketHandler&) = delete;

    /// Replaces the line of the same `product_id` in place (never for a menu), else inserts it in front
    /// of the last order line, or starts the basket with it and a panel line; then saves.
    void updateBasket(OrderLine entry, const std::string& state, bool menu);
    /// Removes the line at the 1-based position (the last product empties the basket), then saves
    /// with `orderState.building`.
    void removeBasket(std::size_t position);
    /// Changes the quantity of the order line at the 1-based position by `delta`, never below 1, with
    /// its total, then saves with `orderState.building`; false when there is no such line or it stays
    /// as it is.
    bool changeQuantity(std::size_t position, int delta);
    /// Rewrites the order record from a basket list: date, hour, history date, lines, state and the
    /// total with the delivery surcharge. No file access.
    void fillBasketData(Lines lines, const std::string& state);
    /// fillBasketData, then writes the local basket file; false when it could not be written.
    bool saveBasketToFIle(Lines lines, const std::string& state);
    /// saveBasketToFIle over the basket as it stands: the total follows the surcharge now in force.
    bool saveBasket(const std::string& state) { return saveBasketToFIle(basket(), state); }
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

    /// The period the customer chose, saved with the basket as it stands.
    void choosePeriod(const std::string& period);
    /// The period the shop proposed: the record as it was sent, with that period, is saved.
    void takeProposedPeriod(const std::string& period);
    /// A chosen period the shop no longer offers is forgotten, in memory until the next save.
    void forgetPeriod() { m_order.deliveryHour.clear(); }
    /// The code of the last message sent about the order, in memory until the next save.
    void setEventType(int code) { m_order.eventType = code; }
    /// Turns the basket into the new order: the sender, the shop, the moment, the order id, the state
    /// `orderState.validated` and the stamp. In memory: the message in flight saves it.
    const Order& prepareNewOrder(const NewOrderStamp& stamp);

    /// The history button puts the customer's basket aside; restorePutAsideBasket takes it back.
    void putBasketAside();
    void restorePutAsideBasket();
    /// Shows a past order's lines in the basket's place (the own basket is put aside).
    void showPastOrder(Lines lines) { m_order.lines = std::move(lines); }
    /// Merges the viewed past order (`basket`) into the customer's own basket (`tmpBaske`).
    void addCurrentOrderToBasket();
    /// "Order again": the past order shown merges into the own basket, which takes the basket's place
    /// and is saved; the past order is kept for the way back (backToPastOrder).
    void orderAgain();
    /// The past order left for the own basket is shown again.
    void backToPastOrder();

    /// "<account id>_<date>_<hour>", the account id in its stored case.
    std::string getOrderId() const;
    /// "<account id>_<code>_<date>_<hour>.json", all in lower case.
    std::string getFileName(int code) const;
    /// Registers a menu's record unless one is there already.
    void addToMenuOrderList(const std::string& menuId, json record)
    {
        m_menusOrder.add(menuId, std::move(record));
    }
    /// The menus being composed: not the order, which they join as one line each once ordered.
    MenuOrders& menusOrder() { return m_menusOrder; }
    const MenuOrders& menusOrder() const { return m_menusOrder; }
    /// The choices of a menu group: params.data.id the category, params.data.products its references.
    std::vector<MenuGroupChoice> getProducts(const json& params) const;

    /// The basket list (the order record's lines).
    const Lines& basket() const { return m_order.lines; }
    const Order& order() const { return m_order; }
    const std::string& currentBasketState() const { return m_currentBasketState; }
    /// The customer's own basket while a past order is viewed.
    const std::optional<Lines>& tmpBaske() const { return m_tmpBaske; }
    const std::optional<Lines>& lastHistoryBasket() const { return m_lastHistoryBasket; }

    /// The message to the shop whose arrival is not known yet; it is kept in the basket file beside
    /// the order record (never in the record itself, which travels to the shop and into the history).
    const std::optional<MessageInFlight>& messageInFlight() const { return m_inFlight; }
    /// Sets or forgets it and writes the basket file; false when the file could not be written, and
    /// then memory keeps what it had.
    bool setMessageInFlight(std::optional<MessageInFlight> message);

    /// The sum of the order lines' `total` in a basket list, plus the delivery surcharge when it
    /// applies: the order record's total, and what the customer pays.
    static double totalToPay(const Lines& lines, const DeliveryCharge& delivery);
    /// The number of order lines in a basket list.
    static std::size_t productCount(const Lines& lines) { return Order::countProducts(lines); }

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
    Order m_order;
    std::string m_currentBasketState;
    MenuOrders m_menusOrder;
    std::optional<Lines> m_tmpBaske;
    std::optional<Lines> m_lastHistoryBasket;
    std::optional<MessageInFlight> m_inFlight;
    engine::Subscription m_onUpdateBasket;

    bool writeBasketFile();
};

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#include "app/orders/basket/BasketHandler.h"

#include "app/content/catalog/ShopPaths.h"
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "engine/io/JsonFile.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/pricing/PriceRules.h"

#include <algorithm>
#include <cctype>

namespace velmora::app {

namespace {

using json = nlohmann::ordered_json;

const json& panelEntry()
{
    static const json panel = {{"type", "panel"}};
    return panel;
}

bool isOrderEntry(const json& entry)
{
    return entry.is_object() && entry.value("type", "") == "order";
}

bool isPanelEntry(const json& entry)
{
    return entry.is_object() && entry.value("type", "") == "panel";
}

double number(const json& value)
{
    return value.is_number() ? value.get<double>() : 0;
}

// Ids travel as numbers or texts; the catalog keeps them as texts.
std::string idText(const json& id)
{
    if (id.is_string())
        return id.get<std::string>();
    if (id.is_number_integer())
        return std::to_string(id.get<long long>());
    if (id.is_number())
        return id.dump();
    return {};
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

BasketHandler::BasketHandler(DataContext& data, Properties& properties, const Catalog& catalog,
                             engine::EventBus& bus, OrderClock clock)
    : m_data(data)
    , m_properties(properties)
    , m_catalog(catalog)
    , m_clock(std::move(clock))
    , m_currentBasketState(basketState::noBasket)
{
    m_onUpdateBasket =
        events::listen<events::OnUpdateBasket>(bus, [this](const events::OnUpdateBasket& update) {
            updateBasket(update.basket, update.state, update.menu);
        });
}

json BasketHandler::freshOrder()
{
    return {{"event_type", ""},
            {"sender_id", ""},
            {"adressee_id", ""},
            {"push_token", ""},
            {"push_os", ""},
            {"pay_token_id", ""},
            {"shop_Accnt_id", ""},
            {"shop_Sub_Flag", ""},
            {"data",
             {{"order_id", ""},
              {"account_id", ""},
              {"date", ""},
              {"hour", ""},
              {"state", ""},
              {"delivery_hour", ""},
              {"total", ""},
              {"products", json::array()},
              {"history_date", ""}}}};
}

std::size_t BasketHandler::productCount(const json& basketList)
{
    if (!basketList.is_array())
        return 0;
    return static_cast<std::size_t>(std::count_if(basketList.begin(), basketList.end(), isOrderEntry));
}

std::string BasketHandler::shopId() const
{
    return m_data.settings().text(settingsKeys::currentPizzaKeyCode);
}

std::string BasketHandler::accountId() const
{
    return m_data.settings().text(settingsKeys::accountId);
}

std::filesystem::path BasketHandler::orderFolder() const
{
    const ShopPaths paths(m_data.documentsDir(), shopId());
    if (!paths.isValid())
        return {};
    return paths.shopFolder() / "order";
}

std::filesystem::path BasketHandler::basketFile() const
{
    const std::filesystem::path folder = orderFolder();
    return folder.empty() ? folder : folder / "local-basket.json";
}

void BasketHandler::updateBasket(json entry, const std::string& state, bool menu)
{
    json& list = basket();
    if (!list.is_array())
        list = json::array();
    if (!menu) {
        const json id = entry.value("product_id", json());
        for (json& existing : list)
            if (isOrderEntry(existing) && existing.value("product_id", json()) == id) {
                existing = std::move(entry);
                saveBasketToFIle(list, state);
                return;
            }
    }
    if (!list.empty() && isPanelEntry(list.back())) {
        // In front of the last order entry, not of the panel: [A, panel] + B gives [B, A, panel].
        const std::size_t at = list.size() >= 2 ? list.size() - 2 : 0;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    } else {
        list.push_back(std::move(entry));
        list.push_back(panelEntry());
    }
    saveBasketToFIle(list, state);
}

void BasketHandler::removeBasket(std::size_t position)
{
    json& list = basket();
    if (list.is_array() && list.size() == 2)
        list = json::array();
    else if (list.is_array() && position >= 1 && position <= list.size())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position - 1));
    saveBasketToFIle(list, orderState::building);
}

void BasketHandler::fillBasketData(json basketList, const std::string& state)
{
    if (!basketList.is_array())
        basketList = json::array();
    json& data = m_order["data"];
    const OrderMoment moment = m_clock();
    data["date"] = orderDate(moment);
    data["hour"] = orderHour(moment);
    data["history_date"] = historyDate(moment);
    if (basketList.empty()) {
        m_currentBasketState = basketState::noBasket;
        data["products"] = json::array();
        data["state"] = basketState::noBasket;
        return;
    }
    m_currentBasketState = basketState::productAdded;
    const double total = totalToPay(basketList, m_properties.DelvryArr);
    data["products"] = std::move(basketList);
    data["state"] = state;
    data["total"] = total;
}

double BasketHandler::totalToPay(const json& basketList, const DeliveryCharge& delivery)
{
    return pricing::orderTotal(basketList, delivery.isDelv == "Yes" ? delivery.exPrice : 0);
}

bool BasketHandler::saveBasketToFIle(json basketList, const std::string& state)
{
    fillBasketData(std::move(basketList), state);
    // A basket put aside is the one the next home page gives back: edits made meanwhile (after
    // ordering a past order again) must reach it, or that home page would undo them.
    if (m_tmpBaske)
        m_tmpBaske = basket();
    return writeBasketFile();
}

bool BasketHandler::saveToFile()
{
    return writeBasketFile();
}

bool BasketHandler::writeBasketFile()
{
    const std::filesystem::path file = basketFile();
    if (file.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!m_tmpBaske && !m_inFlight)
        return !engine::io::writeJsonFile(file, m_order, -1).has_value();
    json own = m_order;
    // While a past order is viewed the record shows its products, but the file is the customer's own
    // basket: a save made meanwhile (an answer of the shop) must not put the viewed ones in its place.
    if (m_tmpBaske)
        own["data"]["products"] = *m_tmpBaske;
    if (m_inFlight)
        own[MessageInFlight::FileKey] = m_inFlight->toJson();
    return !engine::io::writeJsonFile(file, own, -1).has_value();
}

bool BasketHandler::setMessageInFlight(std::optional<MessageInFlight> message)
{
    std::swap(m_inFlight, message);
    if (writeBasketFile())
        return true;
    m_inFlight = std::move(message);
    return false;
}

void BasketHandler::loadFromBasket()
{
    const std::filesystem::path file = basketFile();
    if (file.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const engine::io::JsonReadResult read = engine::io::readJsonFile(file);
    if (read.status == engine::io::JsonReadResult::Status::Missing) {
        writeBasketFile();
        return;
    }
    // An unreadable file is left for the next save to replace; memory keeps what it had.
    if (!read.ok() || !read.value.is_object())
        return;
    m_order = read.value;
    m_inFlight.reset();
    if (const auto kept = m_order.find(MessageInFlight::FileKey); kept != m_order.end()) {
        m_inFlight = MessageInFlight::fromJson(*kept);
        m_order.erase(kept);
    }
    json& data = m_order["data"];
    if (!data.is_object())
        data = freshOrder()["data"];
    if (!data["products"].is_array())
        data["products"] = json::array();
    m_currentBasketState = data["products"].empty() ? basketState::noBasket : basketState::productAdded;
}

void BasketHandler::cleanBasket()
{
    m_order = freshOrder();
    m_inFlight.reset();
    m_currentBasketState = basketState::noBasket;
    // The surcharge was the ended order's: the next basket is charged only one accepted for it.
    m_properties.DelvryArr = {};
    // The emptied basket first: an end of the app in between must not leave an order that was sent
    // in a basket that no order status protects, where it could be sent a second time.
    saveBasketToFIle(json::array(), basketState::noBasket);
    m_data.setUserDefault(settingsKeys::orderStatus, eventType::noOrder);
}

void BasketHandler::forgetBasket()
{
    m_order = freshOrder();
    m_inFlight.reset();
    m_currentBasketState = basketState::noBasket;
    m_tmpBaske.reset();
    m_lastHistoryBasket.reset();
    m_menusOrder = json::object();
}

void BasketHandler::addCurrentOrderToBasket()
{
    json own = m_tmpBaske && m_tmpBaske->is_array() ? *m_tmpBaske : json::array();
    for (const json& past : basket()) {
        if (!isOrderEntry(past))
            continue;
        // Menus are never merged, here as when they are added: each is its own composition.
        const bool menu = past.value("profile", json()) == "menu";
        auto same = menu ? own.end() : std::find_if(own.begin(), own.end(), [&past](const json& entry) {
            return isOrderEntry(entry) && entry.value("profile", json()) != "menu" &&
                   entry.value("product_id", json()) == past.value("product_id", json());
        });
        if (same == own.end()) {
            own.insert(own.begin(), past);
            continue;
        }
        const json pastQty = past.value("qty", json());
        json& qty = (*same)["qty"];
        if (qty.is_number_integer() && pastQty.is_number_integer())
            qty = qty.get<long long>() + pastQty.get<long long>();
        else
            qty = number(qty) + number(pastQty);
        (*same)["total"] = pricing::lineTotal(number(same->value("price", json())), number(qty));
    }
    if (productCount(own) > 0 && !isPanelEntry(own.back()))
        own.push_back(panelEntry());
    m_tmpBaske = std::move(own);
}

std::string BasketHandler::getOrderId() const
{
    const OrderMoment moment = m_clock();
    return accountId() + "_" + orderDate(moment) + "_" + orderHour(moment);
}

std::string BasketHandler::getFileName(int code) const
{
    const OrderMoment moment = m_clock();
    return lowerCase(accountId() + "_" + std::to_string(code) + "_" + orderDate(moment) + "_" +
                     orderHour(moment) + ".json");
}

void BasketHandler::addToMenuOrderList(const std::string& menuId, json record)
{
    if (!m_menusOrder.contains(menuId))
        m_menusOrder[menuId] = std::move(record);
}

std::vector<MenuGroupChoice> BasketHandler::getProducts(const json& params) const
{
    std::vector<MenuGroupChoice> choices;
    const json data = params.is_object() ? params.value("data", json::object()) : json::object();
    const std::string categoryId = idText(data.value("id", json()));
    const auto& categories = m_catalog.CategoriesList();
    const auto category =
        std::find_if(categories.begin(), categories.end(),
                     [&categoryId](const CategoryPtr& c) { return c && c->id == categoryId; });
    if (category == categories.end())
        return choices;
    const json references = data.value("products", json::array());
    for (const json& reference : references) {
        if (!reference.is_object())
            continue;
        const std::string id = idText(reference.value("id", json()));
        for (const ProductPtr& product : (*category)->products) {
            if (!product || product->id != id)
                continue;
            MenuGroupChoice choice{reference, product, {}};
            if (reference.contains("unit")) {
                const std::string unit = idText(reference["unit"]);
                for (const Variant& variant : product->variants)
                    if (variant.id == unit)
                        choice.selectedVariant.push_back(variant);
            } else if (const ProductPtr listed = m_catalog.product(id)) {
                choice.selectedVariant = listed->variants;
            }
            choices.push_back(std::move(choice));
        }
    }
    return choices;
}

} // namespace velmora::app

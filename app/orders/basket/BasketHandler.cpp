// SPDX-License-Identifier: MIT
#include "app/orders/basket/BasketHandler.h"

#include "app/content/catalog/ShopPaths.h"
#include "app/content/catalog/ShopText.h"
#include "app/core/Enumerations.h"
#include "app/core/EventPayloads.h"
#include "engine/io/JsonFile.h"
#include "app/core/SettingsKeys.h"
#include "app/orders/order/OrderJson.h"
#include "app/orders/pricing/PriceRules.h"

#include <algorithm>
#include <cctype>

namespace velmora::app {

namespace {

using json = nlohmann::ordered_json;

// Holds the current order, changes its lines as the customer edits them and keeps them in
// local-basket.json in the current shop's order folder. Edits go through saveBasketToFIle, which
// has fillBasketData renew the date, total and state and then writes the file. While a past order
// is viewed, m_tmpBaske keeps the customer's own lines, and those go to the file instead of the
// shown ones. The message in flight shares that file, and loadFromBasket reads both back. Paths
// are formed from the stored shop id at each call, so they follow a change of shop.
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
            updateBasket(OrderLine(update.basket), update.state, update.menu);
        });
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
    // An empty folder is passed on as it is: joined with the name it would become a relative path,
    // and writeBasketFile would no longer see that there is no valid shop.
    return folder.empty() ? folder : folder / "local-basket.json";
}

// Keeps a non-empty list ending in a panel line: the first entry turns [] into [A, panel]. Menus
// skip the search for an equal product, so each one becomes a line of its own.
void BasketHandler::updateBasket(OrderLine entry, const std::string& state, bool menu)
{
    Lines& lines = m_order.lines;
    if (!menu) {
        const json id = entry.productId();
        for (OrderLine& existing : lines)
            if (existing.isOrder() && existing.productId() == id) {
                // The new entry replaces the old line whole, quantity included: a line of 2
                // replaced by an entry of 1 ends as 1, not 3.
                existing = std::move(entry);
                saveBasketToFIle(lines, state);
                return;
            }
    }
    if (!lines.empty() && lines.back().isPanel()) {
        // In front of the last order line, not of the panel: [A, panel] + B gives [B, A, panel].
        const std::size_t at = lines.size() >= 2 ? lines.size() - 2 : 0;
        // With three lines the index is 1, so [B, A, panel] + C gives [B, C, A, panel]. The panel
        // stays last.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    } else {
        lines.push_back(std::move(entry));
        lines.push_back(OrderLine::panel());
    }
    saveBasketToFIle(lines, state);
}

// The position counts from 1: removing 1 from [A, B, panel] leaves [B, panel]. Two lines are one
// entry and its panel, so that case empties the list without looking at the position; a panel
// alone would otherwise remain.
void BasketHandler::removeBasket(std::size_t position)
{
    Lines& lines = m_order.lines;
    if (lines.size() == 2)
        lines.clear();
    else if (position >= 1 && position <= lines.size())
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(position - 1));
    saveBasketToFIle(lines, orderState::building);
}

// The position counts from 1. Returns false, with nothing changed or saved, for a position outside
// the list, an entry that is not an object, or a decrease at quantity 1 or less. With a delta of
// -1, 2 becomes 1 and 1 is refused; taking the line out is left to removeBasket.
bool BasketHandler::changeQuantity(std::size_t position, int delta)
{
    Lines& lines = m_order.lines;
    if (position == 0 || position > lines.size() || !lines[position - 1].entry().is_object())
        return false;
    OrderLine& line = lines[position - 1];
    const int qty = static_cast<int>(line.quantity().value_or(0));
    if (delta < 0 && qty <= 1)
        return false;
    line.setQuantity(qty + delta);
    line.setTotal(pricing::lineTotal(line.priceAsGiven().value_or(0), qty + delta));
    saveBasketToFIle(lines, orderState::building);
    return true;
}

void BasketHandler::fillBasketData(Lines lines, const std::string& state)
{
    // One reading of the clock serves all three texts, so the date and hour cannot fall on
    // different sides of midnight.
    const OrderMoment moment = m_clock();
    m_order.date = orderDate(moment);
    m_order.hour = orderHour(moment);
    m_order.historyDate = historyDate(moment);
    if (lines.empty()) {
        m_currentBasketState = basketState::noBasket;
        m_order.lines.clear();
        m_order.state = basketState::noBasket;
        return;
    }
    m_currentBasketState = basketState::productAdded;
    // The total has to be worked out before the next line moves the lines away.
    m_order.total = totalToPay(lines, m_properties.DelvryArr);
    m_order.lines = std::move(lines);
    m_order.state = state;
}

double BasketHandler::totalToPay(const Lines& lines, const DeliveryCharge& delivery)
{
    // Only the exact text "Yes" brings in the surcharge: an exPrice of 2.5 is then passed on, and
    // with any other text 0 is.
    return pricing::orderTotal(lines, delivery.isDelv == "Yes" ? delivery.exPrice : 0);
}

// The lines come by value because callers pass m_order.lines itself, which fillBasketData clears
// or overwrites.
bool BasketHandler::saveBasketToFIle(Lines lines, const std::string& state)
{
    fillBasketData(std::move(lines), state);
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

// Returns false when there is no valid shop or the write fails. It writes the order as it stands,
// without renewing date, total or state.
bool BasketHandler::writeBasketFile()
{
    const std::filesystem::path file = basketFile();
    if (file.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    json record = orderJson::toJson(m_order);
    // While a past order is viewed the record shows its lines, but the file is the customer's own
    // basket: a save made meanwhile (an answer of the shop) must not put the viewed ones in its place.
    if (m_tmpBaske)
        record["data"]["products"] = orderJson::toJson(*m_tmpBaske);
    if (m_inFlight)
        record[MessageInFlight::FileKey] = m_inFlight->toJson();
    // writeJsonFile gives back a value only on failure, hence the negation.
    return !engine::io::writeJsonFile(file, record, -1).has_value();
}

bool BasketHandler::setMessageInFlight(std::optional<MessageInFlight> message)
{
    // After the swap the parameter holds the former message, so a failed write can put it back and
    // memory does not claim a message the file lacks. An empty optional takes the message out of
    // the file.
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
        // With no file yet, one is made from the order in memory. When the shop changes,
        // forgetBasket has to come first, or the former shop's lines would be written into the new
        // shop's folder.
        writeBasketFile();
        return;
    }
    // An unreadable file is left for the next save to replace; memory keeps what it had.
    if (!read.ok() || !read.value.is_object())
        return;
    m_order = orderJson::fromJson(read.value);
    // Cleared first, so a file without the key does not leave the message of an earlier basket
    // behind.
    m_inFlight.reset();
    if (const auto kept = read.value.find(MessageInFlight::FileKey); kept != read.value.end())
        m_inFlight = MessageInFlight::fromJson(*kept);
    // The basket state is derived from the lines, not read from the file.
    m_currentBasketState = m_order.lines.empty() ? basketState::noBasket : basketState::productAdded;
}

// Ends the order in memory, in the file and in the stored order status. A basket put aside is not
// reset but emptied, as saveBasketToFIle copies the empty lines into it.
void BasketHandler::cleanBasket()
{
    m_order = Order();
    m_inFlight.reset();
    m_currentBasketState = basketState::noBasket;
    // The surcharge was the ended order's: the next basket is charged only one accepted for it.
    m_properties.DelvryArr = {};
    // The emptied basket first: an end of the app in between must not leave an order that was sent
    // in a basket that no order status protects, where it could be sent a second time.
    saveBasketToFIle({}, basketState::noBasket);
    m_data.setUserDefault(settingsKeys::orderStatus, eventType::noOrder);
}

// Clears memory only. The file and the order status stay, so loadFromBasket can bring the basket
// back, unlike after cleanBasket.
void BasketHandler::forgetBasket()
{
    m_order = Order();
    m_inFlight.reset();
    m_currentBasketState = basketState::noBasket;
    m_tmpBaske.reset();
    m_lastHistoryBasket.reset();
    m_menusOrder.clear();
}

void BasketHandler::choosePeriod(const std::string& period)
{
    m_order.deliveryHour = period;
    saveBasketToFIle(basket(), m_currentBasketState);
}

// Writes without fillBasketData, unlike choosePeriod, so the date, hour, total and state that
// prepareNewOrder or the last save left are kept.
void BasketHandler::takeProposedPeriod(const std::string& period)
{
    m_order.deliveryHour = period;
    saveToFile();
}

// Stamps the order in memory and does not save it, so the caller has to. The lines and total are
// not touched: they are those of the last change.
const Order& BasketHandler::prepareNewOrder(const NewOrderStamp& stamp)
{
    m_order.eventType = stamp.code;
    m_order.senderId = accountId();
    m_order.adresseeId = shopId();
    m_order.pushToken = stamp.pushToken;
    m_order.pushOs = stamp.pushOs;
    m_order.payTokenId = stamp.payTokenId;
    m_order.shopSubFlag = stamp.shopSubFlag;
    m_order.shopAccntId = stamp.shopAccntId;
    const OrderMoment moment = m_clock();
    m_order.date = orderDate(moment);
    m_order.historyDate = historyDate(moment);
    m_order.hour = orderHour(moment);
    m_order.orderId = getOrderId();
    m_order.state = orderState::validated;
    m_order.deliveryType = stamp.deliveryType;
    return m_order;
}

// From here until restorePutAsideBasket the file receives these lines, whatever is shown. A second
// call in between would replace them with the shown lines.
void BasketHandler::putBasketAside()
{
    m_tmpBaske = std::move(m_order.lines);
    // A moved-from vector need not be empty, so it is cleared explicitly.
    m_order.lines.clear();
}

void BasketHandler::restorePutAsideBasket()
{
    if (!m_tmpBaske)
        return;
    m_order.lines = std::move(*m_tmpBaske);
    m_tmpBaske.reset();
}

// Merges the shown past order into a copy of the customer's basket and leaves the shown lines
// alone. With own lines [A, panel] and past lines [A, B, panel], the past quantity of A goes onto
// the existing line and B goes in front, giving [B, A, panel].
void BasketHandler::addCurrentOrderToBasket()
{
    Lines own = m_tmpBaske ? *m_tmpBaske : Lines();
    for (const OrderLine& past : basket()) {
        if (!past.isOrder())
            continue;
        // Menus are never merged, here as when they are added: each is its own composition.
        auto same =
            past.isMenu() ? own.end() : std::find_if(own.begin(), own.end(), [&past](const OrderLine& line) {
                return line.isOrder() && !line.isMenu() && line.productId() == past.productId();
            });
        if (same == own.end()) {
            // Inserting in front keeps the panel last; several new lines therefore end up in
            // reverse order.
            own.insert(own.begin(), past);
            continue;
        }
        same->addQuantityOf(past);
        same->setTotal(pricing::lineTotal(same->price().value_or(0), same->quantity().value_or(0)));
    }
    // Needed when the customer's basket was empty, as the loop copies no panel. The count is
    // tested first because back() on an empty list is undefined.
    if (productCount(own) > 0 && !own.back().isPanel())
        own.push_back(OrderLine::panel());
    m_tmpBaske = std::move(own);
}

// The shown lines are copied before they are replaced, so that backToPastOrder can show them
// again. m_tmpBaske stays filled with the merged list, which is how later edits reach both it and
// the file.
void BasketHandler::orderAgain()
{
    Lines shown = basket();
    addCurrentOrderToBasket();
    m_lastHistoryBasket = std::move(shown);
    m_order.lines = m_tmpBaske ? *m_tmpBaske : Lines();
    saveBasketToFIle(basket(), orderState::building);
}

// Works once per orderAgain, since the kept lines are moved out. Nothing is written: the file goes
// on holding the merged basket.
void BasketHandler::backToPastOrder()
{
    if (!m_lastHistoryBasket)
        return;
    m_order.lines = std::move(*m_lastHistoryBasket);
    m_lastHistoryBasket.reset();
}

std::string BasketHandler::getOrderId() const
{
    const OrderMoment moment = m_clock();
    return accountId() + "_" + orderDate(moment) + "_" + orderHour(moment);
}

// Account "P1" with code 3 gives a name starting with "p1_3_". The whole name is put in lower
// case, while getOrderId keeps the id's case.
std::string BasketHandler::getFileName(int code) const
{
    const OrderMoment moment = m_clock();
    return lowerCase(accountId() + "_" + std::to_string(code) + "_" + orderDate(moment) + "_" +
                     orderHour(moment) + ".json");
}

// Resolves a menu group's product references within one category, in the order of the references.
// An unknown category gives an empty list, and a reference without a product in that category is
// dropped.
std::vector<MenuGroupChoice> BasketHandler::getProducts(const json& params) const
{
    std::vector<MenuGroupChoice> choices;
    const json data = params.is_object() ? params.value("data", json::object()) : json::object();
    const std::string categoryId = idText(data.value("id", json())).value_or("");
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
        const std::string id = idText(reference.value("id", json())).value_or("");
        for (const ProductPtr& product : (*category)->products) {
            if (!product || product->id != id)
                continue;
            MenuGroupChoice choice{reference, product, {}};
            // A reference with a unit offers only the variant of that id, so product 7 listed with
            // units 1 and 2 gives two choices of one variant each. Without a unit all variants of
            // the catalog's own entry are offered. The choice is added even when no variant was
            // found, with selectedVariant empty.
            if (reference.contains("unit")) {
                const std::string unit = idText(reference["unit"]).value_or("");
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

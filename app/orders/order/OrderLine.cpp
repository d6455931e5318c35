// SPDX-License-Identifier: MIT
#include "app/orders/order/OrderLine.h"

#include <cmath>
#include <cstdlib>

namespace velmora::app {

namespace {

using json = nlohmann::ordered_json;

std::optional<double> numberOf(const json& entry, const char* member)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto found = entry.find(member);
    if (found == entry.end() || !found->is_number())
        return std::nullopt;
    return found->get<double>();
}

std::string textOf(const json& entry, const char* member)
{
    if (!entry.is_object())
        return {};
    const auto found = entry.find(member);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

OrderLine::OrderLine(json entry)
    : m_entry(std::move(entry))
{
}

OrderLine OrderLine::panel()
{
    return OrderLine(json{{"type", "panel"}});
}

OrderLine::Kind OrderLine::kind() const
{
    const std::string type = textOf(m_entry, "type");
    if (type == "order")
        return Kind::Order;
    if (type == "panel")
        return Kind::Panel;
    return Kind::Other;
}

std::string OrderLine::profile() const
{
    return textOf(m_entry, "profile");
}

OrderLine::json OrderLine::productId() const
{
    return m_entry.is_object() ? m_entry.value("product_id", json()) : json();
}

std::optional<std::string> OrderLine::productIdText() const
{
    const json id = productId();
    if (id.is_string())
        return id.get<std::string>();
    if (id.is_number_integer())
        return std::to_string(id.get<long long>());
    if (id.is_number())
        return id.dump();
    return std::nullopt;
}

std::string OrderLine::title() const
{
    return textOf(m_entry, "title");
}

std::optional<double> OrderLine::quantity() const
{
    return numberOf(m_entry, "qty");
}

bool OrderLine::hasWholeQuantity() const
{
    const std::optional<double> qty = quantity();
    return qty && std::isfinite(*qty) && std::floor(*qty) == *qty;
}

std::optional<double> OrderLine::price() const
{
    return numberOf(m_entry, "price");
}

std::optional<double> OrderLine::priceAsGiven() const
{
    if (const std::optional<double> number = price())
        return number;
    const std::string text = textOf(m_entry, "price");
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size())
        return std::nullopt;
    return number;
}

std::optional<double> OrderLine::total() const
{
    return numberOf(m_entry, "total");
}

void OrderLine::setQuantity(long long quantity)
{
    if (m_entry.is_object())
        m_entry["qty"] = quantity;
}

void OrderLine::addQuantityOf(const OrderLine& other)
{
    if (!m_entry.is_object())
        return;
    const json pastQty = other.m_entry.is_object() ? other.m_entry.value("qty", json()) : json();
    json& qty = m_entry["qty"];
    if (qty.is_number_integer() && pastQty.is_number_integer())
        qty = qty.get<long long>() + pastQty.get<long long>();
    else
        qty = (qty.is_number() ? qty.get<double>() : 0) + (pastQty.is_number() ? pastQty.get<double>() : 0);
}

void OrderLine::setTotal(double total)
{
    if (m_entry.is_object())
        m_entry["total"] = total;
}

} // namespace velmora::app

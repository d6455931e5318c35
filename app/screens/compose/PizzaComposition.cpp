// SPDX-License-Identifier: MIT
#include "app/screens/compose/PizzaComposition.h"

#include "app/content/catalog/PriceText.h"
#include "app/screens/compose/BasketLines.h"

namespace velmora::app {

// Holds the choices for one pizza and works out prices, texts and the basket entry from them on
// request. Only the supplements' price is stored, so it has to be set together with the added
// names. The sizes are read once here from m_pizza, which must therefore be non-null and stay
// declared before m_sizes.
PizzaComposition::PizzaComposition(ProductPtr pizza)
    : m_pizza(std::move(pizza))
    , m_sizes(basketLines::variantListOf(*m_pizza))
{
}

const DoughVariant* PizzaComposition::dough() const
{
    // The position is 1 even for a pizza without doughs; 1 <= 0 then fails and the result is null.
    return m_doughPosition <= m_pizza->dough_variant.size() ? &m_pizza->dough_variant[m_doughPosition - 1]
                                                            : nullptr;
}

void PizzaComposition::setSizePosition(std::size_t position)
{
    // Zero is refused as well, since the unsigned position minus 1 would wrap around.
    if (position >= 1 && position <= m_sizes.size())
        m_sizePosition = position;
}

void PizzaComposition::setDoughPosition(std::size_t position)
{
    if (position >= 1 && position <= m_pizza->dough_variant.size())
        m_doughPosition = position;
}

void PizzaComposition::setAdded(std::vector<std::string> added, double supplementsPrice)
{
    m_added = std::move(added);
    m_supplementsPrice = supplementsPrice;
}

double PizzaComposition::linePrice() const
{
    return pricing::pizzaPrice(size(), dough(), m_supplementsPrice);
}

double PizzaComposition::lineTotal() const
{
    return pricing::lineTotal(linePrice(), m_quantity);
}

std::vector<std::string> PizzaComposition::components() const
{
    return pricing::components(m_removed, m_added);
}

std::string PizzaComposition::removalText() const
{
    std::string text;
    for (std::size_t i = 0; i < m_removed.size(); ++i)
        text += (i == 0 ? "-" : ", ") + asciiLower(m_removed[i]);
    return text;
}

std::string PizzaComposition::supplementsText() const
{
    std::string text;
    for (std::size_t i = 0; i < m_added.size(); ++i)
        text += (i == 0 ? "-suppléments:" : ", ") + asciiLower(m_added[i]);
    return text;
}

PizzaComposition::json PizzaComposition::line(const std::string& subtitle) const
{
    json line = json::object();
    line["type"] = "order";
    line["profile"] = "pizza";
    line["product_id"] = basketLines::lineProductId(*m_pizza, m_sizePosition);
    line["title"] = basketLines::productTitle(*m_pizza);
    line["subtitle"] = subtitle;
    // size() reads through at(), which throws if the list of sizes is empty.
    line["variantLabel"] = size().title.value_or("");
    line["unit"] = size().unit.value_or("");
    line["price"] = linePrice();
    line["qty"] = m_quantity;
    line["total"] = lineTotal();
    line["dough"] = dough() ? dough()->label.value_or("") : "";
    // Carries the added supplements too, not just the removals the key speaks of.
    line["removed_components"] = components();
    return line;
}

std::string PizzaComposition::doughPickerText(const DoughVariant& dough)
{
    std::string text = dough.label.value_or("");
    // A surcharge of zero or less leaves the label alone.
    if (dough.add_price > 0)
        text += " +" + plainNumber(dough.add_price) + "€";
    return text;
}

} // namespace velmora::app

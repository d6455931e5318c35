// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/catalog/Product.h"
#include "app/screens/compose/CompositionScreen.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace velmora::engine {
class Text;
}

namespace velmora::app {

/// `quantitySelectionScene`: the variants of a product with a quantity each; the order button puts
/// the chosen quantities into the basket as "simple-product" lines. Quantities are absolute: a
/// variant the basket holds starts from the basket's quantity.
///
/// In menu mode (`comesFromMenu`) it only lists the variants: the first touch on a row hands its
/// position to `callback` (a RecordCallback, field `selectedRow`).
///
/// Parameters: `title`, `index`, `lastIndex`, `subTitle` (texts and numbers), `target` (ProductPtr);
/// `numOfVariants` is accepted and not used.
class QuantitySelectionScene : public CompositionScreen {
public:
    static constexpr const char* Name = "quantitySelectionScene";

    using CompositionScreen::CompositionScreen;

    /// The pending lines, in the order their rows were first changed.
    const std::vector<nlohmann::ordered_json>& pendingLines() const { return m_pending; }

protected:
    void build(const engine::Record& params) override;
    void onBack() override;
    std::string basketReturnName() const override { return Name; }

private:
    struct Row {
        int quantity = 0;
        engine::Text* quantityText = nullptr;
    };

    void buildRows(double top, double bottom);
    void change(std::size_t position, int delta);
    void record(std::size_t position);
    void order();
    void pick(std::size_t position);
    void showTotal();

    ProductPtr m_product;
    std::vector<Variant> m_variants;
    std::string m_productTitle;
    std::string m_subtitle;
    bool m_menuMode = false;
    engine::RecordCallback m_callback;
    double m_total = 0;
    std::vector<Row> m_rows;
    std::vector<nlohmann::ordered_json> m_pending;
    engine::Text* m_totalText = nullptr;
};

} // namespace velmora::app

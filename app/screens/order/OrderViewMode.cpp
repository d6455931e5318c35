// SPDX-License-Identifier: MIT
#include "app/screens/order/OrderViewMode.h"

#include "app/screens/SceneNames.h"

namespace velmora::app {

// Reads the order screen's parameters into a view mode, which stays at none unless they name a
// known way in.
OrderViewMode OrderViewMode::of(const engine::Record& params)
{
    OrderViewMode mode;
    if (params.text(catalogParams::type) != "viewer")
        return mode;
    // Options may be a record or a text; a record settles the kind at once.
    if (const auto* options = params.get<engine::Record>(catalogParams::options)) {
        mode.kind = Kind::catalog;
        mode.catalogRecord = *options;
        return mode;
    }
    const std::string options = params.text(catalogParams::options);
    // Any other text leaves the kind at none.
    if (options == "history")
        mode.kind = Kind::history;
    else if (options == "historyPrev")
        mode.kind = Kind::historyPrev;
    return mode;
}

} // namespace velmora::app

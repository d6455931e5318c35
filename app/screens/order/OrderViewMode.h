// SPDX-License-Identifier: MIT
#pragma once

#include "engine/runtime/Record.h"

#include <string>

namespace velmora::app {

/// How the order screen was opened, which decides where its back button leads.
struct OrderViewMode {
    enum class Kind {
        none,        ///< from the home page, after a shop answer, back from the account screen
        catalog,     ///< from a catalog screen's basket button: back to it with its own parameters
        historyPrev, ///< after ordering a past order again: back to that past order
        history,     ///< a past order, read-only: back to the history list
    };

    Kind kind = Kind::none;
    /// The catalog screen's own parameters (kind catalog).
    engine::Record catalogRecord;

    /// The mode of the order screen's parameters: `options` counts only with `type` "viewer".
    static OrderViewMode of(const engine::Record& params);
    bool isHistory() const { return kind == Kind::history; }
};

} // namespace velmora::app

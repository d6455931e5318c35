// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace velmora::app {

/// Logs (category "velmora.payloads", as a warning) that a record of the wrong shape was refused:
/// `what` names the record (an event, a dialog's options), `problem` says which field was wrong.
/// Field values are never logged: they may be a customer's data.
void logRefusal(std::string_view what, std::string_view problem);

} // namespace velmora::app

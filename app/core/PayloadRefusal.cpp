// SPDX-License-Identifier: MIT
#include "app/core/PayloadRefusal.h"

#include <QLoggingCategory>

namespace velmora::app {

namespace {
// Writes each refusal as one warning in its own logging category.
Q_LOGGING_CATEGORY(payloads, "velmora.payloads")
} // namespace

void logRefusal(std::string_view what, std::string_view problem)
{
    // A view need not be null-terminated, so "%.*s" takes each length, as an int.
    qCWarning(payloads, "refused %.*s: %.*s", static_cast<int>(what.size()), what.data(),
              static_cast<int>(problem.size()), problem.data());
}

} // namespace velmora::app

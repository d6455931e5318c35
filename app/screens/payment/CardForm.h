// SPDX-License-Identifier: MIT
#pragma once

#include "app/core/PaymentClient.h"

#include <optional>
#include <string>

namespace velmora::app {

/// The five values of the card payment form, as its fields last reported them.
struct CardForm {
    /// The fields of the form, in the order the checks run.
    enum class Field { Name, Number, Month, Year, SecurityCode };

    std::string name;
    std::string number;
    std::string month;
    std::string year;
    std::string securityCode;

    /// What the first failing check says, and the field it is about; `clearField` when the value
    /// counts as empty, which clears its field.
    struct Problem {
        std::string message;
        Field field;
        bool clearField = false;
    };

    /// The checks in their order; nothing when every value passes. The messages are shown as they
    /// stand, trailing blanks included.
    std::optional<Problem> check() const;

    /// The card as the payment service takes it: a one-character month gets a leading "0".
    CardFields card() const;

    /// No letter or digit at all.
    static bool isEmpty(const std::string& value);
};

} // namespace velmora::app

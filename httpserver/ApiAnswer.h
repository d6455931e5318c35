// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

namespace velmora::http {

/// What an operation answers, apart from HTTP: the status and the JSON body.
struct ApiAnswer {
    int status = 200;
    nlohmann::ordered_json body;
};

} // namespace velmora::http

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace velmora::app {

/// Whether a shop answer's file name is addressed to this account: the account id must stand in it as
/// a whole token, after the name's start or a "_", and before a "_" or a ".", as in
/// "dupont75_102_202437_95.json". So "dupont7" does not read the answers of "dupont75". The id is
/// compared as plain text ("-" and "." in it are ordinary characters).
bool isAnswerFor(std::string_view answerName, std::string_view accountId);

} // namespace velmora::app

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace velmora::app {

/// Whether a shop answer's file name is addressed to this account. The shop names each answer
/// "<account id>_<code>_…", as in "dupont75_102_202437_95.json": the name must begin with the id,
/// followed by "_", the code's digits and "_". An id found anywhere else in a name does not count,
/// so "gall29" does not read "le_gall29_102_….json" nor "1" read "dupont69_111_….json". The id is
/// compared as plain text ("-" and "." in it are ordinary characters).
bool isAnswerFor(std::string_view answerName, std::string_view accountId);

} // namespace velmora::app

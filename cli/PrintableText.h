// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace velmora::cli {

/// The text as a terminal may be given it when it came from outside: valid UTF-8 passes unchanged,
/// while everything a terminal acts on or cannot show is written as a visible escape, so a text can
/// neither start a line of its own, move the cursor, retitle the window nor hide what follows it.
///
///   newline, CR, tab            \n  \r  \t
///   other C0 controls, DEL      \x1b, \x7f, ...
///   C1 controls (U+0080-U+009F) \u009b, ...
///   bytes that are not UTF-8    \xff, ... (one escape per byte: overlong forms, surrogates and
///                               code points beyond U+10FFFF included)
///   the backslash itself        \\  (so an escape in the output always means one in the text)
std::string printable(std::string_view text);

} // namespace velmora::cli

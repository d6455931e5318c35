// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::accountid {

/// The longest account id the service takes from a device, in bytes.
inline constexpr std::size_t MaxLength = 64;
/// The longest id the rule forms: the service may add "-" and up to seven digits to tell apart the
/// devices that form the same id ("dupont75-2"), and stays within MaxLength.
inline constexpr std::size_t MaxFormedLength = 56;

/// The account id formed from a customer's name and postal code: the name with its accents folded
/// (é → e, Œ → oe, ß → ss, ...), then the first two characters of the postal code, or "0" without
/// one; in lower case, a space and every other character outside a–z, 0–9, "_" and "-" written as
/// "_" ("Dupont", "75011" gives "dupont75"; "Zu Vava", "" gives "zu_vava0"). The name is cut so that
/// the id holds at most MaxFormedLength characters. The id names the account's file and travels in
/// order file names, so it holds nothing that could leave a folder nor a broken character. Nothing
/// when the name yields no character.
std::optional<std::string> formAccountId(std::string_view name, std::string_view postalCode);

/// Why an account id a device sends cannot name a file or an answer, as the end of a sentence
/// ("must not hold \"/\""), or an empty text when it can.
std::string problemWithAccountId(std::string_view accountId);

} // namespace velmora::accountid

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::service {

/// One storage request a device wants signed.
struct StorageAsk {
    std::string method; ///< "GET", "PUT" or "DELETE"
    std::string key;    ///< the object's key below the bucket, as the device names it
    std::string contentMd5;
    std::string contentType;
};

/// Who asks, and about which shop.
struct StorageScope {
    std::string shopId;
    std::string eventFolder; ///< the shop's "global_event_folder"
    /// Set once the request proved the account with its secret; without it only the shop's content
    /// may be read.
    std::optional<std::string> accountId;
};

/// What a request may do: the key to sign (an account's history copy lives under a key of its own),
/// or why it is refused.
struct StorageVerdict {
    std::optional<std::string> key;
    std::string refusal;
};

/// The requests a customer's device is entitled to, every other one refused:
/// - anyone who names a shop: GET of the credits page, of the shop's content-updates files and of its
///   hour file;
/// - the proven account: PUT and GET of its own message files in the shop's event folder, GET and
///   DELETE of its own answers in the shop's answer folder, PUT of its history copy.
/// A PUT must name the Content-MD5 and Content-Type it sends, which the signature binds.
StorageVerdict judgeStorageAsk(const StorageScope& scope, const StorageAsk& ask);

/// Whether a message or answer file name is the account's: "<account id>_", then the name's digit
/// groups "<code>_<date>_<time>", an optional "-<n>" and ".json", and nothing else. The shape is
/// checked to its end because account ids may hold "_": with "a0" and "a0_12" both taken, a prefix
/// alone would give "a0" the names of "a0_12". Message names are lower case, so the id's lower-case
/// form counts as well.
bool isOwnFileName(std::string_view name, std::string_view accountId);

/// "v1.0/pizza-shops/<shop>/EVENT_CONSUMERS/" and "v1.0/pizza-shops/<event folder>/".
std::string answerPrefixOf(std::string_view shopId);
std::string messagePrefixOf(std::string_view eventFolder);
/// Where an account's history copy for a shop is kept: beside the shop's history folder, one per
/// account, so that no customer's upload replaces another's.
std::string historyKeyOf(std::string_view shopId, std::string_view accountId);

/// Whether a text can stand as one segment of a key: not empty, no "/", no "..", no control character.
bool isKeySegment(std::string_view text);
/// Whether a text is one or more such segments separated by "/" (an event folder may be nested).
bool isKeyPath(std::string_view text);

} // namespace velmora::service

// SPDX-License-Identifier: MIT
#pragma once

#include "app/content/cloud/CloudS3.h"
#include "app/orders/basket/MessageInFlight.h"

#include <functional>
#include <string>

namespace velmora::app {

/// What storage says of a message whose upload may or may not have landed.
enum class MessageArrival {
    Stored,  ///< the shop's event folder holds it, or the shop has answered it already
    Absent,  ///< neither the event folder nor the answers know it: it never arrived
    Unknown, ///< storage could not be asked, or gave no clear answer
};

/// Where to look for a message in flight.
struct MessageWhereabouts {
    MessageInFlight message;
    std::string messageFolder; ///< "v1.0/pizza-shops/<global event folder>"
    std::string answerPrefix;  ///< "v1.0/pizza-shops/<shop>/EVENT_CONSUMERS/"
    std::string accountId;
};

/// Finds out whether a message reached the shop, through signed requests of the app's own: first its
/// file in the event folder (carrying its order id), then, since the shop takes a message out of that
/// folder only after its answer is written, the account's answers about that order (102 or 111 for a
/// new order, 113 for an acceptance; the shop does not answer a cancellation). Looking in that order
/// means a message the shop answered between the two requests is still found.
///
/// It holds nothing: the callback runs once, and only storage's answers keep the work going.
void lookUpMessage(CloudS3& s3, const MessageWhereabouts& where, std::function<void(MessageArrival)> done);

} // namespace velmora::app

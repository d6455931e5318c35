// SPDX-License-Identifier: MIT
#pragma once

#include "shop/ContentStore.h"
#include "shop/orders/OrderMessage.h"
#include "shop/orders/PaymentService.h"
#include "shop/orders/ShopPrices.h"

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::shop {

/// How the shop answers a message.
struct Decision {
    enum class Kind { Accept, Propose, Confirm } kind = Kind::Accept;
    std::string period; ///< Propose: the hour period offered instead, e.g. "20:30"
};

/// The shop's order folders in storage: the event folder its customers write messages into, the
/// "handled" folder below it where each answered message is kept with its answer and its charge, and
/// the shop's answer folder that the customers' apps poll. Orders are priced with the shop's own
/// prices, never with the total a message claims.
class OrderDesk {
public:
    /// Charges a card token of so many cents; the command supplies it with the shop's own account.
    using Charger = std::function<ChargeResult(std::int64_t amountCents, const std::string& token)>;
    using Clock = std::function<std::tm()>;

    OrderDesk(ContentStore& store, std::string shopId, std::string eventFolder, const ShopPrices& prices,
              Clock clock = localNow);

    struct Open {
        bool ok = false;
        std::string error;
        std::vector<OrderMessage> messages;  ///< in the folder's key order
        std::vector<std::string> unreadable; ///< one reason per file that is not a message
    };
    /// What earlier looks at the event folder read, by key and the storage's tag of the file, so that
    /// a look reads only the files that are new or changed since.
    struct ReadCache {
        struct Read {
            std::string tag;
            OrderMessageResult parsed;
        };
        std::map<std::string, Read> byKey;
    };
    /// The messages waiting in the event folder; with a cache, a file whose tag the listing gives
    /// unchanged is taken from it instead of being read again.
    Open openMessages(ReadCache* cache = nullptr);

    struct Found {
        std::optional<OrderMessage> message;
        std::string error;
    };
    /// An open message by its id (its file name, with or without ".json") or, when exactly one open
    /// message carries it, by its order id.
    Found find(const std::string& id);

    /// What the shop makes of the prices of the order a message is about: a new order's own, an
    /// acceptance's of the new order it follows (kept under "handled"); nothing for a cancellation.
    PriceCheck priceOf(const OrderMessage& message);

    struct Answered {
        bool ok = false;
        std::string error;
        std::string answerName; ///< the answer file's name in the answer folder
        std::string chargeId;   ///< set when a card token was charged
        std::int64_t chargedCents = 0;
        std::optional<double> messageTotal; ///< the total the order's message claimed, when charged
        bool alreadyCharged = false;        ///< an earlier try had charged it
    };
    /// Answers a message: charges its card token with the shop's own total when the decision accepts
    /// or confirms an order that carries one (never twice), keeps the message with its answer under
    /// "handled", writes the answer file and takes the message out of the event folder. A decision that does
    /// not fit the message, a card order the shop cannot price, or a refused charge, changes nothing.
    Answered answer(const OrderMessage& message, const Decision& decision, const Charger& charge);

    /// Takes a message that needs no answer (a cancellation) out of the event folder, keeping it under
    /// "handled". Returns the problem, or an empty text.
    std::string fileAway(const OrderMessage& message);

    std::string eventPrefix() const;   ///< "v1.0/pizza-shops/<event folder>/"
    std::string handledPrefix() const; ///< the event prefix + "handled/"
    std::string answerPrefix() const;  ///< "v1.0/pizza-shops/<shop id>/EVENT_CONSUMERS/"

    static std::tm localNow();

    /// The new order a message is about: itself, or for an acceptance of a proposed period the last
    /// new order of its order id kept under "handled" when the shop proposed the period.
    std::optional<OrderMessage> orderOf(const OrderMessage& message);

private:
    struct Handled {
        std::string key;                ///< where the message's record is kept under "handled"
        nlohmann::ordered_json earlier; ///< the record an earlier try of this same message left, or null
    };
    /// The message's record key: its name, or a free variant of it when another message of that name
    /// was kept before.
    Handled handledRecordOf(const OrderMessage& message);
    std::string freeAnswerName(const std::string& accountId, int code);

    ContentStore& m_store;
    std::string m_shopId;
    std::string m_eventFolder;
    const ShopPrices& m_prices;
    Clock m_clock;
};

} // namespace velmora::shop

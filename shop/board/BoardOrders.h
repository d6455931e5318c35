// SPDX-License-Identifier: MIT
#pragma once

#include "shop/orders/OrderDesk.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora::shop {

/// What the order board shows and does, over the console's order desk: the open messages of the
/// shop's event folder as the page lists them, newest first, each with the shop's own price and its
/// payment state, and the evening's finished orders with their totals. Answers go through
/// OrderDesk::answer() as `orders answer` does, so the board writes the same answer files, records
/// and charges. Cancellations are filed away as `orders watch` files them.
class BoardOrders {
public:
    using Clock = std::chrono::steady_clock;
    /// The hour periods the shop offers today, for the page's picker.
    using Periods = std::function<std::vector<std::string>()>;

    BoardOrders(OrderDesk& desk, OrderDesk::Charger charger, Periods periods,
                std::chrono::milliseconds refreshPeriod = std::chrono::milliseconds(500));

    /// Looks at the event folder again unless the last look is more recent than the refresh period.
    void refresh(Clock::time_point now = Clock::now());

    /// The board's state as the page reads it: "orders", "finished", "totals", "periods" and, when
    /// the last look at the folder failed, "error".
    nlohmann::ordered_json state() const;

    struct Outcome {
        int status = 200;            ///< 200 done, 404 no such open message, 409 refused or failed
        nlohmann::ordered_json body; ///< "ok", "text" (what was done, or why not, in words)
    };
    /// Answers an open message: decision "accept", "propose" (with a period of the shop's own) or
    /// "confirm".
    Outcome answer(const std::string& id, const std::string& decision, const std::string& period);

private:
    struct Seen {
        Clock::time_point firstSeen;
        std::uint64_t order = 0;      ///< arrival rank, for newest first
        std::string content;          ///< the record as read, to see a message replaced
        nlohmann::ordered_json shown; ///< the message as the page shows it
        std::string chargeProblem;    ///< the last refused charge, in words
    };
    nlohmann::ordered_json shownMessage(const OrderMessage& message);
    void fileAwayCancellation(const OrderMessage& message);
    void addFinished(nlohmann::ordered_json entry);

    OrderDesk& m_desk;
    OrderDesk::Charger m_charger;
    Periods m_periods;
    std::chrono::milliseconds m_refreshPeriod;
    Clock::time_point m_lastLook{};
    bool m_looked = false;
    std::string m_error;
    std::vector<std::string> m_problems; ///< files of the folder that are not messages, and filing problems
    std::uint64_t m_arrivals = 0;
    std::map<std::string, Seen> m_open; ///< by message id
    OrderDesk::ReadCache m_reads;       ///< the folder's files as last read
    std::vector<nlohmann::ordered_json> m_finished;
};

} // namespace velmora::shop

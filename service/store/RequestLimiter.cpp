// SPDX-License-Identifier: MIT
#include "service/store/RequestLimiter.h"

#include "service/store/Database.h"

namespace velmora::service {

// Limits how often a subject may act by keeping one timestamped row per accepted event.
// RequestLimiter::count names its table and columns and hands over to countWithinWindow, which
// reads, prunes and inserts in one transaction.
RequestLimiter::RequestLimiter(Database& db)
    : m_db(db)
{
}

bool countWithinWindow(Database& db, const CountingTable& counting, const std::string& subject,
                       std::int64_t now, int most, std::int64_t windowSeconds)
{
    const std::string table = counting.table;
    const std::string subjectColumn = counting.subjectColumn;
    const std::string timeColumn = counting.timeColumn;
    // Reading the count and inserting must share a transaction: otherwise two instances could both
    // see most - 1 events and both insert.
    Transaction transaction(db, Transaction::Kind::Counting);
    Statement recent = db.prepare("SELECT count(*) FROM " + table + " WHERE " + subjectColumn + " = ?1 AND " +
                                  timeColumn + " > ?2");
    // With now 1000 and a window of 60 the limit is 940: an event at 941 counts, one at 940 is
    // deleted below.
    recent.bind(1, subject).bind(2, now - windowSeconds);
    if (recent.step() && recent.number(0) >= most)
        return false;
    Statement forget =
        db.prepare("DELETE FROM " + table + " WHERE " + subjectColumn + " = ?1 AND " + timeColumn + " <= ?2");
    forget.bind(1, subject).bind(2, now - windowSeconds);
    forget.run();
    Statement count =
        db.prepare("INSERT INTO " + table + " (" + subjectColumn + ", " + timeColumn + ") VALUES (?1, ?2)");
    count.bind(1, subject).bind(2, now);
    count.run();
    transaction.commit();
    return true;
}

bool RequestLimiter::count(const std::string& subject, std::int64_t now, int most, std::int64_t windowSeconds)
{
    return countWithinWindow(m_db, {"storage_requests", "subject", "asked_at"}, subject, now, most,
                             windowSeconds);
}

} // namespace velmora::service

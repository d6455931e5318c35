// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace velmora::service {

class Database;

/// Counts an event of the subject at `now` (seconds) in one of the database's counting tables,
/// unless it had `most` already within the `windowSeconds` before: then false, and nothing is
/// counted. Events older than the window are forgotten on the way. The table and its two columns are
/// the schema's own names, never outside input.
struct CountingTable {
    const char* table;
    const char* subjectColumn;
    const char* timeColumn;
};
bool countWithinWindow(Database& db, const CountingTable& counting, const std::string& subject,
                       std::int64_t now, int most, std::int64_t windowSeconds);

/// How often one account, or one address, may ask for storage requests: counted in the database so
/// that the instances sharing it count together.
class RequestLimiter {
public:
    explicit RequestLimiter(Database& db);

    /// Counts a request of the subject at `now` (seconds), unless it had `most` already within the
    /// `windowSeconds` before: then false, and nothing is counted.
    bool count(const std::string& subject, std::int64_t now, int most, std::int64_t windowSeconds);

private:
    Database& m_db;
};

} // namespace velmora::service

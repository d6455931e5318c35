// SPDX-License-Identifier: MIT
#include "service/store/AccountBook.h"

#include "engine/io/JsonBounds.h"
#include "service/store/AccountSecret.h"
#include "service/store/Database.h"

#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::service {

namespace {

// The suffix keeps to characters a device may put in file names and that never read as the "_"
// that separates an account id from the rest of an answer's name.
std::string candidateId(const std::string& requestedId, int attempt)
{
    // Attempt 1 is the requested id itself and attempt 2 appends "-2", so no id ends in a
    // generated "-1".
    return attempt == 1 ? requestedId : requestedId + "-" + std::to_string(attempt);
}

/// Which candidate of `requestedId` an id held in the book is: 1 for the id itself, n for its form
/// with the suffix "-n" written as candidateId writes it; 0 for any other id.
int attemptOf(std::string_view heldId, std::string_view requestedId)
{
    if (heldId == requestedId)
        return 1;
    if (heldId.size() <= requestedId.size() + 1 || !heldId.starts_with(requestedId) ||
        heldId[requestedId.size()] != '-')
        return 0;
    const std::string_view digits = heldId.substr(requestedId.size() + 1);
    constexpr std::size_t MostDigits = 9; // what an int holds
    if (digits.empty() || digits.size() > MostDigits || digits.front() == '0')
        return 0;
    int attempt = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        attempt = attempt * 10 + (c - '0');
    }
    return attempt >= 2 ? attempt : 0;
}

enum class Holding { None, OtherDevice, ThisDevice };

/// Who holds each candidate of `requestedId`, by attempt (from 1), as far as the first candidate
/// that none holds: one query, whatever the number of earlier saves.
std::vector<Holding> holdings(Database& db, const std::string& requestedId, const std::string& deviceId)
{
    // Every candidate sorts between requestedId and requestedId "." ("." follows "-"), so the key's
    // index finds them all in one range; the few other ids in it are no candidates.
    Statement held = db.prepare("SELECT account_id, CASE WHEN device_id = ?2 THEN 1 ELSE 0 END FROM accounts"
                                " WHERE account_id >= ?1 AND account_id < ?1 || '.'");
    held.bind(1, requestedId).bind(2, deviceId);
    std::vector<std::pair<int, bool>> found;
    while (held.step()) {
        if (const int attempt = attemptOf(held.textView(0), requestedId))
            found.emplace_back(attempt, held.number(1) == 1);
    }
    // With n candidates held, one of the first n + 1 is free.
    std::vector<Holding> byAttempt(found.size() + 2, Holding::None);
    for (const auto& [attempt, thisDevice] : found) {
        if (static_cast<std::size_t>(attempt) >= byAttempt.size())
            continue;
        Holding& holding = byAttempt[static_cast<std::size_t>(attempt)];
        holding = thisDevice || holding == Holding::ThisDevice ? Holding::ThisDevice : Holding::OtherDevice;
    }
    return byAttempt;
}

} // namespace

AccountBook::AccountBook(Database& db)
    : m_db(db)
{
}

AccountBook::Saved AccountBook::save(const std::string& requestedId, const std::string& deviceId,
                                     nlohmann::ordered_json record, const Credential& credential)
{
    Transaction transaction(m_db);
    const std::vector<Holding> byAttempt = holdings(m_db, requestedId, deviceId);
    // The first candidate no other device holds: a free one, or this device's own.
    std::size_t attempt = 1;
    while (byAttempt[attempt] == Holding::OtherDevice)
        ++attempt;
    const Saved saved{candidateId(requestedId, static_cast<int>(attempt)),
                      byAttempt[attempt] == Holding::None};
    record["account_id"] = saved.accountId;
    if (saved.created) {
        Statement insert = m_db.prepare(
            "INSERT INTO accounts (account_id, device_id, record, secret_hash) VALUES (?1, ?2, ?3, ?4)");
        insert.bind(1, saved.accountId).bind(2, deviceId).bind(3, record.dump()).bind(4, credential.newHash);
        insert.run();
        transaction.commit();
        return {saved.accountId, true, false, true};
    }
    Statement kept =
        m_db.prepare("SELECT secret_hash FROM accounts WHERE account_id = ?1 AND device_id = ?2");
    kept.bind(1, saved.accountId).bind(2, deviceId);
    const std::optional<std::string> keptHash =
        kept.step() && !kept.isNull(0) ? std::optional<std::string>(kept.text(0)) : std::nullopt;
    if (keptHash && !sameSecretHash(*keptHash, credential.presentedHash))
        return {saved.accountId, false, true, false};
    Statement update =
        m_db.prepare(std::string("UPDATE accounts SET record = ?3, secret_hash = ?4, updated_at = ") +
                     m_db.utcNowSql() + " WHERE account_id = ?1 AND device_id = ?2");
    update.bind(1, saved.accountId).bind(2, deviceId).bind(3, record.dump());
    update.bind(4, keptHash ? *keptHash : credential.newHash);
    update.run();
    transaction.commit();
    return {saved.accountId, false, false, !keptHash};
}

bool AccountBook::revokeSecret(const std::string& accountId)
{
    Statement revoke = m_db.prepare("UPDATE accounts SET secret_hash = NULL WHERE account_id = ?1");
    revoke.bind(1, accountId);
    revoke.run();
    return m_db.changes() > 0;
}

bool AccountBook::proves(const std::string& accountId, const std::string& deviceId,
                         const std::string& presentedHash)
{
    Statement kept =
        m_db.prepare("SELECT secret_hash FROM accounts WHERE account_id = ?1 AND device_id = ?2");
    kept.bind(1, accountId).bind(2, deviceId);
    return kept.step() && !kept.isNull(0) && !presentedHash.empty() &&
           sameSecretHash(kept.text(0), presentedHash);
}

bool AccountBook::countNotification(const std::string& accountId, std::int64_t now, int most,
                                    std::int64_t windowSeconds)
{
    Transaction transaction(m_db);
    Statement recent =
        m_db.prepare("SELECT count(*) FROM notifications WHERE account_id = ?1 AND sent_at > ?2");
    recent.bind(1, accountId).bind(2, now - windowSeconds);
    if (recent.step() && recent.number(0) >= most)
        return false;
    Statement forget = m_db.prepare("DELETE FROM notifications WHERE account_id = ?1 AND sent_at <= ?2");
    forget.bind(1, accountId).bind(2, now - windowSeconds);
    forget.run();
    Statement count = m_db.prepare("INSERT INTO notifications (account_id, sent_at) VALUES (?1, ?2)");
    count.bind(1, accountId).bind(2, now);
    count.run();
    transaction.commit();
    return true;
}

bool AccountBook::holds(const std::string& accountId, const std::string& deviceId)
{
    Statement held = m_db.prepare("SELECT 1 FROM accounts WHERE account_id = ?1 AND device_id = ?2");
    held.bind(1, accountId).bind(2, deviceId);
    return held.step();
}

std::optional<nlohmann::ordered_json> AccountBook::find(const std::string& accountId,
                                                        const std::string& deviceId)
{
    // Matches the exact id without trying suffixes, so callers need the id that save() returned.
    Statement find = m_db.prepare("SELECT record FROM accounts WHERE account_id = ?1 AND device_id = ?2");
    find.bind(1, accountId).bind(2, deviceId);
    if (!find.step())
        return std::nullopt;
    engine::io::JsonParse record = engine::io::parseJson(find.text(0));
    if (!record.ok())
        throw std::runtime_error("the stored account '" + accountId + "' is " + record.error);
    return std::move(record.value);
}

} // namespace velmora::service

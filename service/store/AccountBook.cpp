// SPDX-License-Identifier: MIT
#include "service/store/AccountBook.h"

#include "engine/io/JsonBounds.h"
#include "service/store/Database.h"

#include <stdexcept>

namespace velmora::service {

namespace {

// The suffix keeps to characters a device may put in file names and that never read as the "_"
// that separates an account id from the rest of an answer's name.
std::string candidateId(const std::string& requestedId, int attempt)
{
    return attempt == 1 ? requestedId : requestedId + "-" + std::to_string(attempt);
}

} // namespace

AccountBook::AccountBook(Database& db)
    : m_db(db)
{
}

AccountBook::Saved AccountBook::save(const std::string& requestedId, const std::string& deviceId,
                                     nlohmann::ordered_json record)
{
    Transaction transaction(m_db);
    Saved saved;
    for (int attempt = 1;; ++attempt) {
        const std::string candidate = candidateId(requestedId, attempt);
        Statement holder = m_db.prepare("SELECT device_id = ?2 FROM accounts WHERE account_id = ?1"
                                        " ORDER BY device_id = ?2 DESC LIMIT 1");
        holder.bind(1, candidate).bind(2, deviceId);
        if (!holder.step()) {
            saved = {candidate, true};
            break;
        }
        if (holder.number(0) == 1) {
            saved = {candidate, false};
            break;
        }
    }
    record["account_id"] = saved.accountId;
    if (saved.created) {
        Statement insert =
            m_db.prepare("INSERT INTO accounts (account_id, device_id, record) VALUES (?1, ?2, ?3)");
        insert.bind(1, saved.accountId).bind(2, deviceId).bind(3, record.dump());
        insert.run();
    } else {
        Statement update = m_db.prepare("UPDATE accounts SET record = ?3,"
                                        " updated_at = strftime('%Y-%m-%dT%H:%M:%SZ', 'now')"
                                        " WHERE account_id = ?1 AND device_id = ?2");
        update.bind(1, saved.accountId).bind(2, deviceId).bind(3, record.dump());
        update.run();
    }
    transaction.commit();
    return saved;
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

// SPDX-License-Identifier: MIT
#include "service/store/AccountBook.h"

#include "service/store/Database.h"

namespace velmora::service {

AccountBook::AccountBook(Database& db)
    : m_db(db)
{
}

bool AccountBook::save(const std::string& accountId, const std::string& deviceId,
                       const nlohmann::ordered_json& record)
{
    Transaction transaction(m_db);
    Statement update = m_db.prepare("UPDATE accounts SET record = ?3,"
                                    " updated_at = strftime('%Y-%m-%dT%H:%M:%SZ', 'now')"
                                    " WHERE account_id = ?1 AND device_id = ?2");
    update.bind(1, accountId).bind(2, deviceId).bind(3, record.dump());
    update.run();
    const bool created = m_db.changes() == 0;
    if (created) {
        Statement insert =
            m_db.prepare("INSERT INTO accounts (account_id, device_id, record) VALUES (?1, ?2, ?3)");
        insert.bind(1, accountId).bind(2, deviceId).bind(3, record.dump());
        insert.run();
    }
    transaction.commit();
    return created;
}

std::optional<nlohmann::ordered_json> AccountBook::find(const std::string& accountId,
                                                        const std::string& deviceId)
{
    Statement find = m_db.prepare("SELECT record FROM accounts WHERE account_id = ?1 AND device_id = ?2");
    find.bind(1, accountId).bind(2, deviceId);
    if (!find.step())
        return std::nullopt;
    return nlohmann::ordered_json::parse(find.text(0));
}

} // namespace velmora::service

// SPDX-License-Identifier: MIT
#include "app/orders/history/OrderHistory.h"

#include "app/orders/order/OrderJson.h"
#include "engine/io/JsonFile.h"

namespace velmora::app {

// Moves the basket's finished order into the shop's history file and hands that file to the cloud
// cache. Saving runs in a fixed order: the record is appended on disk, the upload is requested
// only if that succeeded, and the basket is emptied last, because the record is read from it.
// Folder and shop id are asked of the basket on each call, so the history follows its current
// shop.
OrderHistory::OrderHistory(BasketHandler& basket, CloudCache& cache)
    : m_basket(basket)
    , m_cache(cache)
{
}

std::filesystem::path OrderHistory::historyFile() const
{
    const std::filesystem::path folder = m_basket.orderFolder();
    // An empty folder stays empty; joining the name to it would give a relative path in the
    // working directory.
    return folder.empty() ? folder : folder / FileName;
}

std::string OrderHistory::cloudFolder() const
{
    return "v1.0/pizza-shops/" + m_basket.shopId() + "/order";
}

void OrderHistory::saveHistory()
{
    // A repeated order also counts as appended, so its upload is requested again.
    if (append(orderJson::toJson(m_basket.order())))
        m_cache.putS3FileASync(cloudFolder(), FileName, "json",
                               [](const std::string&, const std::string&, const CloudResult&) {});
    m_basket.cleanBasket();
}

bool OrderHistory::append(const json& order)
{
    const std::filesystem::path file = historyFile();
    if (file.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    json history = {{"list", json::array()}};
    const engine::io::JsonReadResult read = engine::io::readJsonFile(file);
    // A file that decodes but has no "list" array is also moved aside, since its status isn't
    // Missing. If the move fails, nothing is written, which keeps the old contents.
    if (read.ok() && read.value.is_object() && read.value.contains("list") && read.value["list"].is_array())
        history = read.value;
    else if (read.status != engine::io::JsonReadResult::Status::Missing && !setAside(file))
        return false;
    json& list = history["list"];
    // The same order again is an acceptance finished a second time, after the app ended between the
    // history's save and the basket's.
    if (!list.empty() && list.back() == order)
        return true;
    list.push_back(order);
    // The write hands back a value on failure, so an empty result means the history is on disk.
    return !engine::io::writeJsonFile(file, history, -1).has_value();
}

bool OrderHistory::setAside(const std::filesystem::path& file)
{
    // The customer's past orders may still be read out of it by hand: keep it.
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path copy = file;
        copy += ".unreadable-" + std::to_string(n);
        // Takes the first free number: with copies 1 and 2 present, the file becomes number 3.
        if (std::filesystem::exists(copy, error))
            continue;
        std::filesystem::rename(file, copy, error);
        if (error)
            return false;
        m_lastUnreadableCopy = std::move(copy);
        return true;
    }
    return false;
}

std::optional<OrderHistory::json> OrderHistory::returnHistory() const
{
    const std::filesystem::path file = historyFile();
    if (file.empty())
        return std::nullopt;
    const engine::io::JsonReadResult read = engine::io::readJsonFile(file);
    if (!read.ok())
        return std::nullopt;
    return read.value;
}

} // namespace velmora::app

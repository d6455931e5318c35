// SPDX-License-Identifier: MIT
#include "app/orders/exchange/MessageLookup.h"

#include "app/core/Enumerations.h"
#include "app/orders/exchange/AnswerName.h"
#include "app/orders/exchange/ShopAnswer.h"
#include "engine/io/JsonBounds.h"

#include <memory>
#include <vector>

namespace velmora::app {

namespace {

using json = nlohmann::ordered_json;
using Done = std::function<void(MessageArrival)>;

// Tells a file that is surely not there from any other failure, which proves nothing about it.
// Only an integer parameter of 404 counts.
bool isNotFound(const CloudResult& result)
{
    const auto* status = result.ErrorMessageParam ? std::get_if<int>(&*result.ErrorMessageParam) : nullptr;
    return status && *status == 404;
}

// Gives a value only for text that parses to a JSON object, so callers can look up members without
// checking the type again.
std::optional<json> decoded(const CloudResult& result)
{
    const std::string* text = result.text();
    if (!text)
        return std::nullopt;
    engine::io::JsonParse parsed = engine::io::parseJson(*text);
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    return std::move(parsed.value);
}

// A missing or mistyped "data" or "order_id" gives an empty text rather than an error.
std::string orderIdOf(const json& message)
{
    const auto data = message.find("data");
    if (data == message.end() || !data->is_object())
        return {};
    const auto id = data->find("order_id");
    return id != data->end() && id->is_string() ? id->get<std::string>() : std::string();
}

// The shop's answers that prove it has the message.
bool answersTheMessage(int answerCode, int messageCode)
{
    // Either answer shows that the shop read the order, even when it proposes another period
    // instead of accepting.
    if (messageCode == eventType::newOrder)
        return answerCode == eventType::orderAccepted || answerCode == eventType::otherPeriodProposed;
    if (messageCode == eventType::otherPeriodAccepted)
        return answerCode == eventType::otherPeriodConfirmed;
    return false;
}

// The answers read so far: the first proof ends the look-up; a read that failed leaves it unknown.
struct AnswerReads {
    Done done;
    std::size_t pending = 0;
    bool unclear = false;
    bool finished = false;

    // Called once for each read, with no value when the file proves nothing. Three reads that give
    // nothing, Unknown and nothing end as Unknown; a Stored among them would have ended the
    // look-up at once, whatever the others gave.
    void settle(std::optional<MessageArrival> arrival)
    {
        // Reads still under way after a proof arrive here too, and must not call `done` a second
        // time.
        if (finished)
            return;
        if (arrival == MessageArrival::Stored) {
            finished = true;
            return done(MessageArrival::Stored);
        }
        if (arrival == MessageArrival::Unknown)
            unclear = true;
        if (--pending == 0) {
            finished = true;
            done(unclear ? MessageArrival::Unknown : MessageArrival::Absent);
        }
    }
};

// Second way to find the message: lists the answer folder, keeps the names addressed to the
// account and reads them all, leaving the verdict to AnswerReads.
void lookInAnswers(CloudS3& s3, const MessageWhereabouts& where, Done done)
{
    // The shop answers no cancellation.
    if (where.message.code == eventType::orderCancelled)
        return done(MessageArrival::Absent);
    s3.ListAllFilesInBucket(
        where.answerPrefix, [&s3, where, done](const std::string& prefix, const CloudResult& listed) {
            if (listed.failed() || !listed.keys())
                return done(MessageArrival::Unknown);
            std::vector<std::string> names;
            for (const std::string& key : *listed.keys()) {
                // Skips keys outside the prefix and a key equal to the prefix, which would leave
                // an empty name.
                if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0)
                    continue;
                const std::string name = key.substr(prefix.size());
                if (name.find('/') == std::string::npos && isAnswerFor(name, where.accountId))
                    names.push_back(name);
            }
            // With no read to start, `settle` would never run and the caller would wait for `done`
            // forever.
            if (names.empty())
                return done(MessageArrival::Absent);
            // Each callback shares this state, which lives until the last one is gone. The full
            // count is set before the first read starts, so an early result cannot bring it to
            // zero too soon.
            auto reads = std::make_shared<AnswerReads>(AnswerReads{done, names.size()});
            const std::string folder = prefix.substr(0, prefix.size() - 1);
            for (const std::string& name : names) {
                s3.getDataASync(
                    folder, name, "json",
                    [reads, where](const std::string&, const std::string&, const CloudResult& read) {
                        // An answer listed a moment ago but gone by now counts as no proof; any
                        // other failure could hide one, so it makes the outcome unknown.
                        if (read.failed())
                            return reads->settle(isNotFound(read) ? std::nullopt
                                                                  : std::optional(MessageArrival::Unknown));
                        const std::optional<json> file = decoded(read);
                        const std::optional<ShopAnswer> answer = file ? shopAnswerOf(*file) : std::nullopt;
                        // The name only ties an answer to the account, so the order id inside must
                        // match too: an answer to an earlier order proves nothing here.
                        const bool proof = answer && answer->orderId == where.message.orderId &&
                                           answersTheMessage(answer->code, where.message.code);
                        reads->settle(proof ? std::optional(MessageArrival::Stored) : std::nullopt);
                    });
            }
        });
}

} // namespace

// The message's own file is tried first, the shop's answers only when it is absent or does not
// hold this order. `s3` is captured by reference and must outlive the callbacks, while `where` and
// `done` are copied.
void lookUpMessage(CloudS3& s3, const MessageWhereabouts& where, Done done)
{
    s3.getDataASync(where.messageFolder, where.message.name, "json",
                    [&s3, where, done](const std::string&, const std::string&, const CloudResult& result) {
                        // A file under the name that is not the message (an upload cut short that the
                        // storage kept, which the shop cannot read either) counts as none.
                        if (!result.failed()) {
                            const std::optional<json> stored = decoded(result);
                            if (stored && orderIdOf(*stored) == where.message.orderId)
                                return done(MessageArrival::Stored);
                        } else if (!isNotFound(result)) {
                            // Absence is not established here, so the look-up ends without reading
                            // the answers.
                            return done(MessageArrival::Unknown);
                        }
                        lookInAnswers(s3, where, done);
                    });
}

} // namespace velmora::app

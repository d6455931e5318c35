// SPDX-License-Identifier: MIT
#include "app/core/Configuration.h"

#include "engine/io/JsonFile.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

namespace velmora::app {

using json = nlohmann::ordered_json;

namespace {

/// Reads the members of one configuration object, collecting the first problem.
class Reader {
public:
    // Holds `root` by reference, so the parsed value must outlive the Reader; `origin` is kept as
    // a copy and prefixes the reported problem.
    Reader(const json& root, std::string origin)
        : m_root(root)
        , m_origin(std::move(origin))
    {
    }

    // A required text. A failed lookup or a wrong type leaves `out` untouched and only records a
    // problem, so the caller has to look at error() before it uses the values. An empty text
    // passes.
    void text(const char* section, const char* name, std::string& out)
    {
        std::optional<std::string> value;
        if (find(section, name))
            optionalText(section, name, value);
        if (value)
            out = std::move(*value);
    }

    /// An optional text; absent leaves `out` empty.
    void optionalText(const char* section, const char* name, std::optional<std::string>& out)
    {
        // A JSON null counts as present here: it is not a string, so it is reported rather than
        // treated as absent.
        const json* value = findOptional(section, name);
        if (!value)
            return;
        if (!value->is_string())
            fail(std::string(section) + "." + name + " must be a text");
        else
            out = value->get<std::string>();
    }

    void port(const char* section, const char* name, int& out)
    {
        const json* value = findOptional(section, name);
        if (!value)
            return;
        // The type test comes first because get<long long>() throws on a text or an object. 0,
        // 65536 and 8080.5 are refused; an absent port keeps the value `out` already had.
        if (!value->is_number_integer() || value->get<long long>() < 1 || value->get<long long>() > 65535)
            fail(std::string(section) + "." + name + " must be a port number from 1 to 65535");
        else
            out = value->get<int>();
    }

    /// An optional whole number of at least `least`; absent leaves `out` as it is.
    template <typename Number> void count(const char* section, const char* name, Number& out, long long least)
    {
        const json* value = findOptional(section, name);
        if (!value)
            return;
        // The upper bound is the largest value `Number` can hold, so the cast below cannot cut a
        // large setting down to a small one. As with the port, the type test has to precede the
        // conversions.
        if (!value->is_number_integer() || value->get<long long>() < least ||
            value->get<long long>() > std::numeric_limits<Number>::max())
            fail(std::string(section) + "." + name + " must be a whole number of at least " +
                 std::to_string(least));
        else
            out = static_cast<Number>(value->get<long long>());
    }

    // Empty as long as no problem was found; parseConfiguration relies on this as its only test
    // for success.
    const std::string& error() const { return m_error; }

    /// Keeps the first problem, naming the file.
    void fail(const std::string& problem)
    {
        // Later problems are dropped, so the order of the calls in parseConfiguration decides
        // which one is reported. It also lets a specific problem win over a general one recorded
        // right after it.
        if (m_error.empty())
            m_error = m_origin + ": " + problem;
    }

private:
    const json& m_root;
    std::string m_origin;
    std::string m_error;

    // Returns a pointer into `m_root`, or null both for an absent member and for a section that is
    // not an object. Only the second is recorded as a problem, so a malformed section fails even
    // when just optional members are read from it.
    const json* findOptional(const char* section, const char* name)
    {
        const auto s = m_root.find(section);
        if (s == m_root.end())
            return nullptr;
        if (!s->is_object()) {
            fail(std::string(section) + " must be an object");
            return nullptr;
        }
        const auto v = s->find(name);
        return v == s->end() ? nullptr : &*v;
    }

    // Adds the "missing" problem to a null result. For a section that is not an object,
    // findOptional has already recorded its own problem, and fail() keeps that one.
    const json* find(const char* section, const char* name)
    {
        const json* value = findOptional(section, name);
        if (!value)
            fail(std::string("missing ") + section + "." + name);
        return value;
    }
};

// Tells only whether a secret is set, giving away neither its text nor its length.
std::string redacted(const std::string& secret)
{
    return secret.empty() ? "(empty)" : "(set)";
}

} // namespace

// Reads all settings into one Configuration while the Reader gathers the first problem, and tests
// for it once at the end. A single bad setting therefore refuses the whole configuration; a
// half-filled one is never returned.
ConfigurationResult parseConfiguration(const std::string& text, const std::string& origin)
{
    const engine::io::JsonParse parsed = engine::io::parseJson(text);
    // The parser's own message is passed on only when a bound was exceeded; any other parse
    // failure gets the general wording.
    if (!parsed.ok())
        return {std::nullopt, origin + ": " + (parsed.beyondLimits ? parsed.error : "not valid JSON")};
    const json& root = parsed.value;
    if (!root.is_object())
        return {std::nullopt, origin + ": not a JSON object"};

    // Starts from the defaults of Configuration, which stay in force for optional settings that
    // the text leaves out.
    Configuration c;
    Reader r(root, origin);
    r.text("webService", "url", c.wsVelmoraURL);
    std::optional<std::string> storageMode;
    r.optionalText("storage", "mode", storageMode);
    // An absent mode compares unequal to "service" and so means direct. An unknown word also gives
    // false here, but the check below refuses the configuration.
    c.storage.throughService = storageMode == "service";
    if (storageMode && *storageMode != "direct" && *storageMode != "service")
        r.fail("storage.mode must be \"direct\" or \"service\", not \"" + *storageMode + "\"");
    if (c.storage.throughService) {
        // The web service holds the storage key: a device's file that carries it gives it away.
        for (const char* field : {"accessKeyId", "secretAccessKey"}) {
            // Declared inside the loop so that one field's value cannot count for the next. Being
            // present is enough to fail: even an empty text sets the optional.
            std::optional<std::string> present;
            r.optionalText("storage", field, present);
            if (present)
                r.fail(std::string("storage.") + field +
                       " must not be in the app's configuration when storage.mode is \"service\"");
        }
    } else {
        r.text("storage", "accessKeyId", c.storage.accessKeyId);
        r.text("storage", "secretAccessKey", c.storage.secretAccessKey);
    }
    r.text("storage", "endpoint", c.storage.endpoint);
    r.text("storage", "publicEndpoint", c.storage.publicEndpoint);
    r.text("storage", "regionalPublicEndpoint", c.storage.regionalPublicEndpoint);
    // These three settings are optional and are judged together by parseS3Protocol, which receives
    // the absent ones as unset.
    engine::S3ProtocolSettings protocol;
    r.optionalText("storage", "signature", protocol.signature);
    r.optionalText("storage", "region", protocol.region);
    r.optionalText("storage", "addressing", protocol.addressing);
    if (const engine::S3ProtocolResult read = engine::parseS3Protocol(protocol); read.protocol)
        c.storage.protocol = *read.protocol;
    else
        r.fail("storage." + read.problem);
    r.text("probe", "host", c.probe.host);
    r.port("probe", "port", c.probe.port);
    r.text("push", "registrationAppId", c.push.registrationAppId);
    r.text("push", "messageAppId", c.push.messageAppId);
    r.text("push", "senderProjectNumber", c.push.senderProjectNumber);
    std::optional<std::string> pushMode;
    r.optionalText("push", "mode", pushMode);
    c.push.throughService = pushMode == "service";
    if (pushMode && *pushMode != "direct" && *pushMode != "service")
        r.fail("push.mode must be \"direct\" or \"service\", not \"" + *pushMode + "\"");
    if (c.push.throughService) {
        // The web service holds the push key: a device's file that carries it gives it away.
        std::optional<std::string> key;
        // Same rule as for the storage keys: an empty key is still a key that is present, and is
        // refused.
        r.optionalText("push", "restApiKey", key);
        if (key)
            r.fail("push.restApiKey must not be in the app's configuration when push.mode is \"service\"");
        std::optional<std::string> host;
        r.optionalText("push", "restHost", host);
        // The host is optional in service mode and becomes an empty text when absent, while direct
        // mode below requires both host and key.
        c.push.restHost = host.value_or("");
    } else {
        r.text("push", "restHost", c.push.restHost);
        r.text("push", "restApiKey", c.push.restApiKey);
    }
    // The card-charging key is the shop's, and the order board's settings are the shop staff's: a
    // device's file that carries either gives them to every customer.
    if (root.contains("payment") && root["payment"].is_object() && root["payment"].contains("secretKey"))
        r.fail("payment.secretKey must not be in the app's configuration: it belongs to the shop's console");
    // Tests presence alone, so a "board" that is null or an empty object is refused as well.
    if (root.contains("board"))
        r.fail("board must not be in the app's configuration: it belongs to the shop's console");
    // A "payment" that is not an object passes the secret key check above and is reported here, by
    // the first lookup in that section.
    r.text("payment", "host", c.payment.host);
    r.text("payment", "publishableKey", c.payment.publishableKey);
    r.text("store", "iosAppId", c.store.iosAppId);
    r.text("store", "androidPackageName", c.store.androidPackageName);
    // A reference, so each count writes straight into `c`. All limits are optional;
    // "archiveEntries": 0 fails with "limits.archiveEntries must be a whole number of at least 1".
    Configuration::Limits& l = c.limits;
    r.count("limits", "jsonDepth", l.jsonDepth, 1);
    r.count("limits", "answerBytes", l.answerBytes, 1);
    r.count("limits", "hourFileBytes", l.hourFileBytes, 1);
    r.count("limits", "versionFileBytes", l.versionFileBytes, 1);
    r.count("limits", "verificationAnswerBytes", l.verificationAnswerBytes, 1);
    r.count("limits", "paymentAnswerBytes", l.paymentAnswerBytes, 1);
    r.count("limits", "catalogFileBytes", l.catalogFileBytes, 1);
    r.count("limits", "archiveBytes", l.archiveBytes, 1);
    r.count("limits", "unpackedBytes", l.unpackedBytes, 1);
    r.count("limits", "archiveEntries", l.archiveEntries, 1);
    if (!r.error().empty())
        return {std::nullopt, r.error()};
    return {std::move(c), {}};
}

// Reads a Qt resource compiled into the program and passes it through the same parser, so the
// built-in text has to meet the same rules as a file on disk.
ConfigurationResult builtInConfiguration()
{
    QFile file(QStringLiteral(":/velmora/config/local.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, "built-in configuration: missing from the build"};
    return parseConfiguration(file.readAll().toStdString(), "built-in configuration");
}

// Picks the first source that applies: the given path, then the user's file, then the built-in
// one. A chosen file that fails to load returns its error instead of falling through to the next
// source. The flag is true only for the built-in configuration.
StartConfiguration startConfiguration(const std::optional<std::filesystem::path>& given,
                                      const std::filesystem::path& userPath)
{
    if (given)
        return {loadConfiguration(*given), false};
    std::error_code ec;
    // symlink_status does not follow links, so a link to a file that is gone still counts as
    // existing and leads to a load error, not to a silent switch to the built-in configuration.
    // The error_code overload keeps the test from throwing.
    if (std::filesystem::exists(std::filesystem::symlink_status(userPath, ec)))
        return {loadConfiguration(userPath), false};
    return {builtInConfiguration(), true};
}

ConfigurationResult loadConfiguration(const std::filesystem::path& path)
{
    const engine::io::JsonReadResult read = engine::io::readJsonFile(path);
    if (!read.ok())
        return {std::nullopt, "configuration " + read.error};
    // The value read is written back to text so that parseConfiguration stays the one place that
    // applies the rules, whatever the source.
    return parseConfiguration(engine::io::jsonText(read.value, -1), "configuration " + path.string());
}

std::filesystem::path defaultConfigurationPath()
{
    // Qt derives this directory from the application's name, which must therefore be set before
    // the call.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return std::filesystem::path(dir.toStdString()) / "config.json";
}

// Lists the values in effect, defaults included: an absent storage.mode shows as "direct". A new
// setting that holds a secret must go through redacted(), as the storage secret and the push key
// do, because the other values are printed in full.
std::string Configuration::redactedDescription() const
{
    const std::vector<std::pair<const char*, std::string>> lines = {
        {"webService.url", wsVelmoraURL},
        {"storage.mode", storage.throughService ? "service" : "direct"},
        {"storage.accessKeyId", storage.accessKeyId},
        {"storage.secretAccessKey", redacted(storage.secretAccessKey)},
        {"storage.endpoint", storage.endpoint},
        {"storage.publicEndpoint", storage.publicEndpoint},
        {"storage.regionalPublicEndpoint", storage.regionalPublicEndpoint},
        {"storage.signature", engine::signatureName(storage.protocol.signature)},
        {"storage.region", storage.protocol.region},
        {"storage.addressing", engine::addressingName(storage.protocol.pathStyle)},
        {"probe.host", probe.host},
        {"probe.port", std::to_string(probe.port)},
        {"push.registrationAppId", push.registrationAppId},
        {"push.messageAppId", push.messageAppId},
        {"push.senderProjectNumber", push.senderProjectNumber},
        {"push.mode", push.throughService ? "service" : "direct"},
        {"push.restHost", push.restHost},
        {"push.restApiKey", redacted(push.restApiKey)},
        {"payment.host", payment.host},
        {"payment.publishableKey", payment.publishableKey},
        {"store.iosAppId", store.iosAppId},
        {"store.androidPackageName", store.androidPackageName},
        {"limits.jsonDepth", std::to_string(limits.jsonDepth)},
        {"limits.answerBytes", std::to_string(limits.answerBytes)},
        {"limits.hourFileBytes", std::to_string(limits.hourFileBytes)},
        {"limits.versionFileBytes", std::to_string(limits.versionFileBytes)},
        {"limits.verificationAnswerBytes", std::to_string(limits.verificationAnswerBytes)},
        {"limits.paymentAnswerBytes", std::to_string(limits.paymentAnswerBytes)},
        {"limits.catalogFileBytes", std::to_string(limits.catalogFileBytes)},
        {"limits.archiveBytes", std::to_string(limits.archiveBytes)},
        {"limits.unpackedBytes", std::to_string(limits.unpackedBytes)},
        {"limits.archiveEntries", std::to_string(limits.archiveEntries)},
    };
    std::string out;
    // Lines come out in the order of the table, each ending in a newline, the last one too; a port
    // of 443 gives "probe.port = 443".
    for (const auto& [name, value] : lines)
        out += std::string(name) + " = " + value + "\n";
    return out;
}

} // namespace velmora::app

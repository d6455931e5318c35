// SPDX-License-Identifier: MIT
#pragma once

#include "engine/io/JsonBounds.h"
#include "engine/net/S3Protocol.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::app {

/// Every value that depends on where the app is deployed, read from one JSON file. Nothing here is
/// compiled in: the same build runs against the local sandboxes and the real services.
struct Configuration {
    /// Base address of the maker's web service (`wsVelmoraURL`).
    std::string wsVelmoraURL;

    struct Storage {
        /// "storage.mode": "direct", the device signs with the key pair below (the default), or
        /// "service", the web service signs each request for the account, and the app's file must then
        /// carry no key pair.
        bool throughService = false;
        std::string accessKeyId;            ///< direct only
        std::string secretAccessKey;        ///< secret; direct only
        std::string endpoint;               ///< signed requests
        std::string publicEndpoint;         ///< unsigned reads of the published app version
        std::string regionalPublicEndpoint; ///< unsigned reads of shop files (payment identifiers, pages)
        /// "signature", "region", "addressing": optional, version 2 and path style unless given.
        engine::S3Protocol protocol;
    } storage;

    struct Probe {
        std::string host;
        int port = 80;
    } probe;

    struct Push {
        std::string registrationAppId; ///< the plugin's application id at registration (a UUID)
        std::string messageAppId;      ///< the application id carried by sent notifications
        std::string senderProjectNumber;
        /// "push.mode": "direct", the device sends with the REST key (the default), or "service", the
        /// web service sends for the account and holds the key, which the app's file must then not
        /// carry.
        bool throughService = false;
        std::string restHost;   ///< needed in the direct mode only
        std::string restApiKey; ///< secret; direct only
    } push;

    struct Payment {
        std::string host;
        std::string publishableKey;
    } payment;

    struct Store {
        std::string iosAppId;
        std::string androidPackageName;
    } store;

    /// Bounds on everything that comes from outside (storage, the web service). An object beyond its
    /// bound is refused as a malformed one would be. The section "limits" and each of its members
    /// are optional: a deployment sets only what it wants to change.
    struct Limits {
        static constexpr std::int64_t KiB = 1024;
        static constexpr std::int64_t MiB = 1024 * KiB;

        int jsonDepth = engine::io::JsonLimits::DefaultMaxDepth; ///< nesting of arrays and objects
        std::int64_t answerBytes = 1 * MiB; ///< order answers, payment identifiers, pages, other answers
        std::int64_t hourFileBytes = 1 * MiB;
        std::int64_t versionFileBytes = 64 * KiB; ///< the content version file, the published app version
        std::int64_t verificationAnswerBytes = 256 * KiB;
        std::int64_t paymentAnswerBytes = 64 * KiB; ///< the payment service's card token record
        std::int64_t catalogFileBytes = 2 * MiB;    ///< each JSON file of a shop's data folder
        std::int64_t archiveBytes = 128 * MiB;      ///< a data or images archive as downloaded
        std::int64_t unpackedBytes = 256 * MiB;     ///< the entries of one archive, added up
        std::int64_t archiveEntries = 10000;        ///< files and folders in one archive

        /// The JSON bounds for an object of `maxBytes`.
        engine::io::JsonLimits json(std::int64_t maxBytes) const
        {
            return {.maxDepth = jsonDepth, .maxBytes = static_cast<std::size_t>(maxBytes)};
        }
    } limits;

    /// Every value, secrets replaced by "(set)" or "(empty)": safe for logs and diagnostics.
    std::string redactedDescription() const;
};

/// A configuration, or the reason there is none (naming the file and the problem).
struct ConfigurationResult {
    std::optional<Configuration> configuration;
    std::string error;
    bool ok() const { return configuration.has_value(); }
};

/// Reads a configuration file. A missing, unreadable or malformed file, a missing or mistyped value
/// give an error; nothing is thrown.
ConfigurationResult loadConfiguration(const std::filesystem::path& path);

/// Parses the text of a configuration file; `origin` names it in errors.
ConfigurationResult parseConfiguration(const std::string& text, const std::string& origin);

/// Where the configuration is looked for when no path is given.
std::filesystem::path defaultConfigurationPath();

/// The configuration built into the app: the local demo's (what config/local.json holds).
ConfigurationResult builtInConfiguration();

/// The configuration the app starts with: the file given, else the user's at `userPath`, else, when
/// there is no such file, the built-in one. A file that exists but cannot be used is an error: the
/// app never runs against the demo's services in its place.
struct StartConfiguration {
    ConfigurationResult result;
    bool builtIn = false; ///< no file was given or found: the built-in configuration is used
};
StartConfiguration startConfiguration(const std::optional<std::filesystem::path>& given,
                                      const std::filesystem::path& userPath);

} // namespace velmora::app

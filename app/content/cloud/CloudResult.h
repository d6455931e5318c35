// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velmora::app {

/// A status, or a text: a path, a transport's message, or "" when there is nothing to say.
using CloudParam = std::variant<std::string, int>;
/// The content of an object that went straight into its mirror file as it arrived: read from the
/// file the first time someone asks for it, so that a download never holds a large object in memory
/// for a caller that only wants the file. Copies share what was read.
class MirrorText {
public:
    explicit MirrorText(std::filesystem::path file);
    /// The file's bytes; nullptr when it cannot be read.
    const std::string* text() const;

private:
    struct State {
        std::filesystem::path file;
        bool read = false;
        std::optional<std::string> text;
    };
    std::shared_ptr<State> m_state;
};

/// An object's content as text or bytes (in memory, or in its mirror file), its decoded JSON, or the
/// keys of a listing.
using CloudData = std::variant<std::string, nlohmann::ordered_json, std::vector<std::string>, MirrorText>;
/// What an upload sends: bytes, or JSON for the type "json".
using CloudContent = std::variant<std::string, nlohmann::ordered_json>;

/// The record given to every callback of cloud storage access. Fields are absent where the operation
/// leaves them out: a successful listing carries only Data, an upload skipped offline carries nothing.
/// Callers act on isError alone; a record without it counts as success.
struct CloudResult {
    std::optional<bool> isError;
    std::optional<std::string> ErrorMessageModule;
    std::optional<std::string> ErrorMessageKey;
    std::optional<CloudParam> ErrorMessageParam;
    std::optional<CloudData> Data;
    std::optional<std::size_t> DataLength;

    bool failed() const { return isError.value_or(false); }

    const std::string* text() const;
    const nlohmann::ordered_json* json() const;
    const std::vector<std::string>* keys() const;

    static CloudResult failure(std::string module, std::string key, CloudParam param);
    /// isError false, the module (often ""), "" for key and parameter, the content if any.
    static CloudResult success(std::string module, std::optional<CloudData> data = std::nullopt,
                               std::size_t length = 0);
    static CloudResult listing(std::vector<std::string> keys);
    static CloudResult bare() { return {}; }
};

/// Callbacks of object operations: (path, name, result).
using CloudCallback =
    std::function<void(const std::string& path, const std::string& name, const CloudResult&)>;
/// Callbacks of listings: (prefix, result).
using CloudListCallback = std::function<void(const std::string& prefix, const CloudResult&)>;

/// The operations, as ErrorMessageModule names them.
namespace cloudModule {
inline constexpr const char* s3GetFile = "CLOUD_S3.GET_FILE";
inline constexpr const char* s3GetData = "CLOUD_S3.GET_DATA";
inline constexpr const char* s3PutFile = "CLOUD_S3.PUT_FILE";
inline constexpr const char* s3PutData = "CLOUD_S3.PUT_DATA";
inline constexpr const char* s3DelFile = "CLOUD_S3.DEL_FILE";
inline constexpr const char* s3LstFile = "CLOUD_S3.LST_FILE";
inline constexpr const char* getS3Data = "CLOUD.GET_S3_DATA";
inline constexpr const char* getS3File = "CLOUD.GET_S3_FILE";
inline constexpr const char* getLocalData = "CLOUD.GET_LOCAL_DATA";
inline constexpr const char* putS3Data = "CLOUD.PUT_S3_DATA";
inline constexpr const char* putS3File = "CLOUD.PUT_S3_FILE";
} // namespace cloudModule

/// The error codes, as ErrorMessageKey gives them (their spelling is what older logs show).
namespace cloudError {
inline constexpr const char* createExistDir = "ERR-CREATE_EXIST_DIR";
inline constexpr const char* createExistPath = "ERR-CREATE_EXIST_PATH";
inline constexpr const char* getS3 = "ERR-GET_S3";
inline constexpr const char* getS3Data = "ERR_GET_S3";
inline constexpr const char* getS3BadRsp = "ERR-GET_S3_BAD_RSP";
inline constexpr const char* putS3 = "ERR-PUT_S3";
inline constexpr const char* putS3BadRsp = "ERR-PUT_S3_BAD_RSP";
inline constexpr const char* delS3 = "ERR-DEL_S3";
inline constexpr const char* delS3BadRsp = "ERR-DEL_S3_BAD_RSP";
inline constexpr const char* lstS3 = "ERR-LST_S3";
/// A listing answered with another status than 200, or with no readable listing.
inline constexpr const char* lstS3BadRsp = "ERR-LST_S3_BAD_RSP";
inline constexpr const char* localFileOpen = "ERR-LOCAL_FILE_OPEN";
inline constexpr const char* localFileNotExist = "ERR-LOCAL_FILE_NOT_EXIST";
inline constexpr const char* localFileRead = "ERR-LOCAL_FILE_READ";
inline constexpr const char* saveLocal = "ERR-SAVE_LOCAL";
inline constexpr const char* notExistFile = "ERR-NOT_EXIST_FILE";
/// A key that would lead out of the documents directory ("..", absolute, leading "/").
inline constexpr const char* invalidKey = "ERR-INVALID_KEY";
/// A text handed over as "json": the JSON path takes a JSON value only, never a text to quote.
inline constexpr const char* notJsonValue = "ERR-NOT_JSON_VALUE";
} // namespace cloudError

} // namespace velmora::app

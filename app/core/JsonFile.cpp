// SPDX-License-Identifier: MIT
#include "app/core/JsonFile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace velmora::app {

namespace {
// Reads JSON files into a status, value and error text, and writes files by replacing them whole.
// Reading stops at the first obstacle and records which one it was. writeJsonFile only turns the
// value into text and leaves the file work to writeFileAtomically, which fills a temporary file
// through QSaveFile and puts it in place at the end.
QString qPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}
} // namespace

JsonReadResult readJsonFile(const std::filesystem::path& path)
{
    JsonReadResult result;
    QFile file(qPath(path));
    // Checked before opening so that an absent file can be told apart from one that exists but
    // cannot be read.
    if (!file.exists()) {
        result.status = JsonReadResult::Status::Missing;
        result.error = path.string() + ": no such file";
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = JsonReadResult::Status::Unreadable;
        result.error = path.string() + ": cannot be opened (" + file.errorString().toStdString() + ")";
        return result;
    }
    const QByteArray bytes = file.readAll();
    try {
        result.value = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::ordered_json::parse_error& e) {
        // An empty file ends here too, since empty input is not a JSON document.
        result.status = JsonReadResult::Status::Malformed;
        result.value = nullptr;
        result.error = path.string() + ": not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return result;
    }
    result.status = JsonReadResult::Status::Ok;
    return result;
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    QSaveFile file(qPath(path));
    if (!file.open(QIODevice::WriteOnly))
        return path.string() + ": cannot be written (" + file.errorString().toStdString() + ")";
    // A short write counts as a failure, so a truncated file does not reach the commit.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const std::string error = file.errorString().toStdString();
        // Cancelling makes QSaveFile discard the temporary file; the target keeps its old content.
        file.cancelWriting();
        return path.string() + ": cannot be written (" + error + ")";
    }
    // Until this call the target is untouched; leaving without it would drop the new bytes.
    if (!file.commit())
        return path.string() + ": cannot be replaced (" + file.errorString().toStdString() + ")";
    return std::nullopt;
}

std::optional<std::string> writeJsonFile(const std::filesystem::path& path,
                                         const nlohmann::ordered_json& value, int indent)
{
    // Any negative indent becomes -1, the library's compact form, while 0 still puts line breaks
    // between elements.
    return writeFileAtomically(path, value.dump(indent < 0 ? -1 : indent));
}

} // namespace velmora::app

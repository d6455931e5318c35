// SPDX-License-Identifier: MIT
#include "shop/board/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>

namespace velmora::shop {

namespace {

// Makes and checks salted PBKDF2 password hashes in a four-field text form. hashPassword() writes
// the form, and split() is the one place that reads and validates it, for both isPasswordHash()
// and passwordMatches(). derive() serves making and checking alike, so the same password, salt and
// iteration count give the same key.
constexpr int KeyBytes = 32;
constexpr int SaltBytes = 16;
constexpr int MinIterations = 10'000;
// The iteration count comes from the configuration and sets the cost of each login, so it is
// bounded above as well as below.
constexpr int MaxIterations = 10'000'000;

struct Parts {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// `parts` is meaningful only when this returns true; a refusal may leave the iteration count
// already changed.
bool split(const std::string& hash, Parts& parts)
{
    // The dollar sign is not in the Base64 alphabet, so salt and key cannot add fields of their
    // own.
    const QStringList fields = QString::fromStdString(hash).split('$');
    if (fields.size() != 4 || fields[0] != "pbkdf2-sha256")
        return false;
    bool number = false;
    parts.iterations = fields[1].toInt(&number);
    if (!number || parts.iterations < MinIterations || parts.iterations > MaxIterations)
        return false;
    // Without the abort option Qt skips invalid characters, and a damaged salt would decode to
    // other bytes instead of being refused.
    const auto salt =
        QByteArray::fromBase64Encoding(fields[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key =
        QByteArray::fromBase64Encoding(fields[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.size() < 8 || key.decoded.size() != KeyBytes)
        return false;
    parts.salt = salt.decoded;
    parts.key = key.decoded;
    return true;
}

QByteArray derive(const std::string& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray::fromStdString(password),
                                              salt, iterations, KeyBytes);
}

} // namespace

// The iteration count is stored in the text, so changing the default leaves existing hashes valid.
// A count outside MinIterations to MaxIterations would give a hash that split() refuses.
std::string hashPassword(const std::string& password, int iterations)
{
    // The generator fills 32-bit words, so the 16 salt bytes are drawn as four of them.
    std::array<quint32, SaltBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), SaltBytes);
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + salt.toBase64().toStdString() + "$" +
           derive(password, salt, iterations).toBase64().toStdString();
}

bool isPasswordHash(const std::string& hash)
{
    Parts parts;
    return split(hash, parts);
}

bool passwordMatches(const std::string& password, const std::string& hash)
{
    Parts parts;
    // A malformed hash matches no password.
    if (!split(hash, parts))
        return false;
    const QByteArray key = derive(password, parts.salt, parts.iterations);
    unsigned char difference = 0;
    for (int i = 0; i < KeyBytes; ++i)
        difference |= static_cast<unsigned char>(key[i] ^ parts.key[i]);
    return difference == 0;
}

} // namespace velmora::shop

/*
 * Stored password texts are produced and checked here. HashPassword draws a 16-byte salt from the
 * system random generator, derives a 32-byte PBKDF2-SHA256 key from the UTF-8 password and joins
 * scheme, rounds, base64 salt and base64 key with '$'. PasswordMatches splits a stored text into
 * those four parts and rejects any that do not parse. It then derives a key from the typed
 * password with the stored salt and rounds and compares it with SameBytes.
 */
#include "common/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace varnhold {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kRounds = 60000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                              salt, rounds, kKeyBytes);
}

// Compares every byte whatever the first difference, so the time taken tells nothing.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    // DeriveKey always yields kKeyBytes, so a size mismatch only comes from a stored key of
    // another length.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace

QString HashPassword(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = DeriveKey(password, salt, kRounds);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme, QString::number(kRounds), QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(key.toBase64()));
}

bool PasswordMatches(const QString& stored, const QString& typed) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 never contains '$', so a text made by HashPassword always splits into exactly four
    // parts.
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool isNumber = false;
    // Rounds come from the stored text, not kRounds, so hashes made with another count still
    // check.
    const int rounds = parts[1].toInt(&isNumber);
    if (!isNumber || rounds < 1) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    // A stored key of any other length cannot equal a derived one.
    if (salt.isEmpty() || key.size() != kKeyBytes) return false;
    return SameBytes(DeriveKey(typed, salt, rounds), key);
}

}  // namespace varnhold

/*
 * Checks that HashPassword and PasswordMatches work as a pair. A stored text matches only the
 * password it was made from and never contains that password in the clear. Two hashes of the same
 * password differ. A stored text that is not shaped like a hash matches nothing. The last test
 * builds malformed stored texts by splitting a real hash on '$' and changing or dropping fields,
 * so it depends on a real hash having at least three '$'-separated fields.
 */
#include "common/PasswordHash.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace varnhold {
namespace {

TEST(PasswordHash, MatchesOnlyThePasswordItWasMadeFromAndNeverHoldsItInTheClear) {
    // The empty password is hashed too, and it must match itself.
    for (const QString password : {QString(), QStringLiteral("1234"), QStringLiteral("会员密码")}) {
        SCOPED_TRACE(password.toStdString());
        const QString stored = HashPassword(password);
        EXPECT_TRUE(PasswordMatches(stored, password));
        EXPECT_FALSE(PasswordMatches(stored, password + QStringLiteral("x")));
        // Every text contains the empty string, and the empty password is the one expected to
        // match, so both checks apply only to non-empty passwords.
        if (!password.isEmpty()) {
            EXPECT_FALSE(stored.contains(password));
            EXPECT_FALSE(PasswordMatches(stored, QString()));
        }
    }
}

TEST(PasswordHash, TheSamePasswordHashesDifferentlyEachTime) {
    const QString first = HashPassword(QStringLiteral("1234"));
    const QString second = HashPassword(QStringLiteral("1234"));
    EXPECT_NE(first, second);
    // Both texts differ yet both match, so PasswordMatches reads whatever varies from the stored
    // text itself.
    EXPECT_TRUE(PasswordMatches(second, QStringLiteral("1234")));
}

TEST(PasswordHash, AStoredTextThatIsNoHashMatchesNothing) {
    const QString good = HashPassword(QStringLiteral("1234"));
    QStringList parts = good.split(QLatin1Char('$'));
    QStringList roundsZero = parts;
    roundsZero[1] = QStringLiteral("0");
    for (const QString& stored :
         {QString(), QStringLiteral("1234"), QStringLiteral("md5$1$a$b"), roundsZero.join('$'),
          QStringList(parts.mid(0, 3)).join('$')}) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(PasswordMatches(stored, QStringLiteral("1234")));
        // Passing the stored text as the password as well shows that a non-hash stored text is not
        // compared as plain text.
        EXPECT_FALSE(PasswordMatches(stored, stored));
    }
}

}  // namespace
}  // namespace varnhold

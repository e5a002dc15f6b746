#pragma once

#include <QString>

namespace varnhold {

// Passwords are kept only as a salted, slow hash, never in the clear: a stolen store file must
// not give away what members type at the counter. The text holds everything needed to check a
// password again ("pbkdf2-sha256$<rounds>$<salt>$<key>", base64), so the number of rounds can
// grow later without breaking stored hashes. An empty password hashes like any other.
QString HashPassword(const QString& password);

// Whether `typed` is the password that `stored` was made from; a stored text that is no hash of
// this form matches nothing.
bool PasswordMatches(const QString& stored, const QString& typed);

}  // namespace varnhold

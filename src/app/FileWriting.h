#pragma once

#include <QByteArray>
#include <QString>

namespace varnhold {

// Replaces the whole content of a file by `bytes`, all or nothing: the bytes go into a new file
// beside it that takes the old one's place only once every byte has reached the disk. When
// any step fails (a full disk, a file size limit, a folder that takes no new file) the old
// file stays as it was and the answer is false.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

// ReplaceFileContents that says why it failed: the empty text when the file now holds `bytes`,
// otherwise the reason in the user's words, without a full stop (for example "磁盘已满").
QString ReplaceFileContentsOrSayWhy(const QString& path, const QByteArray& bytes);

}  // namespace varnhold

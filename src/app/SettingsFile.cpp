#include "app/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <optional>

#include "app/FileWriting.h"
#include "app/IniText.h"
#include "common/Gbk.h"

namespace varnhold {
namespace {

// Values are read into a buffer of 10240 bytes, terminator included.
constexpr qsizetype kMaxValueBytes = 10239;

// The file's bytes; nothing when it cannot be read. A missing file is an empty one.
std::optional<QByteArray> ReadIniBytes(const QString& path) {
    QFile file(path);
    if (!file.exists()) return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace

SettingsFile::SettingsFile(const QString& runDirectory)
    : path_(QDir(runDirectory).filePath(QStringLiteral("config.ini"))) {}

QString SettingsFile::ReadSetting(const QString& section, const QString& key,
                                  const QString& defaultValue) const {
    const std::optional<QByteArray> bytes = ReadIniBytes(path_);
    if (!bytes) return defaultValue;
    const std::optional<QByteArray> value = IniText(*bytes).Value(ToGbk(section), ToGbk(key));
    if (!value) return defaultValue;
    return FromGbk(value->left(kMaxValueBytes));
}

bool SettingsFile::WriteSetting(const QString& section, const QString& key, const QString& value) {
    return WriteSettings(section, {{key, value}});
}

bool SettingsFile::WriteSettings(const QString& section,
                                 const std::vector<std::pair<QString, QString>>& values) {
    // An existing file that cannot be read is left alone rather than replaced by a few keys.
    const std::optional<QByteArray> bytes = ReadIniBytes(path_);
    if (!bytes) return false;
    IniText ini(*bytes);
    for (const auto& [key, value] : values) {
        if (!ini.SetValue(ToGbk(section), ToGbk(key), ToGbk(value))) return false;
    }
    if (ini.Bytes() == *bytes && QFile::exists(path_)) return true;
    return ReplaceFileContents(path_, ini.Bytes());
}

}  // namespace varnhold

#include "app/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <optional>

#include "app/FileWriting.h"
#include "app/IniText.h"
#include "common/Convert.h"
#include "common/Gbk.h"
#include "common/TextHelpers.h"

namespace varnhold {
namespace {

// Values are read into a buffer of 10240 bytes, terminator included.
constexpr qsizetype kMaxValueBytes = 10239;
const QString kColumnWidthSection = QStringLiteral("列表间距");
const QString kWidthSeparator = QStringLiteral("；");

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
    // An existing file that cannot be read is left alone rather than replaced by one key.
    const std::optional<QByteArray> bytes = ReadIniBytes(path_);
    if (!bytes) return false;
    IniText ini(*bytes);
    if (!ini.SetValue(ToGbk(section), ToGbk(key), ToGbk(value))) return false;
    if (ini.Bytes() == *bytes && QFile::exists(path_)) return true;
    return ReplaceFileContents(path_, ini.Bytes());
}

QString ColumnWidthText(const QList<int>& widths) {
    QString text;
    for (int width : widths) {
        text += ToText(width) + kWidthSeparator;
    }
    return text;
}

QString ColumnWidthText(const QTableView* list) {
    QList<int> widths;
    const QAbstractItemModel* model = list->model();
    const int columns = model != nullptr ? model->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        widths.append(list->columnWidth(column));
    }
    return ColumnWidthText(widths);
}

void ApplySavedColumnWidths(const SettingsFile& settings, QTableView* list, const QString& key) {
    const QStringList pieces =
        Split(settings.ReadSetting(kColumnWidthSection, key), kWidthSeparator);
    const QAbstractItemModel* model = list->model();
    const int columns = model != nullptr ? model->columnCount() : 0;
    for (int column = 0; column < columns && column < pieces.size(); ++column) {
        list->setColumnWidth(column, ToInt(pieces[column]));
    }
}

void SaveColumnWidths(SettingsFile& settings, const QTableView* list, const QString& key) {
    settings.WriteSetting(kColumnWidthSection, key, ColumnWidthText(list));
}

}  // namespace varnhold

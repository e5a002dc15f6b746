#include "app/SettingsFile.h"

// Names and values stay bytes: the file is GBK, converted by our own code.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableView>
#include <string>

#include "common/Convert.h"
#include "common/Gbk.h"
#include "common/TextHelpers.h"

namespace varnhold {
namespace {

// Values are read into a buffer of 10240 bytes, terminator included.
constexpr qsizetype kMaxValueBytes = 10239;
const QString kColumnWidthSection = QStringLiteral("列表间距");
const QString kWidthSeparator = QStringLiteral("；");

// Section and key names are compared without regard to ASCII case, as INI readers do; the
// names and values stay the GBK bytes of the file.
using Ini = CSimpleIniA;

bool LoadIni(const QString& path, Ini& ini) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray data = file.readAll();
    return ini.LoadData(data.constData(), static_cast<size_t>(data.size())) >= 0;
}

bool SaveIni(const QString& path, Ini& ini) {
    ini.SetSpaces(false);  // key=value, as Windows INI writers leave it
    std::string text;
    if (ini.Save(text) < 0) {
        return false;
    }
    QByteArray bytes = QByteArray::fromStdString(text);
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    // Written to a temporary file and renamed, so a crash never leaves half a settings file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(bytes);
    return file.commit();
}

}  // namespace

SettingsFile::SettingsFile(const QString& runDirectory)
    : path_(QDir(runDirectory).filePath(QStringLiteral("config.ini"))) {}

QString SettingsFile::ReadSetting(const QString& section, const QString& key,
                                  const QString& defaultValue) const {
    Ini ini(false, false, false);
    if (!LoadIni(path_, ini)) {
        return defaultValue;
    }
    const char* value = ini.GetValue(ToGbk(section).constData(), ToGbk(key).constData(), nullptr);
    if (value == nullptr) {
        return defaultValue;
    }
    return FromGbk(QByteArray(value).left(kMaxValueBytes));
}

bool SettingsFile::WriteSetting(const QString& section, const QString& key, const QString& value) {
    Ini ini(false, false, false);
    // An existing file that cannot be read is left alone rather than replaced by one key.
    if (QFile::exists(path_) && !LoadIni(path_, ini)) {
        return false;
    }
    if (ini.SetValue(ToGbk(section).constData(), ToGbk(key).constData(), ToGbk(value).constData()) <
        0) {
        return false;
    }
    return SaveIni(path_, ini);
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

#pragma once

#include <QList>
#include <QString>

class QTableView;

namespace varnhold {

// config.ini in the run directory: an INI file whose bytes (section and key names included)
// are GBK. A missing file, section or key reads as the default; values are at most 10239
// bytes. A write changes only the line of its key (see IniText) and replaces the file all or
// nothing; a write that fails leaves the file as it was and answers false. Nothing is shown.
class SettingsFile {
public:
    explicit SettingsFile(const QString& runDirectory);

    QString FilePath() const { return path_; }
    QString ReadSetting(const QString& section, const QString& key,
                        const QString& defaultValue = {}) const;
    bool WriteSetting(const QString& section, const QString& key, const QString& value);

private:
    QString path_;
};

// The stored form of a list's column widths: each width followed by "；" ("80；120；60；").
QString ColumnWidthText(const QList<int>& widths);
QString ColumnWidthText(const QTableView* list);

// Applies key `key` of section 列表间距 to the list's columns; pieces beyond the last column
// are ignored, columns without a piece keep their width, an absent key changes nothing.
void ApplySavedColumnWidths(const SettingsFile& settings, QTableView* list, const QString& key);
// Stores the list's column widths under key `key` of section 列表间距.
void SaveColumnWidths(SettingsFile& settings, const QTableView* list, const QString& key);

}  // namespace varnhold

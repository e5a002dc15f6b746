#pragma once

#include <QList>
#include <QString>

class QTableView;

namespace varnhold {

class SettingsFile;

// The stored form of a list's column widths: each width followed by "；" ("80；120；60；").
QString ColumnWidthText(const QList<int>& widths);
QString ColumnWidthText(const QTableView* list);

// Applies key `key` of section 列表间距 to the list's columns; pieces beyond the last column
// are ignored, columns without a piece keep their width, an absent key changes nothing.
void ApplySavedColumnWidths(const SettingsFile& settings, QTableView* list, const QString& key);
// Stores the list's column widths under key `key` of section 列表间距.
void SaveColumnWidths(SettingsFile& settings, const QTableView* list, const QString& key);

}  // namespace varnhold

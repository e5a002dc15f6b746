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
// Whether key `key` of section 列表间距 holds widths: the user's widths of an earlier run.
bool HasSavedColumnWidths(const SettingsFile& settings, const QString& key);

// How many rows a list measures to fit a column: the rows in view first, then the rows next
// to them, so that a list of 100,000 rows costs no more than a short one.
inline constexpr int kMeasuredRows = 200;

// The width that shows the column's title and the texts of its measured rows whole with a
// little room beside them, at most half the list's view (the title always whole).
int ContentsWidth(QTableView* list, int column);
// For a list kind without stored widths: every column as wide as its ContentsWidth.
void FitColumnsToContents(QTableView* list);
// Widens the column to its ContentsWidth where it cuts its texts, unless the user has set its
// width: a column whose width has changed since this last set it keeps that width.
void WidenColumnToContents(QTableView* list, int column);

}  // namespace varnhold

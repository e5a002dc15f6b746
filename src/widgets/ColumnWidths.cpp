/*
 * Stores a table view's column widths as text under a key of settings section 列表间距, reads them
 * back onto the columns, and sizes columns to fit their contents. ContentsWidth is the measure
 * that both fitting functions use. WidenColumnToContents records, in a property of the list, the
 * width it gave each column, so a later call can tell a width the user dragged from its own.
 */
#include "widgets/ColumnWidths.h"

#include <QHeaderView>
#include <QTableView>
#include <QVariant>
#include <algorithm>

#include "app/SettingsFile.h"
#include "common/Convert.h"
#include "common/TextHelpers.h"

namespace varnhold {
namespace {

const QString kColumnWidthSection = QStringLiteral("列表间距");
const QString kWidthSeparator = QStringLiteral("；");
// The list remembers the widths this file gave its columns, to tell them from the user's.
const char* const kWidenedWidths = "varnholdWidenedWidths";

// Zero for a list without a model, so the loops below do nothing.
int ColumnCount(const QTableView* list) {
    const QAbstractItemModel* model = list->model();
    return model != nullptr ? model->columnCount() : 0;
}

}  // namespace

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
    const int columns = ColumnCount(list);
    // Stops at whichever runs out first: with 3 columns and the pieces "80", "120", "60", "40",
    // the fourth piece is never used.
    for (int column = 0; column < columns && column < pieces.size(); ++column) {
        list->setColumnWidth(column, ToInt(pieces[column]));
    }
}

void SaveColumnWidths(SettingsFile& settings, const QTableView* list, const QString& key) {
    settings.WriteSetting(kColumnWidthSection, key, ColumnWidthText(list));
}

bool HasSavedColumnWidths(const SettingsFile& settings, const QString& key) {
    return !settings.ReadSetting(kColumnWidthSection, key).isEmpty();
}

int ContentsWidth(QTableView* list, int column) {
    QHeaderView* header = list->horizontalHeader();
    const int title = header->sectionSizeHint(column);
    // The view measures the rows in view and those next to them, as many as the header's
    // precision allows.
    const int precision = header->resizeContentsPrecision();
    // The precision is changed only for this one measurement and put back at once, so other
    // resizes of the header keep their own precision.
    header->setResizeContentsPrecision(kMeasuredRows);
    // Called through the base class, where sizeHintForColumn is public; the call still reaches the
    // table's override.
    const int texts = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column);
    header->setResizeContentsPrecision(precision);
    // A little room beside the widest text keeps the columns apart.
    constexpr int kGap = 12;
    const int limit = std::max(title + kGap, list->viewport()->width() / 2);
    // With a 600-pixel view, a title of 50 and texts of 400: limit = max(62, 300) = 300 and width
    // = min(412, 300) = 300. With a title of 350 the limit becomes 362, so the title stays whole.
    return std::min(std::max(title, texts) + kGap, limit);
}

void FitColumnsToContents(QTableView* list) {
    const int columns = ColumnCount(list);
    for (int column = 0; column < columns; ++column) {
        list->setColumnWidth(column, ContentsWidth(list, column));
    }
}

void WidenColumnToContents(QTableView* list, int column) {
    if (column < 0 || column >= ColumnCount(list)) return;
    QVariantMap widened = list->property(kWidenedWidths).toMap();
    const QString key = QString::number(column);
    const int width = list->columnWidth(column);
    // The property maps the column number, as text, to the width last set here. A current width
    // that differs from it means the user dragged the column.
    if (widened.contains(key) && widened.value(key).toInt() != width) return;  // the user's
    // Never narrows: a column already wider than its contents keeps its width.
    const int wanted = std::max(width, ContentsWidth(list, column));
    list->setColumnWidth(column, wanted);
    widened.insert(key, wanted);
    list->setProperty(kWidenedWidths, widened);
}

}  // namespace varnhold

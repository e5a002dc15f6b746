#include "widgets/ColumnWidths.h"

#include <QTableView>

#include "app/SettingsFile.h"
#include "common/Convert.h"
#include "common/TextHelpers.h"

namespace varnhold {
namespace {

const QString kColumnWidthSection = QStringLiteral("列表间距");
const QString kWidthSeparator = QStringLiteral("；");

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

/*
 * Shows the goods near their expiry through a table model behind a ListView, with a spin box that
 * chooses how many days ahead to look. Opening the page or changing the days reruns ListNearExpiry
 * and swaps the model's rows. The columns' titles and widths come from kColumns, which the model's
 * column count, its headers and the view's widths all index.
 */
#include "stock/NearExpiryPage.h"

#include <QBrush>
#include <QLabel>
#include <QSpinBox>

#include "common/Convert.h"
#include "common/Money.h"
#include "widgets/ListView.h"
#include "widgets/PageLayout.h"

namespace varnhold {
namespace {

struct ColumnDesign {
    const char16_t* title;
    int width;
};
constexpr ColumnDesign kColumns[] = {
    {u"条码", 110},     {u"商品名称", 180}, {u"生产日期", 100},    {u"保质期", 70},
    {u"到期日期", 110}, {u"剩余天数", 70},  {u"估计在库数量", 90},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// The days box sits in a row above the list.
constexpr int kRowTop = 32;
constexpr int kListTop = 60;

// A list as long as a month: what a shop orders ahead for.
constexpr int kDefaultDays = 30;
constexpr int kMostDays = 3650;

// Column 5 stays empty for a 无法判断 line, whose daysLeft of 0 would otherwise read as expiring
// today; column 6 writes weighed goods as a weight, and a quantity that gives no text shows an
// empty cell.
QString CellText(const NearExpiryRow& row, int column) {
    switch (column) {
        case 0:
            return row.barcode;
        case 1:
            return row.name;
        case 2:
            return row.madeOn;
        case 3:
            return row.shelfLife;
        case 4:
            return row.expiresOn;
        case 5:
            return row.judged ? ToText(row.daysLeft) : QString();
        case 6:
            return (row.weighed ? WeightText(row.inStock) : row.inStock.ToText())
                .value_or(QString());
        default:
            return {};
    }
}

}  // namespace

// Only the invisible root has rows, as a flat table needs.
int NearExpiryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int NearExpiryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant NearExpiryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const NearExpiryRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return CellText(row, index.column());
        case Qt::ForegroundRole:
            // A 无法判断 line is never red, since Expired needs judged.
            if (row.Expired()) return QBrush(Qt::red);
            return {};
        default:
            return {};
    }
}

QVariant NearExpiryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= kColumnCount) {
        return {};
    }
    return QString::fromUtf16(kColumns[section].title);
}

void NearExpiryModel::SetRows(std::vector<NearExpiryRow> rows) {
    // Rows are removed and inserted rather than the model reset, which would put the column
    // widths back to their defaults.
    if (!rows_.empty()) {
        beginRemoveRows({}, 0, rowCount() - 1);
        rows_.clear();
        endRemoveRows();
    }
    if (!rows.empty()) {
        // Each step is skipped on an empty vector, where the last row would be -1.
        beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
        rows_ = std::move(rows);
        endInsertRows();
    }
}

NearExpiryPage::NearExpiryPage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("NearExpiryPage"));
    auto* label = AddControl<QLabel>(this, "临期天数标签", {8, kRowTop, 130, 22});
    label->setText(QStringLiteral("列出多少天内到期的商品："));
    label->adjustSize();
    // adjustSize has fitted the label to its text, so the box starts 4 pixels after the label's
    // right edge.
    days_ = AddControl<QSpinBox>(this, "临期天数框",
                                 {label->x() + label->width() + 4, kRowTop - 1, 80, 24});
    // A value of 0 lists only what expires today or has expired, together with the lines that
    // cannot be judged.
    days_->setRange(0, kMostDays);
    days_->setValue(kDefaultDays);
    days_->setSuffix(QStringLiteral(" 天"));
    list_ = AddControl<ListView>(this, "临期商品列表", {8, kListTop, 865, 468});
    model_ = new NearExpiryModel(this);
    list_->ShowModel(model_);
    for (int column = 0; column < kColumnCount; ++column) {
        list_->SetColumnWidth(column, kColumns[column].width);
    }
    connect(days_, &QSpinBox::valueChanged, this, &NearExpiryPage::ListNearExpiryGoods);
}

void NearExpiryPage::LayOut(QSize area) {
    SetWidth(list_, area.width() - kPageWidthMargin);
    // The list also gives up the gap between the days row and its own top, 60 - 32 = 28.
    SetHeight(list_, area.height() - kPageHeightMargin - (kListTop - kRowTop));
}

void NearExpiryPage::FinishOpening() { ListNearExpiryGoods(); }

void NearExpiryPage::ListNearExpiryGoods() {
    if (Store() == nullptr) return;
    // The box's value at the moment of the call is used, so each step of the spin box rereads the
    // whole store.
    Result<std::vector<NearExpiryRow>> rows = ListNearExpiry(*Store(), days_->value());
    if (!rows) {
        // Half a list would hide goods that are about to go off.
        model_->SetRows({});
        Status().ShowError(rows.Reason());
        return;
    }
    model_->SetRows(std::move(rows).Value());
}

}  // namespace varnhold

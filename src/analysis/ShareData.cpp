#include "analysis/ShareData.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "common/Convert.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// Groups in the order their names first appear, each amount added up exactly.
class GroupSums {
public:
    void Add(const QString& name, const QString& amount) {
        auto place = places_.constFind(name);
        if (place == places_.cend()) {
            place = places_.insert(name, sums_.size());
            sums_.push_back({name, Decimal()});
        }
        Decimal& sum = sums_[place.value()].second;
        sum = sum + Decimal::FromText(amount);
    }
    std::vector<ShareGroup> Groups() const {
        std::vector<ShareGroup> groups;
        groups.reserve(sums_.size());
        for (const auto& [name, sum] : sums_) groups.push_back({name, sum.RoundedToCents()});
        return groups;
    }

private:
    QHash<QString, size_t> places_;
    std::vector<std::pair<QString, Decimal>> sums_;
};

// How the rows of a table are dated: documents by their time of entry, lines by the date their
// number carries.
enum class DatedBy { EntryTime, Number };

// Goods without a category make a group of this name, so that their slice has a name in the
// legend like every other.
const QString kUncategorised = QStringLiteral("未分类");

// One pass over a yearly table of the period's year: rows whose `when` lies in the period add
// their `amount` to the group of their `group`, rows with an empty `group` to the group
// `unnamed`. Where the rows carry a `gift` mark, a row marked "1" holds goods given free: no
// money was paid for it, so it adds nothing.
template <class TableType>
std::vector<ShareGroup> CollectGroups(StoreDatabase& store, const Period& period,
                                      QString TableType::Row::*when, DatedBy datedBy,
                                      QString TableType::Row::*group,
                                      QString TableType::Row::*amount, const QString& unnamed,
                                      QString TableType::Row::*gift = nullptr) {
    if (period.span == PeriodSpan::None) return {};
    std::vector<QString TableType::Row::*> read = {when, group, amount};
    if (gift != nullptr) read.push_back(gift);
    GroupSums sums;
    TableType(store, period.year)
        .ForEach(
            [&](const typename TableType::Row& row) {
                if (gift != nullptr && row.*gift == QStringLiteral("1")) return true;
                const bool inPeriod =
                    datedBy == DatedBy::EntryTime
                        ? TimeInPeriod(ToDateTime(row.*when), period)
                        : NumberInPeriod(row.*when, period, NumberDating::PiecesAsNumbers);
                if (inPeriod) {
                    const QString& name = row.*group;
                    sums.Add(name.isEmpty() ? unnamed : name, row.*amount);
                }
                return true;
            },
            read);
    return sums.Groups();
}

// An amount as a slice keeps it: a loss as 0, at most the chart's maximum.
Money SliceAmount(Money amount) {
    static const Money kMaxSlice =
        Money::FromCents(static_cast<std::int64_t>(PieChartSettings::kMaxValue) * 100);
    return std::clamp(amount, Money(), kMaxSlice);
}

}  // namespace

std::vector<ShareGroup> SupplierPurchaseShares(StoreDatabase& store, const Period& period) {
    return CollectGroups<PurchaseDocumentTable>(store, period, &PurchaseDocument::time,
                                                DatedBy::EntryTime, &PurchaseDocument::supplier,
                                                &PurchaseDocument::totalAmount, QString());
}

std::vector<ShareGroup> CategorySalesShares(StoreDatabase& store, const Period& period) {
    return CollectGroups<SalesLineTable>(store, period, &SalesLine::number, DatedBy::Number,
                                         &SalesLine::category, &SalesLine::subtotal,
                                         kUncategorised);
}

std::vector<ShareGroup> CategoryPurchaseShares(StoreDatabase& store, const Period& period) {
    return CollectGroups<PurchaseLineTable>(store, period, &PurchaseLine::number, DatedBy::Number,
                                            &PurchaseLine::category, &PurchaseLine::subtotal,
                                            kUncategorised, &PurchaseLine::gift);
}

QString ShareChartTitle(ShareKind kind, const Period& period) {
    QString subject;
    switch (kind) {
        case ShareKind::SupplierPurchases:
            subject = QStringLiteral("所有供货商供货总额占比图");
            break;
        case ShareKind::CategorySales:
            subject = QStringLiteral("所有品类销售总额占比图");
            break;
        case ShareKind::CategoryPurchases:
            subject = QStringLiteral("所有品类进货总额占比图");
            break;
        case ShareKind::None:
            return {};
    }
    return PeriodName(period) + subject;
}

QColor SliceColour(int slice) {
    static const std::array<QColor, 16> kColours = {
        QColor(128, 0, 0),   QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 168, 255),
        QColor(255, 128, 0), QColor(255, 255, 0),   QColor(192, 96, 0),  QColor(0, 224, 128),
        QColor(0, 255, 0),   QColor(128, 160, 128), QColor(0, 96, 192),  QColor(0, 0, 128),
        QColor(0, 0, 255),   QColor(88, 48, 224),   QColor(144, 0, 255), QColor(128, 0, 128),
    };
    const int entry = ((slice % 16) + 16) % 16;  // 0-based: slice 1 takes the second colour
    return kColours[static_cast<size_t>(entry)];
}

QString ShareStatusText(ShareKind kind, int groups, Money total) {
    const bool suppliers = kind == ShareKind::SupplierPurchases;
    const bool sales = kind == ShareKind::CategorySales;
    return QStringLiteral("提示：共") + ToText(groups) +
           (suppliers ? QStringLiteral("家供货商；") : QStringLiteral("个品类；")) +
           (sales ? QStringLiteral("销售") : QStringLiteral("进货")) + QStringLiteral("金额总计") +
           total.ToText() + QStringLiteral("元。");
}

Result<std::optional<QString>> DrawShareChart(StoreDatabase& store, ShareKind kind,
                                              const Period& period, PieChartSettings& chart) {
    std::vector<ShareGroup> groups;
    switch (kind) {
        case ShareKind::SupplierPurchases:
            groups = SupplierPurchaseShares(store, period);
            break;
        case ShareKind::CategorySales:
            groups = CategorySalesShares(store, period);
            break;
        case ShareKind::CategoryPurchases:
            groups = CategoryPurchaseShares(store, period);
            break;
        case ShareKind::None:
            break;
    }
    // Without a kind the chart keeps its title.
    if (kind != ShareKind::None) chart.title = ShareChartTitle(kind, period);
    const bool beyond = std::any_of(groups.cbegin(), groups.cend(),
                                    [](const ShareGroup& group) { return !group.amount; });
    chart.SetSliceCount(beyond ? 0 : static_cast<int>(groups.size()));
    if (groups.empty() || beyond) {
        chart.SetSliceValue(0, QString(), 0);
        if (beyond) return Fail(QStringLiteral("有超出范围的金额，无法画出占比图。"));
        return std::optional<QString>();
    }
    // The chart holds the first 100 groups; the status line counts and adds up every group.
    std::optional<Money> total = Money();
    for (size_t i = 0; i < groups.size(); ++i) {
        const int slice = static_cast<int>(i) + 1;
        if (slice <= chart.SliceCount()) {
            chart.SetSlice(slice - 1, groups[i].name, SliceColour(slice),
                           ToNumber(groups[i].amount->ToText()));
        }
        total += SliceAmount(*groups[i].amount);
    }
    if (!total) return Fail(QStringLiteral("有超出范围的金额，无法合计。"));
    return std::optional<QString>(ShareStatusText(kind, static_cast<int>(groups.size()), *total));
}

}  // namespace varnhold

#include "checkout/Settlement.h"

#include <cmath>

#include "checkout/MemberPricing.h"
#include "checkout/PaymentMethods.h"
#include "checkout/ScaleSale.h"
#include "checkout/Tender.h"
#include "common/Convert.h"
#include "common/Money.h"
#include "common/PasswordHash.h"
#include "store/DocumentBooking.h"
#include "store/DocumentNumbers.h"
#include "store/ScaleGoods.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// Counts a sale of `total` on the member of the card, paid from the stored value when the sale
// says so; refuses a card unknown or lost, a wrong password and a short balance.
Status CountMemberSale(StoreDatabase& store, const SaleSummary& sale, Money total, DateTime time) {
    MemberTable members(store);
    const Result<std::optional<MemberRecord>> found =
        members.FindFirst({{&MemberRecord::account, sale.cardNumber}});
    if (!found) return found.Error();
    if (!*found) return Fail(UnknownCardMessage(sale.cardNumber));
    const MemberRecord& member = **found;
    if (member.valid.trimmed() == QStringLiteral("否")) {
        return Fail(LostCardMessage(sale.cardNumber));
    }
    const std::optional<Money> spent =
        Money::FromText(member.spendTotal) + std::optional<Money>(total);
    if (!spent) return Fail(QStringLiteral("会员消费总额超出可计算的范围。"));
    MemberTable::Values values{
        {&MemberRecord::useCount, ToText(static_cast<long long>(ToInt(member.useCount)) + 1)},
        {&MemberRecord::spendTotal, spent->ToText()},
        {&MemberRecord::lastUsed, DateTimeText(time)},
        {&MemberRecord::points, ToText(ToInt(member.points) + PointsOf(total))}};
    if (sale.paymentMethod == MemberBalanceMethod()) {
        // A member registered without a password has the hash of "" or, brought over from an
        // old store, no hash at all.
        const bool matches = member.password.isEmpty()
                                 ? sale.memberPassword.isEmpty()
                                 : PasswordMatches(member.password, sale.memberPassword);
        if (!matches) return Fail(QStringLiteral("会员密码不正确"));
        const Money balance = Money::FromText(member.cashBalance).value_or(Money());
        if (balance < total) {
            return Fail(QStringLiteral("会员余额不足：余额 %1 元，应收 %2 元")
                            .arg(CentsText(balance), CentsText(total)));
        }
        values.push_back({&MemberRecord::cashBalance, (balance - total)->ToText()});
    }
    if (!members.Set(member.rowId, values)) {
        return Fail(QStringLiteral("会员记录未能写入数据库，本单未结账。"));
    }
    return Done();
}

}  // namespace

bool WriteSaleHeader(StoreDatabase& store, int year, const SaleSummary& sale, DateTime time,
                     int entryCount) {
    SalesDocument document;
    document.number = sale.saleNumber;
    document.kinds = sale.totalQuantity;
    document.totalAmount = sale.totalAmount;
    document.time = DateTimeText(time);
    document.valid = QStringLiteral("真");
    document.entries = ToText(entryCount);
    document.cardNumber = sale.cardNumber;
    if (!sale.cardNumber.isEmpty()) {
        document.points = ToText(PointsOf(Money::FromText(sale.totalAmount).value_or(Money())));
    }
    document.offer = sale.offers;
    document.discount = sale.saved;
    return SalesDocumentTable(store, year).Append(document).Ok();
}

bool WriteSaleLine(StoreDatabase& store, int year, const BasketLine& line) {
    const std::optional<CatalogueRecord> found =
        CatalogueTable(store).FindFirst({{&CatalogueRecord::barcode, line.barcode}}).ValueOr({});
    const CatalogueRecord catalogue = found.value_or(CatalogueRecord());
    // A weight is never a count of loose pieces.
    const bool selfBarcode =
        catalogue.splitBarcode == QStringLiteral("自条码") && !IsWeightText(line.quantity);

    SalesLine sold;
    sold.number = line.saleNumber;
    sold.barcode = line.barcode;
    sold.name = line.name;
    sold.spec = line.spec;
    const std::optional<Money> unitPrice = Money::FromText(line.unitPrice);
    const std::optional<Money> subtotal = Money::FromText(line.subtotal);
    if (!unitPrice || !subtotal) return false;
    sold.unitPrice = unitPrice->ToText();
    sold.subtotal = subtotal->ToText();
    (selfBarcode ? sold.openPieces : sold.quantity) = line.quantity;
    // Catalogue values go into a sales line only where the catalogue has them; goods without
    // a catalogue record keep the unit they were sold in.
    sold.category = catalogue.category;
    sold.brand = catalogue.brand;
    sold.unit = found ? catalogue.unit : line.unit;
    sold.mainParameter = catalogue.keyFigure;
    sold.parameter = catalogue.figure;
    if (!SalesLineTable(store, year).Append(sold)) return false;
    return LowerStock(store, selfBarcode, line, ToInt(catalogue.packPieces));
}

bool LowerStock(StoreDatabase& store, bool selfBarcode, const BasketLine& line, int packPieces) {
    StockTable stock(store);
    const std::optional<StockRecord> found =
        stock.FindFirst({{&StockRecord::barcode, line.barcode}, {&StockRecord::name, line.name}})
            .ValueOr({});
    if (!found) return true;
    // Weighed goods (those with a scale code) go down by the weight sold, exactly.
    if (IsWeighedGoods(*found) || IsWeightText(line.quantity)) {
        return ChangeWeighedStock(stock, *found, Decimal::FromText(line.quantity).Times(-1)).Ok();
    }
    // 64 bits: stock below zero and a huge sold quantity must not overflow the difference.
    const long long sold = ToInt(line.quantity);
    const long long quantity = ToInt(found->quantity);

    if (!selfBarcode) {
        const long long left = quantity - sold;
        // A purchase price beyond any amount leaves no stock value to write: nothing is.
        const std::optional<Money> value = StockValue(Decimal::FromText(found->cost), left);
        if (!value) return false;
        return stock
            .Set(found->rowId,
                 {{&StockRecord::quantity, ToText(left)}, {&StockRecord::value, value->ToText()}})
            .Ok();
    }
    const long long pieces = ToInt(found->openPieces) + sold;
    // A pack size of 0 (or less) never makes up a pack: loose pieces just add up.
    const long long packs =
        packPieces > 0
            ? static_cast<long long>(std::floor(static_cast<float>(pieces) / float(packPieces)))
            : 0;
    if (packs <= 0)
        return stock.Set(found->rowId, {{&StockRecord::openPieces, ToText(pieces)}}).Ok();
    return stock
        .Set(found->rowId, {{&StockRecord::quantity, ToText(quantity - packs)},
                            {&StockRecord::openPieces, ToText(pieces - packPieces * packs)}})
        .Ok();
}

QString SaleNumberAt(StoreDatabase& store, const QString& shown, DateTime time) {
    if (!shown.isEmpty() && NumberIsOfDay(shown, time)) return shown;
    return SalesDocumentNumber(store, time);
}

Status SettleSale(StoreDatabase& store, const SaleSummary& sale,
                  const std::vector<BasketLine>& lines, DateTime time) {
    const int year = Year(time);
    if (lines.empty()) return Fail(QStringLiteral("没有可供保存的数据。"));
    if (!store.IsOpen()) return Fail(QStringLiteral("数据库没有打开，本单未结账。"));
    SalesDocumentTable documents(store, year);
    DocumentBooking booking;
    // Every read and write of the sale is one transaction: the counter pays for one lock and
    // one commit, and nothing changes between the reads and the writes that follow from them.
    booking.write = [&]() -> Status {
        if (!store.EnsureYearTables(year)) {
            return Fail(QStringLiteral("本年度的销售单据表无法建立。"));
        }
        if (sale.paymentMethod == MemberBalanceMethod() && sale.cardNumber.isEmpty()) {
            return Fail(QStringLiteral("会员余额只能用于会员客户的结账。"));
        }
        if (!sale.cardNumber.isEmpty()) {
            const std::optional<Money> total = Money::FromText(sale.totalAmount);
            if (!total) return Fail(QStringLiteral("本单金额无法读取，本单未结账。"));
            if (const Status counted = CountMemberSale(store, sale, *total, time); !counted) {
                return counted;
            }
        }
        if (!WriteSaleHeader(store, year, sale, time, static_cast<int>(lines.size()))) {
            return Fail(QStringLiteral("销售单未能写入数据库，本单未结账。"));
        }
        for (const BasketLine& line : lines) {
            if (!WriteSaleLine(store, year, line)) {
                return Fail(QStringLiteral("商品“") + line.name +
                            QStringLiteral("”的销售记录或库存未能写入数据库，本单未结账。"));
            }
        }
        const std::optional<Money> amount = Money::FromText(sale.totalAmount);
        const PaymentRecord payment{0, sale.saleNumber, sale.paymentMethod,
                                    amount ? amount->ToText() : sale.totalAmount,
                                    DateTimeText(time)};
        if (!PaymentTable(store, year).Append(payment)) {
            return Fail(QStringLiteral("收款记录未能写入数据库，本单未结账。"));
        }
        return Done();
    };
    booking.count = [&]() -> Result<std::size_t> {
        const Result<std::vector<SalesDocument>> found =
            documents.FindEvery({{&SalesDocument::number, sale.saleNumber}});
        if (!found) return found.Error();
        return found->size();
    };
    booking.notStored = QStringLiteral("销售单未能写入数据库，本单未结账。");
    booking.unknown =
        QStringLiteral("数据库出错，无法确认本单是否已结账，请先在单据查询中查看本单号。");
    return BookDocument(store, booking);
}

}  // namespace varnhold

/*
 * Turns a decoded scale label into a weight and an amount, finds the goods it sells, and changes
 * the stock of weighed goods by an exact weight. LookUpScaleLabel decodes the code under the
 * rules, finds the stock record by the label's goods code and reads its price per kilogram. It
 * then has LabelOfCode fill in whichever of weight and amount the code lacks, through
 * GramsForAmount or WeighedAmount. Weights travel as whole grams and become decimal kilograms
 * through KilogramsOf.
 */
#include "checkout/ScaleSale.h"

#include "store/ScaleGoods.h"
#include "store/Tables.h"

namespace varnhold {

QString ScaleLabel::WeightText() const {
    // A weight that WeightText cannot write comes out as an empty text.
    return varnhold::WeightText(KilogramsOf(grams)).value_or(QString());
}

Decimal KilogramsOf(long long grams) {
    // The sign is taken off before dividing so the remainder is never negative: -1250 grams give
    // "-1.250", where -1250 % 1000 would be -250.
    const QString sign = grams < 0 ? QStringLiteral("-") : QString();
    const long long whole = grams < 0 ? -grams : grams;
    return Decimal::FromText(QStringLiteral("%1%2.%3")
                                 .arg(sign)
                                 .arg(whole / 1000)
                                 .arg(whole % 1000, 3, 10, QLatin1Char('0')));
}

std::optional<Money> WeighedAmount(long long grams, Money pricePerKilogram) {
    // Multiplies before dividing, so the grams are never rounded to kilograms before pricing: 335
    // g at 12.90 is 4321.5 before the division by 1000.
    return Decimal::Of(pricePerKilogram).Times(grams).DividedToCents(1000);
}

std::optional<long long> GramsForAmount(Money amount, Money pricePerKilogram) {
    // 128 bits keep cents × 2000 from overflowing. Worked: 5.00 at 12.50 gives (500 × 2000 + 1250)
    // ÷ 2500 = 400 g, and 0.01 at 20.00 (half a gram) gives (2000 + 2000) ÷ 4000 = 1 g.
    const __int128 cents = amount.Cents();
    const __int128 price = pricePerKilogram.Cents();
    // A price of zero or less, or a negative amount, gives no weight, and LabelOfCode refuses that
    // as goods without a price.
    if (price <= 0 || cents < 0) return std::nullopt;
    // amount ÷ price kilograms are amount × 1000 ÷ price grams; adding half the divisor
    // rounds the half gram up.
    return static_cast<long long>((cents * 2000 + price) / (price * 2));
}

namespace {

Failure NoPrice(const QString& goodsName, const QString& code) {
    return Fail(QStringLiteral("商品“%1”没有售价，不能按条码%2销售").arg(goodsName, code));
}

}  // namespace

Result<ScaleLabel> LabelOfCode(const QString& code, const ScaleCode& decoded,
                               std::optional<Money> price, const QString& goodsName) {
    // Every step that needs the missing price refuses with this same message.
    const auto noPrice = [&] { return NoPrice(goodsName, code); };
    ScaleLabel label;
    label.code = code;
    // A weight in the code wins; the amount buys a weight only when the code carries no weight.
    if (decoded.grams) {
        label.grams = *decoded.grams;
    } else if (decoded.amount) {
        if (!price) return noPrice();
        const std::optional<long long> grams = GramsForAmount(*decoded.amount, *price);
        if (!grams) return noPrice();
        label.grams = *grams;
    }
    // An amount in the code is kept as it stands, even beside a weight; only a missing amount is
    // priced from the weight.
    if (decoded.amount) {
        label.amount = *decoded.amount;
    } else {
        if (!price) return noPrice();
        const std::optional<Money> amount = WeighedAmount(label.grams, *price);
        if (!amount) return Fail(QStringLiteral("条码%1的金额超出范围").arg(code));
        label.amount = *amount;
    }
    return label;
}

Result<std::optional<LabelGoods>> LookUpScaleLabel(StoreDatabase& store,
                                                   const std::vector<ScaleRule>& rules,
                                                   const QString& code,
                                                   const std::optional<QString>& price) {
    // A decoding error such as a wrong check digit passes up; no decoded value means the code is
    // no scale code, and the caller gets nothing.
    const Result<std::optional<ScaleCode>> decoded = DecodeScaleCode(rules, code);
    if (!decoded) return decoded.Error();
    if (!*decoded) return std::optional<LabelGoods>();
    const QString& plu = (*decoded)->plu;
    const Result<std::optional<StockRecord>> found = FindScaleGoods(store, plu);
    if (!found) return found.Error();
    const std::optional<StockRecord>& goods = *found;
    if (!goods) return Fail(QStringLiteral("未找到秤码%1的商品（条码%2）").arg(plu, code));
    MatchRecord match{goods->barcode, goods->name, goods->unit, goods->spec,
                      price.value_or(goods->price)};
    // The entry shows the price per kilogram beside the label's amount, and the sale stores
    // it: goods without a price are not sold by label either.
    const std::optional<Money> perKilogram = ReadStoredPrice(match.price);
    // LabelOfCode refuses first, with its own message; the check after it also refuses a label
    // that carried both weight and amount and so never needed the price.
    const Result<ScaleLabel> label = LabelOfCode(code, **decoded, perKilogram, match.name);
    if (!label) return label.Error();
    if (!perKilogram) return NoPrice(match.name, code);
    return std::optional<LabelGoods>(LabelGoods{std::move(match), *label});
}

Status ChangeWeighedStock(StockTable& stock, const StockRecord& record, const Decimal& kilograms) {
    // The new holding is the old quantity plus the change, and its value is cost × new holding to
    // the cent. For example, 2.000 kg held and 0.335 kg sold leave 1.665 kg. Both fields are
    // written together, or neither when either does not fit.
    const Decimal held = Decimal::FromText(record.quantity) + kilograms;
    const std::optional<QString> quantity = WeightText(held);
    const std::optional<Money> value = Decimal::FromText(record.cost).Times(held).RoundedToCents();
    if (!quantity || !value) {
        return Fail(QStringLiteral("商品“%1”的库存金额超出可计算的范围。").arg(record.name));
    }
    return stock.Set(record.rowId,
                     {{&StockRecord::quantity, *quantity}, {&StockRecord::value, value->ToText()}});
}

}  // namespace varnhold

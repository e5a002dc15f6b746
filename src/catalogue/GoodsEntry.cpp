/*
 * Checks, stores and changes goods entered on the goods entry panel. The panel works on the
 * fourteen fields in kPanelFields. AddCatalogueRecord appends them as a new catalogue record,
 * asking through CatalogueQuestions when the barcode is already used. ModifyCatalogueRecord finds
 * the record, and the stock record, by the GoodsKey taken before editing, and rewrites both in one
 * store transaction. GoodsFromLibrary and LibraryHint turn a barcode library entry into panel
 * values or a hint text. FindListedBarcode finds a barcode among the rows a list shows.
 */
#include "catalogue/GoodsEntry.h"

#include <algorithm>

#include "app/BarcodeLibrary.h"
#include "common/TextHelpers.h"

namespace varnhold {

GoodsKey KeyOf(const CatalogueRecord& goods) {
    return {goods.barcode, goods.name, goods.unit, goods.spec};
}

Status CheckGoodsEntry(const CatalogueRecord& values) {
    // Only barcode and name are required; the other panel fields may be empty.
    if (values.barcode.isEmpty() || values.name.isEmpty()) {
        return Fail(QStringLiteral("缺少重要内容。"));
    }
    for (QString CatalogueRecord::*field : kPanelFields) {
        // Only the ASCII space is tested, over the fourteen panel fields; a full-width space
        // passes.
        if ((values.*field).contains(QLatin1Char(' '))) {
            return Fail(QStringLiteral("条目中不允许存在空格。"));
        }
    }
    return Done();
}

CatalogueRecord GoodsFromLibrary(const LibraryEntry& entry) {
    const std::pair<QString CatalogueRecord::*, const QString*> taken[] = {
        {&CatalogueRecord::barcode, &entry.Barcode()},
        {&CatalogueRecord::name, &entry.Name()},
        {&CatalogueRecord::unit, &entry.Unit()},
        {&CatalogueRecord::spec, &entry.Specification()},
        {&CatalogueRecord::maker, &entry.Maker()},
    };
    CatalogueRecord goods;
    // Each field's width comes from the catalogue column that stores that member.
    for (const auto& [field, text] : taken) {
        const auto column =
            std::find_if(std::begin(CatalogueTable::kColumns), std::end(CatalogueTable::kColumns),
                         [field](const auto& c) { return c.member == field; });
        QString value = *text;
        // Blanks are removed before cutting, so the width counts only what is left. "AB C" with
        // width 2 gives "AB".
        value.remove(QLatin1Char(' '));
        goods.*field = Left(value, column->width);
    }
    return goods;
}

QString LibraryHint(const LibraryEntry& entry) {
    // The name always comes first, even when empty. Specification, unit and maker follow only when
    // not empty, joined by full-width commas.
    QStringList known{entry.Name()};
    for (const QString* text : {&entry.Specification(), &entry.Unit(), &entry.Maker()}) {
        if (!text->isEmpty()) known << *text;
    }
    return QStringLiteral("提示：此条码信息不存在，百万条码库中有“%1”，点“条码库填入”可填入。")
        .arg(known.join(QStringLiteral("，")));
}

Result<AddOutcome> AddCatalogueRecord(StoreDatabase& store, const CatalogueRecord& values,
                                      CatalogueQuestions& questions) {
    CatalogueTable catalogue(store);
    // Only whether some record has the barcode matters, so the first match is enough.
    const Result<std::optional<CatalogueRecord>> existing =
        catalogue.FindFirst({{&CatalogueRecord::barcode, values.barcode}});
    if (!existing) return existing.Error();
    const bool inUse = existing->has_value();
    // Asked before anything is written, so no transaction waits for the answer.
    if (inUse && !questions.AllowDuplicateBarcode()) return AddOutcome::BarcodeRefused;
    CatalogueRecord goods;
    // Only the panel fields are copied, so the three split fields of the new record keep their
    // defaults.
    for (QString CatalogueRecord::*field : kPanelFields) goods.*field = values.*field;
    if (const Status added = catalogue.Append(goods); !added) return added.Error();
    return AddOutcome::Added;
}

Status ModifyCatalogueRecord(StoreDatabase& store, const GoodsKey& oldKey,
                             const CatalogueRecord& values) {
    CatalogueTable catalogue(store);
    StockTable stock(store);
    // A refused commit leaves no step's reason behind.
    Failure why = Fail(QStringLiteral("数据库操作失败。"));
    const bool stored = store.RunInTransaction([&] {
        const Result<std::optional<CatalogueRecord>> foundGoods =
            catalogue.FindFirst({{&CatalogueRecord::barcode, oldKey.barcode},
                                 {&CatalogueRecord::name, oldKey.name},
                                 {&CatalogueRecord::unit, oldKey.unit},
                                 {&CatalogueRecord::spec, oldKey.spec}});
        // Both lookups use the four fields of the old key, so edits to any of them in `values` do
        // not affect which records are found.
        const Result<std::optional<StockRecord>> foundStock =
            stock.FindFirst({{&StockRecord::barcode, oldKey.barcode},
                             {&StockRecord::name, oldKey.name},
                             {&StockRecord::unit, oldKey.unit},
                             {&StockRecord::spec, oldKey.spec}});
        // A failed lookup is no "not found": nothing may be written then.
        if (!foundGoods || !foundStock) {
            why = !foundGoods ? foundGoods.Error() : foundStock.Error();
            return false;
        }
        const std::optional<CatalogueRecord>& goods = *foundGoods;
        const std::optional<StockRecord>& stocked = *foundStock;
        // A catalogue record that is not found is not an error; only the tables that have a
        // matching record are written.
        if (goods) {
            CatalogueTable::Values changes;
            for (QString CatalogueRecord::*field : kPanelFields) {
                changes.push_back({field, values.*field});
            }
            if (const Status ok = catalogue.Set(goods->rowId, changes); !ok) {
                why = ok.Error();
                return false;
            }
        }
        if (stocked) {
            const Status ok =
                stock.Set(stocked->rowId, {{&StockRecord::category, values.category},
                                           {&StockRecord::brand, values.brand},
                                           {&StockRecord::barcode, values.barcode},
                                           {&StockRecord::name, values.name},
                                           {&StockRecord::unit, values.unit},
                                           {&StockRecord::spec, values.spec},
                                           {&StockRecord::mainParameter, values.keyFigure},
                                           {&StockRecord::parameter, values.figure}});
            if (!ok) {
                why = ok.Error();
                return false;
            }
        }
        return true;
    });
    // `why` is read only after the transaction has returned, so it holds the reason of the last
    // step that failed.
    if (!stored) return why;
    return Done();
}

int FindListedBarcode(const std::vector<ListRow>& rows, const QString& barcode) {
    constexpr int kBarcodeColumn = CatalogueTable::PositionOf(&CatalogueRecord::barcode);
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const ListRow& row) {
        // A row too short to have the barcode column reads as empty there, so it matches only an
        // empty barcode.
        return row.cells.value(kBarcodeColumn) == barcode;
    });
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

}  // namespace varnhold

/*
 * Converts supplier records to and from seven-cell lists, and reads, checks, adds and modifies
 * them in the supplier table; kFields fixes the field order that every conversion and the modify
 * comparison walk.
 */
#include "purchasing/SupplierRegister.h"

namespace varnhold {
namespace {

constexpr QString SupplierRecord::*kFields[] = {
    &SupplierRecord::name,
    &SupplierRecord::address,
    &SupplierRecord::legalRepresentative,
    &SupplierRecord::licenceNumber,
    &SupplierRecord::foodLicenceNumber,
    &SupplierRecord::phone,
    &SupplierRecord::mainBusiness,
};

// Fewest fields a modification must leave as they were.
constexpr int kFieldsKept = 5;

}  // namespace

QStringList SupplierCells(const SupplierRecord& supplier) {
    QStringList cells;
    for (QString SupplierRecord::*field : kFields) cells << supplier.*field;
    return cells;
}

// cells.value returns an empty string for a missing index, so a short list leaves the remaining
// fields empty, and extra cells are ignored.
SupplierRecord SupplierOfCells(const QStringList& cells) {
    SupplierRecord supplier;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        supplier.*kFields[i] = cells.value(static_cast<qsizetype>(i));
    }
    return supplier;
}

Result<std::vector<SupplierRecord>> ListSuppliers(StoreDatabase& store) {
    return SupplierTable(store).ScanAll();
}

Status CheckSupplierValues(const SupplierRecord& values) {
    // The joined text is empty only when all seven fields are, a case reported before the name and
    // address checks.
    if (SupplierCells(values).join(QString()).isEmpty()) {
        return Fail(QStringLiteral("您还没有填入任何内容，信息无法提交！"));
    }
    if (values.name.isEmpty()) return Fail(QStringLiteral("供货商名称不能为空！"));
    if (values.address.isEmpty()) return Fail(QStringLiteral("供货商地址不能为空！"));
    return Done();
}

Result<bool> AddSupplierRecord(StoreDatabase& store, const SupplierRecord& values) {
    SupplierTable suppliers(store);
    const Result<std::optional<SupplierRecord>> registered =
        suppliers.FindFirst({{&SupplierRecord::name, values.name}});
    // A lookup that failed must not add the name a second time.
    if (!registered) return registered.Error();
    if (registered->has_value()) return false;
    if (const Status added = suppliers.Append(values); !added) return added.Error();
    return true;
}

bool ModifySupplierRecord(StoreDatabase& store, int position, const SupplierRecord& values) {
    SupplierTable suppliers(store);
    // A failed read folds into no record, so it is refused like a position past the end.
    const std::optional<SupplierRecord> stored = suppliers.At(position).ValueOr({});
    if (!stored) return false;
    int kept = 0;
    for (QString SupplierRecord::*field : kFields) {
        if ((*stored).*field == values.*field) ++kept;
    }
    // Example: changing the address and the phone keeps 5 fields and is stored; changing three
    // fields keeps 4 and is refused.
    if (kept < kFieldsKept) return false;
    SupplierRecord changed = values;
    changed.rowId = stored->rowId;
    return suppliers.Update(changed).Ok();
}

}  // namespace varnhold

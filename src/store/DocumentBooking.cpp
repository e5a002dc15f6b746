#include "store/DocumentBooking.h"

#include "store/StoreDatabase.h"

namespace varnhold {

namespace {

Result<std::size_t> Count(StoreDatabase& store, const DocumentBooking& document) {
    store.ClearLastError();
    const std::size_t held = document.count();
    if (!store.LastError().isEmpty()) return Fail(store.LastError());
    return held;
}

}  // namespace

Status BookDocument(StoreDatabase& store, const DocumentBooking& document) {
    Status written;
    // How many documents of the number the store holds once this one is in: counted after the
    // writes, inside the transaction, so that the writes may create the tables they use.
    std::size_t booked = 0;
    auto write = [&] {
        written = document.write();
        if (!written) return false;
        const Result<std::size_t> held = Count(store, document);
        if (!held) {
            written = held.Error();
            return false;
        }
        booked = *held;
        return true;
    };
    // A lookup that fails here leaves its reason in the store, which makes the outcome unknown.
    auto stored = [&] {
        const Result<std::size_t> held = Count(store, document);
        return held.Ok() && *held >= booked;
    };
    switch (store.RunCheckedTransaction(write, stored)) {
        case StoreDatabase::Outcome::Stored:
            return Done();
        case StoreDatabase::Outcome::Unknown:
            return Fail(document.unknown);
        case StoreDatabase::Outcome::NotStored:
            break;
    }
    // A refused write names itself; a refused commit, or a failed statement the writes did not
    // notice, takes the document's own words.
    return written ? Fail(document.notStored) : written;
}

}  // namespace varnhold

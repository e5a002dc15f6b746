#include "store/DocumentBooking.h"

#include "store/StoreDatabase.h"

namespace varnhold {

Status BookDocument(StoreDatabase& store, const DocumentBooking& document) {
    Status written;
    // How many documents of the number the store holds once this one is in: counted after the
    // writes, inside the transaction, so that the writes may create the tables they use.
    std::size_t booked = 0;
    auto write = [&] {
        written = document.write();
        if (!written) return false;
        const Result<std::size_t> held = document.count();
        if (!held) {
            written = held.Error();
            return false;
        }
        booked = *held;
        return true;
    };
    // A lookup that fails here makes the outcome unknown.
    auto stored = [&]() -> Result<bool> {
        const Result<std::size_t> held = document.count();
        if (!held) return held.Error();
        return *held >= booked;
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

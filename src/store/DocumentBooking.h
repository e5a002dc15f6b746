#pragma once

#include <QString>
#include <cstddef>
#include <functional>

#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// One document to book (a sale, a purchase, a return, a day's close, a stock count): the writes
// that make it, and how to ask the store whether it holds it.
struct DocumentBooking {
    // Writes every record of the document and every change that follows from it. A failure
    // names what could not be written; nothing of the document is kept then.
    std::function<Status()> write;
    // How many documents of this one's number the store holds, or why it could not count them.
    // Counting rather than looking tells the document from an earlier one of the same number.
    std::function<Result<std::size_t>()> count;
    // What the user is told when the commit was refused and the document is not in the store,
    // or when the store cannot tell whether it is.
    QString notStored;
    QString unknown;
};

// Books a document in one transaction: all of its writes are stored, or none. Done when the
// store holds the document. A commit the engine refuses (a disk that fails to sync) may still
// come back from the store's log at the next start, so the document is then looked up in the
// store as the next start will read it: there, it is booked; not there, the answer is
// `notStored`; when the store cannot be read again, `unknown`, never a guess. A refused write
// answers with its own reason.
Status BookDocument(StoreDatabase& store, const DocumentBooking& document);

}  // namespace varnhold

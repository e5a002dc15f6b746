/*
 * Runs catalogue searches on a worker thread. Start raises the shared serial and queues a job on
 * worker_. The job connects its own StoreDatabase when needed, then runs QuickSearchCatalogue with
 * a check that stays true only while its serial is the latest. Its answer is posted back to this
 * object's thread.
 */
#include "purchasing/QuickSearch.h"

#include <limits>

#include "store/StoreDatabase.h"

namespace varnhold {

QuickSearch::QuickSearch(QObject* parent)
    : QObject(parent),
      worker_(new QObject),
      latest_(std::make_shared<std::atomic<quint64>>(0)),
      store_(std::make_unique<StoreDatabase>()) {
    worker_->moveToThread(&thread_);
}

QuickSearch::~QuickSearch() {
    // Raising the serial before quitting makes a queued or running search stop early. Waiting on
    // the thread comes before deleting worker_, which lives on it.
    Cancel();
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void QuickSearch::Cancel() { ++*latest_; }

void QuickSearch::Start(const QString& storeFile, const QString& part) {
    if (!thread_.isRunning()) thread_.start();
    const quint64 serial = ++*latest_;
    QMetaObject::invokeMethod(worker_, [this, storeFile, part, serial] {
        auto current = [this, serial] { return *latest_ == serial; };
        if (!current()) return;
        StoreDatabase& store = *store_;
        const Status connected =
            store.IsOpen() && store.FilePath() == storeFile ? Done() : store.ConnectTo(storeFile);
        if (!connected) {
            const QString reason = connected.Reason();
            QMetaObject::invokeMethod(this, [this, serial, reason] {
                if (*latest_ == serial) emit Failed(reason);
            });
            return;
        }
        Result<std::vector<PurchaseSearchLine>> found = QuickSearchCatalogue(store, part, current);
        const QString reason = found.Reason();
        std::vector<PurchaseSearchLine> lines = std::move(found).ValueOr({});
        QMetaObject::invokeMethod(this, [this, serial, reason, lines = std::move(lines)] {
            // The serial is checked again on this thread, because a newer Start may have come
            // while the answer was queued.
            if (*latest_ != serial) return;
            if (reason.isEmpty()) {
                emit Found(lines);
            } else {
                emit Failed(reason);
            }
        });
    });
}

}  // namespace varnhold

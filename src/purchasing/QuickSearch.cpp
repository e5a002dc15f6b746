#include "purchasing/QuickSearch.h"

#include <limits>

#include "store/StoreDatabase.h"

namespace varnhold {

int QuickSearchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant QuickSearchModel::data(const QModelIndex& index, int role) const {
    const std::optional<PurchaseSearchLine> line = Line(index.row());
    if (role != Qt::DisplayRole || !index.isValid() || !line) return {};
    return line->Text();
}

void QuickSearchModel::SetLines(std::vector<PurchaseSearchLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

std::optional<PurchaseSearchLine> QuickSearchModel::Line(int row) const {
    if (row < 0 || row >= static_cast<int>(lines_.size())) return std::nullopt;
    return lines_[static_cast<size_t>(row)];
}

QuickSearch::QuickSearch(QObject* parent)
    : QObject(parent),
      worker_(new QObject),
      latest_(std::make_shared<std::atomic<quint64>>(0)),
      store_(std::make_unique<StoreDatabase>()) {
    worker_->moveToThread(&thread_);
}

QuickSearch::~QuickSearch() {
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
        if ((!store.IsOpen() || store.FilePath() != storeFile) && !store.ConnectTo(storeFile)) {
            const QString reason = store.ErrorText();
            QMetaObject::invokeMethod(this, [this, serial, reason] {
                if (*latest_ == serial) emit Failed(reason);
            });
            return;
        }
        std::vector<PurchaseSearchLine> lines = QuickSearchCatalogue(store, part, current);
        const QString reason = store.LastError();
        QMetaObject::invokeMethod(this, [this, serial, reason, lines = std::move(lines)] {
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

#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "purchasing/PurchaseLookup.h"
#include "widgets/LineListModel.h"

namespace varnhold {

class StoreDatabase;

// The lines of the quick search list 列表框1.
class QuickSearchModel : public LineListModel<PurchaseSearchLine> {
public:
    explicit QuickSearchModel(QObject* parent = nullptr)
        : LineListModel([](const PurchaseSearchLine& line) { return line.Text(); }, parent) {}
};

// Searches the catalogue by a part of the goods' names on a worker thread with a connection of
// its own, so that neither a keystroke nor a scanned barcode waits for a scan of a long
// catalogue. Only the answer to the latest search is delivered: a newer search, Cancel and the
// destructor end the one under way early.
class QuickSearch : public QObject {
    Q_OBJECT
public:
    explicit QuickSearch(QObject* parent = nullptr);
    ~QuickSearch() override;

    // Starts a search of the store at `storeFile` for names holding `part`.
    void Start(const QString& storeFile, const QString& part);
    void Cancel();

signals:
    // On the thread of this object.
    void Found(const std::vector<PurchaseSearchLine>& lines);
    void Failed(const QString& reason);

private:
    QThread thread_;
    QObject* worker_;  // lives on thread_
    // The number of the latest search; a search whose number it no longer is stops.
    std::shared_ptr<std::atomic<quint64>> latest_;
    std::unique_ptr<StoreDatabase> store_;  // used on thread_ only
};

}  // namespace varnhold

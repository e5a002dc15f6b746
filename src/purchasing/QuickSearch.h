#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "purchasing/PurchaseLookup.h"

namespace varnhold {

class StoreDatabase;

// The lines of the quick search list 列表框1.
class QuickSearchModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Replaces every line at once; the way to show a long answer.
    void SetLines(std::vector<PurchaseSearchLine> lines);
    // The line of a row; nothing for a row the list does not have.
    std::optional<PurchaseSearchLine> Line(int row) const;

private:
    std::vector<PurchaseSearchLine> lines_;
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

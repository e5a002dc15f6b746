#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace varnhold {

// The lines of a one-column list, held as values of the page's own type and shown by their text.
// A long answer is shown at once: the list view asks only for the lines it draws.
template <class Item>
class LineListModel : public QAbstractListModel {
public:
    LineListModel(std::function<QString(const Item&)> textOf, QObject* parent = nullptr)
        : QAbstractListModel(parent), textOf_(std::move(textOf)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const Item* line = At(index.row());
        if (role != Qt::DisplayRole || !index.isValid() || line == nullptr) return {};
        return textOf_(*line);
    }

    // Replaces every line at once.
    void SetLines(std::vector<Item> lines) {
        beginResetModel();
        lines_ = std::move(lines);
        endResetModel();
    }
    // The line of a row; nothing for a row the list does not have.
    std::optional<Item> Line(int row) const {
        const Item* line = At(row);
        return line != nullptr ? std::optional(*line) : std::nullopt;
    }

private:
    const Item* At(int row) const {
        return row >= 0 && row < static_cast<int>(lines_.size())
                   ? &lines_[static_cast<std::size_t>(row)]
                   : nullptr;
    }

    std::function<QString(const Item&)> textOf_;
    std::vector<Item> lines_;
};

}  // namespace varnhold

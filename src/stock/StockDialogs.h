#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace varnhold {

// The questions of the stock page. The page asks them through this interface so that its
// routines work the same with the real input box and with scripted answers.
class StockDialogs {
public:
    virtual ~StockDialogs() = default;
    // "设置库存下限": the typed minimum (empty to take it away), offered with `current` already
    // in the box; nothing when the owner cancelled. Goods sold by weight take kilograms with
    // decimals (`weighed`).
    virtual std::optional<QString> AskMinimum(const QString& prompt, const QString& current,
                                              bool weighed) = 0;
    // "设置秤码": the typed scale code (empty to take it away), offered with `current` already
    // in the box; nothing when the owner cancelled.
    virtual std::optional<QString> AskScaleCode(const QString& prompt, const QString& current) = 0;
};

// The input box, shown modally over the given window.
class WidgetStockDialogs : public StockDialogs {
public:
    explicit WidgetStockDialogs(QWidget* owner) : owner_(owner) {}
    std::optional<QString> AskMinimum(const QString& prompt, const QString& current,
                                      bool weighed) override;
    std::optional<QString> AskScaleCode(const QString& prompt, const QString& current) override;

private:
    QWidget* owner_;
};

}  // namespace varnhold

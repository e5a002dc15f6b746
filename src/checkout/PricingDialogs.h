#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace varnhold {

// The two questions of on-the-spot pricing. The counter asks them through this interface so
// that the lookup works the same with the real dialogs and with scripted answers.
class PricingDialogs {
public:
    virtual ~PricingDialogs() = default;
    // "商品定价提示：": true when the cashier takes the offered price.
    virtual bool ConfirmSystemPrice(const QString& priceText) = 0;
    // "自定义商品价格": the typed text, or nothing when the cashier cancelled.
    virtual std::optional<QString> AskCustomPrice(const QString& prompt) = 0;
};

// The message box and the input box, shown modally over the given window.
class WidgetPricingDialogs : public PricingDialogs {
public:
    explicit WidgetPricingDialogs(QWidget* owner) : owner_(owner) {}
    bool ConfirmSystemPrice(const QString& priceText) override;
    std::optional<QString> AskCustomPrice(const QString& prompt) override;

private:
    QWidget* owner_;
};

}  // namespace varnhold

#pragma once

class QWidget;

namespace varnhold {

// The questions of the purchase page. The page asks them through this interface so that its
// routines work the same with the real message boxes and with scripted answers.
class PurchaseDialogs {
public:
    virtual ~PurchaseDialogs() = default;
    // "信息已存在": true when the user takes the line as more of the goods already listed.
    virtual bool ConfirmMerge() = 0;
    // "确认进货单": true when the user confirms that the purchase is complete.
    virtual bool ConfirmPurchase() = 0;
};

// Message boxes with the buttons OK and Cancel and no icon, modal over the given window.
class WidgetPurchaseDialogs : public PurchaseDialogs {
public:
    explicit WidgetPurchaseDialogs(QWidget* owner) : owner_(owner) {}
    bool ConfirmMerge() override;
    bool ConfirmPurchase() override;

private:
    QWidget* owner_;
};

}  // namespace varnhold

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
    // "确定取消本次进货？": true when the user gives up the lines typed so far.
    virtual bool ConfirmCancel() = 0;
};

// Message boxes modal over the given window: OK and Cancel without an icon for the merge and
// the save, Yes and No with the question icon for the cancel, as the counter asks.
class WidgetPurchaseDialogs : public PurchaseDialogs {
public:
    explicit WidgetPurchaseDialogs(QWidget* owner) : owner_(owner) {}
    bool ConfirmMerge() override;
    bool ConfirmPurchase() override;
    bool ConfirmCancel() override;

private:
    QWidget* owner_;
};

}  // namespace varnhold

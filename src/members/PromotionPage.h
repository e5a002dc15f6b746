#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 11 of the work area: the promotion form. Its fields have no action behind them.
class PromotionPage : public WorkPage {
    Q_OBJECT
public:
    explicit PromotionPage(QWidget* parent = nullptr);
};

}  // namespace varnhold

#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 4 of the work area: stock by category with margins and purchase history.
class StockPage : public WorkPage {
    Q_OBJECT
public:
    explicit StockPage(QWidget* parent = nullptr);
};

}  // namespace varnhold

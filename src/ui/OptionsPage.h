#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 8 of the work area: program options.
class OptionsPage : public WorkPage {
    Q_OBJECT
public:
    explicit OptionsPage(QWidget* parent = nullptr);

private:
    // 选择框12: remembers whether the stock view hides goods without stock.
    void StoreHideEmptyStock(bool checked);
};

}  // namespace varnhold

#pragma once

#include "widgets/WorkPage.h"

class QCheckBox;
class QFrame;

namespace varnhold {

// Page 8 of the work area: program options. It lives with the catalogue because the
// million-barcode library, the one option with work behind it, is the catalogue's.
class OptionsPage : public WorkPage {
    Q_OBJECT
public:
    explicit OptionsPage(QWidget* parent = nullptr);

private:
    // 选择框12: remembers whether the stock view hides goods without stock.
    void StoreHideEmptyStock(bool checked);

    QFrame* panel_;              // 图片框11
    QCheckBox* sellWithout_;     // 选择框3, which nothing reads
    QCheckBox* loadLibrary_;     // 选择框10: loads the million-barcode library
    QCheckBox* hideEmptyStock_;  // 选择框12
};

}  // namespace varnhold

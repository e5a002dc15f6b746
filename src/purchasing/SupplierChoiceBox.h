#pragma once

#include <QComboBox>

namespace varnhold {

// A drop-down list whose items are filled afresh each time it is about to drop down, so that
// it always offers what the store holds at that moment.
class SupplierChoiceBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        emit AboutToDropDown();
        QComboBox::showPopup();
    }

signals:
    void AboutToDropDown();
};

}  // namespace varnhold

#pragma once

#include <QWidget>

namespace varnhold {

// Page 0 of the work area: the counter.
class RetailPage : public QWidget {
    Q_OBJECT
public:
    explicit RetailPage(QWidget* parent = nullptr);
};

}  // namespace varnhold

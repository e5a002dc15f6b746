#pragma once

#include "widgets/WorkPage.h"

namespace varnhold {

// Page 6 of the work area: lists of past documents.
class DocumentQueryPage : public WorkPage {
    Q_OBJECT
public:
    explicit DocumentQueryPage(QWidget* parent = nullptr);
};

}  // namespace varnhold

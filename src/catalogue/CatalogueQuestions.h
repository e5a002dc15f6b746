#pragma once

class QWidget;

namespace varnhold {

// The questions of the goods entry. The page asks them through this interface so that the
// routines work the same with the real message boxes and with scripted answers.
class CatalogueQuestions {
public:
    virtual ~CatalogueQuestions() = default;
    // "条码重复": true when the user wants one more goods under a barcode already in use.
    virtual bool AllowDuplicateBarcode() = 0;
};

// The message boxes, shown modally over the given window.
class WidgetCatalogueQuestions : public CatalogueQuestions {
public:
    explicit WidgetCatalogueQuestions(QWidget* owner) : owner_(owner) {}
    bool AllowDuplicateBarcode() override;

private:
    QWidget* owner_;
};

// Puts the focus into the box after a question or a popup menu closed. Not every platform
// hands the activation back to the window under them; what the user types next belongs here.
void FocusAfterQuestion(QWidget* box);

}  // namespace varnhold

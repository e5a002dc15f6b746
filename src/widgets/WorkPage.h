#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

#include "widgets/StatusLine.h"

namespace varnhold {

class SettingsFile;
class StoreDatabase;

// What the main window lends its pages for the whole run.
struct PageServices {
    StoreDatabase* store = nullptr;
    SettingsFile* settings = nullptr;
    StatusLine status;
    QString runDirectory;
};

// A page of the lower tab control. Its page button runs PrepareOpening, the PageSwitcher and
// FinishOpening in this order; the PageSwitcher calls AfterLayout once it has fitted the page.
class WorkPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void Attach(const PageServices& services) { services_ = services; }

    // Opening work of the page button before the page is laid out.
    virtual void PrepareOpening() {}
    // Opening work of the page button after the page is laid out.
    virtual void FinishOpening() {}
    // After every layout of the page while it is in front (page button or window resize).
    virtual void AfterLayout() {}

protected:
    StoreDatabase* Store() const { return services_.store; }
    SettingsFile* Settings() const { return services_.settings; }
    StatusLine Status() const { return services_.status; }
    QString RunDirectory() const { return services_.runDirectory; }

private:
    PageServices services_;
};

// Creates a child control with its design name and place: new T(args..., parent).
template <class T, class... Args>
T* AddControl(QWidget* parent, const char* name, QRect place, Args&&... args) {
    auto* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(place);
    return control;
}

}  // namespace varnhold

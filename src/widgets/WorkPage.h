#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "common/Result.h"
#include "widgets/StatusLine.h"

class QTableView;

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

// A page of the work area. The main window knows its pages only through this contract:
//
// - StartUp: once, after the store has been opened: at start-up, or when the window builds the
//   page later, on its first opening (it is not called when the store could not be opened).
// - PrepareOpening, LayOut, FinishOpening: the page's button runs them in this order. LayOut
//   also runs at every change of the window's size while the page is in front.
// - ApplyKeptColumnWidths: with every window layout and when the page is built after start-up;
//   ShutDown: once when the window closes, for a page that was built.
// - MayClose: when the user closes the window, before ShutDown; any page can keep it open.
//
// A page builds its controls in its constructor, keeps them as typed members (with their
// design names as objectName) and wires them; its popup menus are its own children.
class WorkPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void Attach(const PageServices& services) { services_ = services; }

    // The page's first reads of the store; the reason when one failed.
    virtual Result<void> StartUp() { return Done(); }
    // Opening work of the page button before the page is laid out.
    virtual void PrepareOpening() {}
    // Fits the page's controls to the work area of size `area`; the page's own layout rules.
    virtual void LayOut(QSize area) { Q_UNUSED(area); }
    // Opening work of the page button after the page is laid out and painted.
    virtual void FinishOpening() {}

    // Whether the window may close now: a page saves here what would be lost and cannot wait
    // for ShutDown, and asks the user when it cannot. False keeps the window open.
    virtual bool MayClose() { return true; }

    // Puts the lists of KeepColumnWidths back to the widths the last run saved.
    void ApplyKeptColumnWidths();
    // Saves the kept column widths, then what SaveState saves.
    void ShutDown();

protected:
    StoreDatabase* Store() const { return services_.store; }
    SettingsFile* Settings() const { return services_.settings; }
    StatusLine Status() const { return services_.status; }
    QString RunDirectory() const { return services_.runDirectory; }

    // A list whose column widths outlive the run, under key `key` of section 列表间距. Called
    // in the constructor, in the order the lists are saved.
    void KeepColumnWidths(QTableView* list, const QString& key);
    // Widens a column that cuts its texts (WidenColumnToContents) while the list has no widths
    // of an earlier run: widths the user stored stay exactly as they are.
    void WidenUnsavedColumn(QTableView* list, int column);
    // What else the page keeps from one run to the next, saved at shutdown.
    virtual void SaveState() {}

private:
    PageServices services_;
    std::vector<std::pair<QTableView*, QString>> keptWidths_;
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

#pragma once

// What the window tests of the catalogue pages share: the real main window on a 1366 × 768
// screen, the clock fixed, and the user's ways of typing, clicking and right-clicking.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "store/Tables.h"
#include "support/ModalHelper.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/ShellControls.h"
#include "widgets/ListView.h"

namespace varnhold::test {

class CatalogueWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.UseScreenSize({1366, 768});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Presses a page button the way a user does: its tab first, then the button.
    void Press(const QString& button, int tab) { test::PressPageButton(&window, button, tab); }
    template <class T = QWidget>
    T* Control(const QString& name) {
        return ShellControl<T>(&window, name);
    }
    QString Status() { return window.Status().Text(); }
    QColor StatusColour() { return window.Status().TextColour(); }
    bool StatusIsAlert() { return window.Status().ShowsAlert(); }

    void AddCatalogue(const QStringList& fields, const QStringList& values) {
        ASSERT_TRUE(test::AppendRecord(window.Store(), "商品基本信息", fields, values));
    }
    void AddStock(const QStringList& fields, const QStringList& values) {
        ASSERT_TRUE(test::AppendRecord(window.Store(), "库存表", fields, values));
    }
    std::vector<CatalogueRecord> Catalogue() { return CatalogueTable(window.Store()).ScanAll().Value(); }
    std::vector<StockRecord> Stock() { return StockTable(window.Store()).ScanAll().Value(); }

    // Types the text into the box character by character, as an input method hands it over.
    static void Type(QWidget* box, const QString& text) {
        box->setFocus();
        for (const QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &key);
        }
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static QPoint RowCentre(ListView* list, int row) {
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    static void ClickRow(ListView* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
    }
    static void ClickHeader(ListView* list, int column) {
        QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(list->columnViewportPosition(column) + 5, 5));
    }
    // Right-clicks the row; once a popup menu shows, `answer` gets it and must close it
    // (ChooseItem or Escape). Whether a menu showed.
    static bool RightClickRow(ListView* list, int row, std::function<void(QMenu*)> answer) {
        bool shown = false;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&shown, &answer, timer] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            timer->stop();
            shown = true;
            answer(menu);
        });
        timer->start(10);
        const QPoint at = RowCentre(list, row);
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
        // The menu shows and closes while the event is handled.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        delete timer;
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        return shown;
    }
    static QAction* Item(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) return action;
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
    static void ChooseItem(QMenu* menu, const QString& text) {
        if (QAction* action = Item(menu, text)) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    }

    FixedClock clock{2024, 3, 5, 9, 30};
    RunDirectory dir;
    MainWindow window{dir.Path()};
    ModalAnswers modals;
};

}  // namespace varnhold::test

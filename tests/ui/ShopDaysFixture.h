#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/SettingsFile.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "widgets/ListView.h"

namespace varnhold::test {

// The main window of a shop that has sold at its counter and booked deliveries for a few days,
// for the pages that look back on them. The clock starts on 5 March 2024 at 9:30.
class ShopDaysFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window_.UseScreenSize({1366, 768});
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        AddGoods({"饮料", "康师傅", "690", "红茶", "瓶", "1.8", "2.35"});
        AddGoods({"零食", "乐事", "691", "薯片", "袋", "4", "6.5"});
    }

    // Goods in the catalogue and in stock: category, brand, barcode, name, unit, purchase
    // price and selling price.
    void AddGoods(const QStringList& goods) {
        ASSERT_TRUE(test::AppendRecord(window_.Store(), "商品基本信息",
                                       {"商品类别", "品牌商标", "商品条码", "商品名称", "单位"},
                                       goods.mid(0, 5)));
        ASSERT_TRUE(test::AppendRecord(
            window_.Store(), "库存表",
            {"商品类别", "品牌商标", "条码", "商品名称", "单位", "进价", "售价", "数量"},
            goods + QStringList{"100"}));
    }

    // Presses a page button the way a user does: its tab first, then the button.
    void Press(const char* button, int tab) { test::PressPageButton(&window_, button, tab); }
    template <class T = QWidget>
    T* Control(const char* name) {
        return Named<T>(&window_, QString::fromUtf8(name));
    }
    void Click(const char* name) { QTest::mouseClick(Control(name), Qt::LeftButton); }
    QString Status() { return window_.Status().Text(); }

    // A new day's first sale at the counter at this time: the counter is opened afresh, each
    // barcode scanned once, then settled.
    void SellAt(DateTime time, const QStringList& barcodes) {
        clock_.Set(time);
        RingUpAtCounter(&window_, barcodes);
        ASSERT_EQ(Status(), QStringLiteral("提示：结账操作成功！"));
    }
    // A delivery as the purchase form books it: the document with its 总金额 and its lines
    // (barcode, name, purchase price, quantity, subtotal, gift) in the year's tables.
    void BookDelivery(const QString& number, const QString& time, const QString& total,
                      const std::vector<std::array<QString, 6>>& lines) {
        StoreDatabase& store = window_.Store();
        ASSERT_TRUE(test::AppendRecord(
            store, "2024进货单", {"自动单号", "货单号", "供货商", "品类数", "总金额", "录入时间"},
            {number, "F-1", "丰收批发", QString::number(lines.size()), total, time}));
        for (const auto& [barcode, name, cost, quantity, subtotal, gift] : lines) {
            ASSERT_TRUE(test::AppendRecord(
                store, "2024进货详单",
                {"自动单号", "单号", "条码", "商品名称", "进价", "数量", "小计", "赠品"},
                {number, "F-1", barcode, name, cost, quantity, subtotal, gift}));
        }
    }

    void ChooseDate(const char* calendar, int year, int month, int day) {
        Control<QCalendarWidget>(calendar)->setSelectedDate(QDate(year, month, day));
    }

    // Right-clicks a row of the list as the user does. When a popup menu opens, the item
    // `choose` is chosen by keyboard (-1 closes the menu). Answers whether a menu opened.
    static bool RightClickRow(ListView* list, int row, int choose) {
        bool opened = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            opened = true;
            answer.stop();
            if (choose < 0) {
                menu->close();
                return;
            }
            for (int i = 0; i <= choose; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        answer.start(10);
        const QPoint place = list->visualRect(list->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, place,
                                list->viewport()->mapToGlobal(place));
        QApplication::sendEvent(list->viewport(), &event);  // a menu is modal: done when it closed
        return opened;
    }

    static QStringList ColumnTexts(const ListView* list, int column) {
        QStringList cells;
        for (int row = 0; row < list->RowCount(); ++row) cells << list->CellText(row, column);
        return cells;
    }
    static QStringList Titles(const ListView* list) {
        QStringList titles;
        for (int column = 0; column < list->ColumnCount(); ++column) {
            titles << list->ColumnTitle(column);
        }
        return titles;
    }
    SettingsFile Settings() { return SettingsFile(dir_.Path()); }

    FixedClock clock_{2024, 3, 5, 9, 30};
    RunDirectory dir_;
    MainWindow window_{dir_.Path()};
};

}  // namespace varnhold::test

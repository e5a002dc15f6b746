#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <tuple>

#include "support/ModalHelper.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

using test::Named;

// A line as the user types it into 进货编辑框2 to 进货编辑框7.
struct TypedLine {
    QString barcode, name, price, retailPrice, wholesalePrice, quantity;
    bool priceIsTotal = false;
};

// What a message box showed and how it was answered.
struct Question {
    QString title;
    QString text;
    bool asked = false;
};

// The purchase page in the real main window, driven by keyboard and mouse, its message boxes
// answered as the user would.
class PurchasePageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->UseScreenSize({1366, 768});
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        test::AppendRecord(Store(), "供货商信息", {"名称", "地址", "主业务"},
                           {"宏达商行", "东街1号", "日用百货"});
        OpenPage();
    }

    StoreDatabase& Store() { return window_->Store(); }
    void OpenPage() {
        Named<QTabWidget>(window_.get(), "高级选择夹1")->setCurrentIndex(1);
        QTest::mouseClick(Named<QToolButton>(window_.get(), "按钮4"), Qt::LeftButton);
    }
    QLineEdit* Box(int n) {
        return Named<QLineEdit>(window_.get(), QStringLiteral("进货编辑框%1").arg(n));
    }
    ListView* List() { return Named<ListView>(window_.get(), "超表6"); }
    QString Status() { return window_->Status().Text(); }
    QString Label(const char* name) { return Named<QLabel>(window_.get(), name)->text(); }
    QStringList Strip() { return {Label("标签5"), Label("标签15"), Label("标签61")}; }
    QStringList Cells(int row) {
        QStringList cells;
        for (int c = 0; c < List()->ColumnCount(); ++c) cells << Cell(row, c);
        return cells;
    }
    QString Cell(int row, int column) { return List()->CellText(row, column); }
    QString Caption() { return Named<QGroupBox>(window_.get(), "分组框4")->title(); }
    QStringList BoxTexts() {
        QStringList texts;
        for (int n = 2; n <= 7; ++n) texts << Box(n)->text();
        return texts;
    }

    // Types into a box key by key, Chinese characters as an input method hands them over.
    void Type(QWidget* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void TypeLine(const TypedLine& line) {
        Named<QComboBox>(window_.get(), "组合框12")
            ->setCurrentText(line.priceIsTotal ? QStringLiteral("小计") : QStringLiteral("单价"));
        const QString texts[] = {line.barcode,     line.name,           line.price,
                                 line.retailPrice, line.wholesalePrice, line.quantity};
        for (int n = 2; n <= 7; ++n) {
            Box(n)->clear();
            Type(Box(n), texts[n - 2]);
        }
    }
    // Types the line and leaves the quantity box with Tab.
    void AddLine(const TypedLine& line) {
        TypeLine(line);
        QTest::keyClick(Box(7), Qt::Key_Tab);
        TakeBackTheWindow();
    }
    // A closed message box hands the window back once the events of the platform have run.
    void TakeBackTheWindow() { EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get())); }
    void ClickSave() {
        QTest::mouseClick(Named<QPushButton>(window_.get(), "进货确定按钮"), Qt::LeftButton);
        TakeBackTheWindow();
    }
    // The next message box gets this answer; what it asked is kept in `question`.
    void Answer(QMessageBox::StandardButton button, Question* question = nullptr) {
        modals_.Next([button, question](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            if (question) *question = {box->windowTitle(), box->text(), true};
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
            box->button(button)->click();
        });
    }
    // Clicks "取  消"; a question that comes gets `button`, and what it asked is kept.
    void ClickCancel(QMessageBox::StandardButton button, Question* question = nullptr) {
        modals_.Next([button, question](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            if (question) *question = {box->windowTitle(), box->text(), true};
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            box->button(button)->click();
        });
        QTest::mouseClick(Named<QPushButton>(window_.get(), "进货取消按钮"), Qt::LeftButton);
        TakeBackTheWindow();
    }
    QString Supplier() { return Named<QComboBox>(window_.get(), "组合框5")->currentText(); }
    void ChooseSupplier(const QString& name) {
        auto* box = Named<QComboBox>(window_.get(), "组合框5");
        box->showPopup();
        QAbstractItemView* view = box->view();
        // The list is open, as the user sees it, before an item is taken.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
        const int row = box->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        // The offscreen platform leaves the closed list the focus window, and the window counts
        // as active through it; a desktop hands the activation straight back.
        window_->windowHandle()->requestActivate();
        TakeBackTheWindow();
    }
    // Right-clicks a row of 超表6 and chooses an item of the menu that pops up.
    void ChooseFromMenu(int row, const QString& item) {
        ChooseFromMenuAt(List()->visualRect(List()->model()->index(row, 3)).center(), item);
    }
    // The same at a place of the list's viewport; gives the items the menu offered.
    QStringList ChooseFromMenuAt(const QPoint& place, const QString& item) {
        QWidget* viewport = List()->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, place, viewport->mapToGlobal(place));
        QApplication::sendEvent(viewport, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr) return {};
        QStringList offered;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled()) offered << action->text();
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == item) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            }
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        return offered;
    }
    // Right-clicks below the rows of 超表6 and takes "按下限补货"; gives the items offered.
    QStringList Restock() {
        return ChooseFromMenuAt({20, List()->viewport()->height() - 5}, "按下限补货");
    }
    // Saves with "确  定", confirming when asked.
    void Save() {
        Answer(QMessageBox::Ok);
        ClickSave();
    }
    std::vector<QStringList> Query(const QString& sql) {
        return test::QueryFile(Store().FilePath(), sql);
    }
    QStringList StockOf(const QString& barcode) {
        const auto rows =
            Query("SELECT 数量, 进价, 综合进价, 小计 FROM 库存表 WHERE 条码 = '" + barcode + "'");
        return rows.empty() ? QStringList() : rows.front();
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
    test::ModalAnswers modals_;
};

TEST_F(PurchasePageWindowTest, OpeningShowsTheDocumentNumberAndTheStockCount) {
    test::AppendRecord(Store(), "库存表", {"条码", "商品名称"}, {"690", "牛奶"});
    OpenPage();
    EXPECT_EQ(Caption(), "进货单号：2024030509301");
    EXPECT_EQ(Status(), "当前库存商品品类总数：1");
    EXPECT_EQ(Strip(), QStringList({"品类： 0", "数量： 0", "总计： 0 元"}));
    QStringList titles;
    for (int c = 0; c < List()->ColumnCount(); ++c) {
        titles << List()->ColumnTitle(c) + QString::number(List()->ColumnWidth(c));
    }
    EXPECT_EQ(titles, QStringList({"商品类别60", "品牌商标60", "条码90", "商品名称120", "单位40",
                                   "规格型号60", "主要参数60", "参数50", "进价40", "零售价50",
                                   "批发价50", "数量40", "生产日期80", "小计60", "类型50"}));
    // The supplier's number box shows its grey hint until the user goes into it.
    QLineEdit* number = Box(1);
    EXPECT_EQ(number->text(), "没有输入单号则自动生成");
    EXPECT_EQ(number->palette().color(QPalette::Text), QColor(128, 128, 128));
    number->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(number->text(), "");
    EXPECT_EQ(number->palette().color(QPalette::Text), QColor(Qt::black));
    Box(2)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(number->text(), "没有输入单号则自动生成");
}

// The rules a line must pass before it is listed: a refused line leaves the list and the
// boxes as they were.
TEST_F(PurchasePageWindowTest, LinesAreCheckedBeforeTheyAreListed) {
    const struct {
        const char* rule;
        TypedLine line;
        const char* status;  // nullptr: refused without a word
        QStringList row;     // columns 8 to 14 of the listed row; empty when refused
        QStringList strip;
    } cases[] = {
        {"no name", {"690", "", "2", "3", "", "5"}, nullptr, {}, {}},
        {"no retail price", {"690", "牛奶", "2", "", "", "5"}, nullptr, {}, {}},
        {"a blank",
         {"690", "牛 奶", "2", "3", "", "5"},
         "错误：所有条目都不允许存在空格。",
         {},
         {}},
        {"retail = purchase",
         {"690", "牛奶", "2", "2", "", "5"},
         "错误：售价不能低于或等于进价，请重新设定价格。",
         {},
         {}},
        {"wholesale = purchase",
         {"690", "牛奶", "2", "3", "2.00", "5"},
         "错误：售价不能低于或等于进价，请重新设定价格。",
         {},
         {}},
        {"quantity 0.5",
         {"690", "牛奶", "2", "3", "", "0.5"},
         "错误：不能录入空或负数量，请重新设定数量。",
         {},
         {}},
        {"price -1",
         {"690", "牛奶", "-1", "3", "", "5"},
         "错误：进货价只能是整数部分不超过7位的数字。",
         {},
         {}},
        {"price of 14 digits",
         {"690", "牛奶", "1234567890", "99999999", "", "5"},
         "错误：进货价只能是整数部分不超过7位的数字。",
         {},
         {}},
        {"retail price NaN",
         {"690", "牛奶", "2", "NaN", "", "5"},
         "错误：零售价只能是整数部分不超过7位、小数不超过2位的数字。",
         {},
         {}},
        {"wholesale price inf",
         {"690", "牛奶", "2", "3", "inf", "5"},
         "错误：批发价只能是整数部分不超过7位、小数不超过2位的数字。",
         {},
         {}},
        {"quantity 0",
         {"690", "牛奶", "2", "3", "", "0"},
         "错误：数量只能是整数部分不超过6位、小数不超过3位的正数。",
         {},
         {}},
        {"quantity 1e9",
         {"690", "牛奶", "2", "3", "", "1e9"},
         "错误：数量只能是整数部分不超过6位、小数不超过3位的正数。",
         {},
         {}},
        {"quantity 5.7",
         {"690", "牛奶", "2", "3", "", "5.7"},
         "",
         {"2", "3", "", "5.7", "", "11.4", ""},
         {"品类： 1", "数量：5", "合计： 11.4 元"}},
        {"a line total",
         {"691", "面包", "10", "4", "3.5", "3", true},
         "",
         {"3.333333333333", "4", "3.5", "3", "", "10", ""},
         {"品类： 2", "数量：8", "合计： 21.4 元"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const int rows = List()->RowCount();
        TypeLine(c.line);
        window_->Status().Show("之前的消息");
        QTest::keyClick(Box(7), Qt::Key_Tab);
        EXPECT_EQ(Status(), c.status ? QString::fromUtf8(c.status) : QString("之前的消息"));
        if (c.row.isEmpty()) {
            EXPECT_EQ(List()->RowCount(), rows);
            EXPECT_EQ(BoxTexts(),
                      QStringList({c.line.barcode, c.line.name, c.line.price, c.line.retailPrice,
                                   c.line.wholesalePrice, c.line.quantity}));
        } else {
            ASSERT_EQ(List()->RowCount(), rows + 1);
            EXPECT_EQ(Cells(rows).mid(8), c.row);
            EXPECT_EQ(Cells(rows).mid(2, 2), QStringList({c.line.barcode, c.line.name}));
            EXPECT_EQ(Strip(), c.strip);
            EXPECT_EQ(BoxTexts(), QStringList({"", "", "", "", "", ""}));
        }
    }
}

TEST_F(PurchasePageWindowTest, RepeatedGoodsAreMergedWhenTheUserSaysSo) {
    test::AppendRecord(Store(), "商品基本信息",
                       {"商品类别", "品牌商标", "商品条码", "商品名称", "单位", "规格型号"},
                       {"乳品", "光明", "690", "牛奶", "盒", "250ml"});
    AddLine({"690", "牛奶", "2", "3", "2.5", "5"});
    // Goods in the catalogue bring their catalogue fields.
    EXPECT_EQ(Cells(0).mid(0, 8),
              QStringList({"乳品", "光明", "690", "牛奶", "盒", "250ml", "", ""}));

    Question question;
    Answer(QMessageBox::Ok, &question);
    AddLine({"690", "牛奶", "2.2", "3.5", "", "4"});
    EXPECT_TRUE(question.asked);
    EXPECT_EQ(question.title, "信息已存在");
    EXPECT_EQ(question.text,
              "进货单中已包含此条信息。点击确定将视为追加进货，进价、零售价、批发价以本条信息为准，"
              "数量累加；点击取消放弃本次修改。");
    ASSERT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(Cells(0).mid(8), QStringList({"2.2", "3.5", "", "9", "", "19.8", ""}));
    EXPECT_EQ(Strip(), QStringList({"品类： 1", "数量：9", "合计： 19.8 元"}));

    Answer(QMessageBox::Cancel);
    AddLine({"690", "牛奶", "1", "3", "", "7"});
    EXPECT_EQ(Cells(0).mid(8), QStringList({"2.2", "3.5", "", "9", "", "19.8", ""}));
    EXPECT_EQ(BoxTexts(), QStringList({"690", "牛奶", "1", "3", "", "7"}));

    // The same barcode under another name is other goods.
    AddLine({"690", "酸奶", "1", "3", "", "7"});
    ASSERT_EQ(List()->RowCount(), 2);
    EXPECT_EQ(Cells(1).mid(0, 4), QStringList({"", "", "690", "酸奶"}));
}

TEST_F(PurchasePageWindowTest, GiftsAndDeletedLinesChangeTheTotals) {
    AddLine({"690", "牛奶", "2", "3", "", "5"});
    AddLine({"691", "面包", "1.5", "3", "", "4"});
    EXPECT_EQ(Strip(), QStringList({"品类： 2", "数量：9", "合计： 16 元"}));

    ChooseFromMenu(1, "设为赠品");
    EXPECT_EQ(Cell(1, 14), "赠品");
    EXPECT_EQ(Strip(), QStringList({"品类： 2", "数量：9", "合计： 10 元"}));
    ChooseFromMenu(1, "设为赠品");
    EXPECT_EQ(Strip(), QStringList({"品类： 2", "数量：9", "合计： 10 元"}));

    ChooseFromMenu(0, "删除此项");
    ASSERT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(Cell(0, 3), "面包");
    EXPECT_EQ(Strip(), QStringList({"品类数：1", "数量：4", "总合计：0 元"}));
    AddLine({"692", "饼干", "2", "3", "", "1"});
    EXPECT_EQ(Strip(), QStringList({"品类： 2", "数量：5", "合计： 2 元"}));

    // Cancelling, once the user says so, empties the purchase; the supplier's number stays.
    Type(Box(1), "S-9");
    ChooseSupplier("宏达商行");
    ClickCancel(QMessageBox::Yes);
    EXPECT_EQ(List()->RowCount(), 0);
    EXPECT_EQ(Supplier(), "");
    EXPECT_EQ(Box(1)->text(), "S-9");
    EXPECT_EQ(Strip(), QStringList({"品类： 0", "数量： 0", "总计： 0 元"}));
    EXPECT_EQ(Caption(), "进货单号：2024030509301");
}

// "取  消" asks before it throws typed lines away; with no line there is nothing to ask.
TEST_F(PurchasePageWindowTest, CancellingTypedLinesAsksFirst) {
    ChooseSupplier("宏达商行");
    AddLine({"690", "牛奶", "2", "3", "", "5"});
    TypeLine({"691", "面包", "1", "2", "", ""});
    Question question;
    ClickCancel(QMessageBox::No, &question);
    EXPECT_TRUE(question.asked);
    EXPECT_EQ(question.title, "提示");
    EXPECT_EQ(question.text, "确定取消本次进货？");
    // Answered No: the purchase is as it was, down to the line being typed.
    EXPECT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(Supplier(), "宏达商行");
    EXPECT_EQ(BoxTexts(), QStringList({"691", "面包", "1", "2", "", ""}));
    EXPECT_EQ(Strip(), QStringList({"品类： 1", "数量：5", "合计： 10 元"}));

    ClickCancel(QMessageBox::Yes);
    EXPECT_EQ(List()->RowCount(), 0);
    EXPECT_EQ(Supplier(), "");
    EXPECT_EQ(BoxTexts(), QStringList({"", "", "", "", "", ""}));

    // An empty list is cancelled at once: a question would be closed here and counted.
    ChooseSupplier("宏达商行");
    TypeLine({"692", "饼干", "1", "2", "", ""});
    bool asked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    watch.start(10);
    QTest::mouseClick(Named<QPushButton>(window_.get(), "进货取消按钮"), Qt::LeftButton);
    watch.stop();
    EXPECT_FALSE(asked);
    EXPECT_EQ(Supplier(), "");
    EXPECT_EQ(BoxTexts(), QStringList({"", "", "", "", "", ""}));
}

// One goods bought three times, 10 pieces each at 1, 2 and 3: each save books a document
// into the year's tables and raises stock with the average of the stock's last price and the
// line's.
TEST_F(PurchasePageWindowTest, ThreeSavesRaiseStockWithTheAveragePrice) {
    const QStringList expected[] = {
        {"10", "1.00", "1", "10"}, {"20", "2.00", "1.5", "30"}, {"30", "3.00", "2.33", "69.9"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString number = QStringLiteral("202403050930%1").arg(i + 1);
        EXPECT_EQ(Caption(), "进货单号：" + number);
        ChooseSupplier("宏达商行");
        EXPECT_EQ(Status(), "宏达商行主业务：日用百货。");
        AddLine({"690", "牛奶", QStringLiteral("%1.00").arg(i + 1), "5", "", "10"});
        Question question;
        Answer(QMessageBox::Ok, &question);
        ClickSave();
        EXPECT_EQ(question.title, "确认进货单");
        EXPECT_EQ(question.text, "请再次确认数据是否已录入完整。");
        EXPECT_EQ(Status(), "保存成功！");
        EXPECT_EQ(StockOf("690"), expected[i]);
        EXPECT_EQ(List()->RowCount(), 0);
        EXPECT_EQ(Named<QComboBox>(window_.get(), "组合框5")->currentText(), "");
        EXPECT_EQ(Strip(), QStringList({"品类： 0", "数量： 0", "总计： 0 元"}));
        EXPECT_EQ(Query("SELECT 货单号, 供货商, 品类数, 总金额, 录入时间 FROM \"2024进货单\" "
                        "WHERE 自动单号 = '" +
                        number + "'"),
                  std::vector<QStringList>({{"∅", "宏达商行", "1", QString::number(10 * (i + 1)),
                                             "2024年3月5日9时30分"}}));
    }
    EXPECT_EQ(
        Query("SELECT 单号, 条码, 进价, 数量, 小计, 赠品 FROM \"2024进货详单\" ORDER BY rowid"),
        std::vector<QStringList>({{"∅", "690", "1.00", "10", "10", "∅"},
                                  {"∅", "690", "2.00", "10", "20", "∅"},
                                  {"∅", "690", "3.00", "10", "30", "∅"}}));
    // A goods new to the catalogue entered it with its barcode and name.
    EXPECT_EQ(Query("SELECT 商品条码, 商品名称, 单位 FROM 商品基本信息"),
              std::vector<QStringList>({{"690", "牛奶", "∅"}}));
}

// Bananas carry a scale code: the owner types 2.345 kg, also half a kilogram more, and the
// stock in kilograms grows by the weight exactly; milk in pieces still takes whole pieces.
TEST_F(PurchasePageWindowTest, WeighedGoodsAreBoughtByTheGram) {
    test::AppendRecord(Store(), "库存表",
                       {"条码", "代码", "商品名称", "进价", "售价", "数量", "小计"},
                       {"2001", "12", "香蕉", "8", "12", "10.000", "80"});
    ChooseSupplier("宏达商行");
    AddLine({"2001", "香蕉", "9.5", "12", "", "2.345"});
    AddLine({"690", "牛奶", "2", "3", "", "0.5"});
    EXPECT_EQ(Status(), "错误：不能录入空或负数量，请重新设定数量。");
    EXPECT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(Cell(0, 11), "2.345");
    EXPECT_EQ(Cell(0, 13), "22.28");
    Save();
    EXPECT_EQ(Status(), "保存成功！");
    EXPECT_EQ(StockOf("2001"), QStringList({"12.345", "9.5", "8.28", "102.22"}));
    EXPECT_EQ(Query("SELECT 数量, 小计 FROM \"2024进货详单\""),
              std::vector<QStringList>({{"2.345", "22.28"}}));
}

// The menu fills the list with the low goods, once each, for the user to check and save.
TEST_F(PurchasePageWindowTest, RestockingListsTheLowGoodsOnceForTheUserToSave) {
    EXPECT_EQ(Restock(), QStringList({"按下限补货"})) << "no line to mark or delete";
    EXPECT_EQ(Status(), "提示：没有需要补货的商品。");
    EXPECT_EQ(List()->RowCount(), 0);

    const QStringList fields{"条码", "商品名称", "进价", "售价", "批发价", "数量"};
    test::AppendRecord(Store(), "库存表", fields, {"690", "可乐", "2.8", "3.5", "3.2", "2"});
    test::AppendRecord(Store(), "库存表", fields, {"691", "雪碧", "2.5", "3.5", "", "9"});
    test::AppendRecord(Store(), "库存表", fields, {"692", "芬达", "2.5", "3.5", "", "0"});
    test::AppendRecord(Store(), "商品基本信息", {"商品类别", "商品条码", "商品名称", "单位"},
                       {"饮料", "690", "可乐", "瓶"});
    for (const auto& [barcode, name, minimum] :
         {std::tuple{"690", "可乐", "5"}, {"691", "雪碧", "5"}, {"692", "芬达", "3"}}) {
        test::AppendRecord(Store(), "库存下限", {"条码", "商品名称", "下限"},
                           {barcode, name, minimum});
    }
    // 芬达 is typed in by hand first, as many as the user wants.
    AddLine({"692", "芬达", "2.4", "3.5", "", "12"});

    ChooseFromMenu(0, "按下限补货");
    ASSERT_EQ(List()->RowCount(), 2);
    EXPECT_EQ(Cells(0).mid(2),
              QStringList({"692", "芬达", "", "", "", "", "2.4", "3.5", "", "12", "", "28.8", ""}));
    EXPECT_EQ(Cells(1), QStringList({"饮料", "", "690", "可乐", "瓶", "", "", "", "2.8", "3.5",
                                     "3.2", "8", "", "22.4", ""}));
    EXPECT_EQ(Strip(), QStringList({"品类： 2", "数量：20", "合计： 51.2 元"}));
    EXPECT_EQ(Status(), "提示：已按下限加入1种商品，请核对后保存；1种需要补货的商品已在进货单中。");
    EXPECT_TRUE(Query("SELECT * FROM \"2024进货单\"").empty()) << "nothing stored yet";

    EXPECT_EQ(Restock(), QStringList({"按下限补货"}));
    EXPECT_EQ(List()->RowCount(), 2);
    EXPECT_EQ(Status(), "提示：2种需要补货的商品已在进货单中。");

    // Saved as any purchase: 可乐 is at twice its minimum.
    ChooseSupplier("宏达商行");
    Save();
    EXPECT_EQ(Status(), "保存成功！");
    EXPECT_EQ(StockOf("690").value(0), "10");
    EXPECT_EQ(StockOf("692").value(0), "12");
}

// The production date is typed into its cell of a listed line and saved as typed.
TEST_F(PurchasePageWindowTest, MadeOnIsTypedIntoTheListAndSaved) {
    ChooseSupplier("宏达商行");
    AddLine({"1", "牛奶", "2", "3", "", "5"});
    AddLine({"2", "面包", "1", "2", "", "4"});
    // The user moves to the cell and starts typing over it with F2.
    const auto typeMadeOn = [this](int row, const QString& text) {
        List()->setFocus(Qt::MouseFocusReason);
        List()->setCurrentIndex(List()->model()->index(row, 12));
        QTest::keyClick(List(), Qt::Key_F2);
        auto* editor = List()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        Type(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The list takes the text and closes the editor once the key has been handled.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return List()->viewport()->findChild<QLineEdit*>() == nullptr; }));
    };
    typeMadeOn(0, "20240305");
    EXPECT_EQ(Cell(0, 12), "20240305");
    typeMadeOn(1, "上个月");
    EXPECT_EQ(Cell(1, 12), "");
    EXPECT_EQ(Status(), "错误：生产日期请写成2024-03-05、2024/3/5、20240305或2024年3月5日。");
    typeMadeOn(1, "2024年2月28日");
    EXPECT_EQ(Cell(1, 12), "2024年2月28日");
    // Only the date is typed in the list.
    List()->setCurrentIndex(List()->model()->index(0, 11));
    QTest::keyClick(List(), Qt::Key_F2);
    EXPECT_EQ(List()->viewport()->findChild<QLineEdit*>(), nullptr);
    Save();
    ASSERT_EQ(Status(), "保存成功！");
    EXPECT_EQ(Query("SELECT 条码, 生产日期 FROM \"2024进货详单\" ORDER BY rowid"),
              std::vector<QStringList>({{"1", "20240305"}, {"2", "2024年2月28日"}}));
}

TEST_F(PurchasePageWindowTest, GiftsCountInStockButNotInTheDocumentTotal) {
    test::AppendRecord(Store(), "库存表", {"条码", "商品名称", "进价", "数量"},
                       {"1", "糖", "0.8", "7"});
    test::AppendRecord(Store(), "库存表", {"条码", "商品名称", "进价", "数量"},
                       {"2", "盐", "1", "4"});
    ChooseSupplier("宏达商行");
    AddLine({"1", "糖", "1.2", "2", "", "3"});
    AddLine({"2", "盐", "2", "3", "", "6"});
    AddLine({"3", "醋", "4", "5", "", "2"});
    ChooseFromMenu(1, "设为赠品");
    ChooseFromMenu(2, "设为赠品");
    Save();
    ASSERT_EQ(Status(), "保存成功！");
    EXPECT_EQ(Query("SELECT 品类数, 总金额 FROM \"2024进货单\""),
              std::vector<QStringList>({{"3", "3.6"}}));
    EXPECT_EQ(Query("SELECT 条码, 赠品 FROM \"2024进货详单\" ORDER BY rowid"),
              std::vector<QStringList>({{"1", "∅"}, {"2", "1"}, {"3", "1"}}));
    EXPECT_EQ(StockOf("1"), QStringList({"10", "1.2", "0.92", "9.2"}));
    // A gift keeps the last purchase price of goods in stock; goods new to stock take its price.
    EXPECT_EQ(StockOf("2"), QStringList({"10", "1", "1.6", "16"}));
    EXPECT_EQ(StockOf("3"), QStringList({"2", "4", "4", "8"}));
}

// The supplier's own document number is used once a year; a purchase without one never
// clashes.
TEST_F(PurchasePageWindowTest, TheSuppliersNumberIsTakenOnceAYear) {
    ASSERT_TRUE(Store().EnsureYearTables(2023));
    test::AppendRecord(Store(), "2023进货单", {"自动单号", "货单号"}, {"2023010100001", "B-7"});
    const struct {
        const char* number;  // typed into 进货编辑框1; nullptr leaves the hint
        const char* status;
    } cases[] = {
        {"A-1", "保存成功！"},   {"A-1", "货单号已存在，请重新输入！"},
        {"B-7", "保存成功！"},   {nullptr, "保存成功！"},
        {nullptr, "保存成功！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number ? c.number : "hint");
        if (c.number) {
            Box(1)->setFocus(Qt::MouseFocusReason);
            Box(1)->clear();
            Type(Box(1), c.number);
        } else {
            Box(1)->clear();
            Box(2)->setFocus(Qt::MouseFocusReason);
        }
        ChooseSupplier("宏达商行");
        AddLine({"690", "牛奶", "2", "3", "", "1"});
        Save();
        EXPECT_EQ(Status(), c.status);
        const bool refused = QString(c.status) != "保存成功！";
        EXPECT_EQ(List()->RowCount(), refused ? 1 : 0);
        // The refused purchase still holds its line, and the user gives it up.
        if (refused) {
            ClickCancel(QMessageBox::Yes);
        } else {
            QTest::mouseClick(Named<QPushButton>(window_.get(), "进货取消按钮"), Qt::LeftButton);
        }
    }
    EXPECT_EQ(Query("SELECT ifnull(货单号, '') FROM \"2024进货单\" ORDER BY rowid"),
              std::vector<QStringList>({{"A-1"}, {"B-7"}, {""}, {""}}));
    EXPECT_EQ(Query("SELECT count(*) FROM \"2024进货详单\" WHERE 单号 IS NULL"),
              std::vector<QStringList>({{"2"}}));
}

TEST_F(PurchasePageWindowTest, ASaveWithoutSupplierOrLinesIsRefused) {
    Save();
    EXPECT_EQ(Status(), "错误：未选择供货商。");
    ChooseSupplier("宏达商行");
    Save();
    EXPECT_EQ(Status(), "错误：老板别耍我，没有进货保存什么啊！");
    AddLine({"690", "牛奶", "2", "3", "", "1"});
    Answer(QMessageBox::Cancel);
    window_->Status().Show("之前的消息");
    ClickSave();
    EXPECT_EQ(Status(), "之前的消息");
    EXPECT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(Query("SELECT count(*) FROM \"2024进货单\""), std::vector<QStringList>({{"0"}}));
}

// A barcode is looked up in stock, then in the catalogue; goods new to the shop get their
// name typed, and enter the catalogue with barcode and name.
TEST_F(PurchasePageWindowTest, BarcodesAreLookedUpAndNewGoodsEnterTheCatalogue) {
    test::AppendRecord(Store(), "库存表", {"条码", "商品名称", "进价", "售价", "批发价"},
                       {"690", "牛奶", "2", "3", "2.5"});
    test::AppendRecord(Store(), "商品基本信息", {"商品条码", "商品名称"}, {"691", "面包"});
    const struct {
        const char* barcode;
        QStringList boxes;  // 进货编辑框3 to 进货编辑框6
        int focus;          // the box that takes the next typing
    } cases[] = {
        {"690", {"牛奶", "2", "3", "2.5"}, 7},
        {"691", {"面包", "9", "9", "9"}, 4},
        {"777", {"", "", "", ""}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barcode);
        for (int n = 3; n <= 6; ++n) Box(n)->setText("9");
        Box(2)->clear();
        Type(Box(2), c.barcode);
        QTest::keyClick(Box(2), Qt::Key_Return);
        EXPECT_EQ(BoxTexts().mid(1, 4), c.boxes);
        EXPECT_EQ(QApplication::focusWidget(), Box(c.focus));
    }
    // The new goods' name, price and quantity; Enter in the quantity box adds the line and
    // goes back for the next barcode.
    Type(Box(3), "新品");
    Type(Box(4), "1");
    Type(Box(5), "2");
    Type(Box(7), "6");
    QTest::keyClick(Box(7), Qt::Key_Return);
    ASSERT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Box(2));
    ChooseSupplier("宏达商行");
    Save();
    ASSERT_EQ(Status(), "保存成功！");
    EXPECT_EQ(Query("SELECT * FROM 商品基本信息 WHERE 商品条码 = '777'"),
              std::vector<QStringList>({{"∅", "∅", "777", "新品", "∅", "∅", "∅", "∅", "∅", "∅", "∅",
                                         "∅", "∅", "∅", "∅", "∅", "∅"}}));
    EXPECT_EQ(StockOf("777"), QStringList({"6", "1", "1", "6"}));
}

// A save that the store refuses halfway stores nothing: the list stays for another try, which
// then books the purchase once.
TEST_F(PurchasePageWindowTest, ARefusedSaveLeavesTheStoreAsItWas) {
    test::AppendRecord(Store(), "库存表", {"条码", "商品名称", "进价", "数量"},
                       {"690", "牛奶", "1", "5"});
    ASSERT_TRUE(Store().Connection().Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON 库存表 WHEN NEW.条码 = '777' "
        "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    auto snapshot = [this] {
        std::vector<QStringList> rows;
        for (const char* table : {"库存表", "商品基本信息", "2024进货单", "2024进货详单"}) {
            const auto part = Query(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
            rows.insert(rows.end(), part.begin(), part.end());
        }
        return rows;
    };
    const std::vector<QStringList> before = snapshot();
    ChooseSupplier("宏达商行");
    AddLine({"690", "牛奶", "2", "3", "", "5"});
    AddLine({"777", "新品", "1", "2", "", "6"});
    Save();
    EXPECT_EQ(Status(), "错误：不明原因库存保存失败！");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(List()->RowCount(), 2);
    EXPECT_EQ(Caption(), "进货单号：2024030509301");

    ASSERT_TRUE(Store().Connection().Execute("DROP TRIGGER refuse"));
    Save();
    EXPECT_EQ(Status(), "保存成功！");
    EXPECT_EQ(StockOf("690"), QStringList({"10", "2", "1.5", "15"}));
    EXPECT_EQ(Query("SELECT count(*) FROM \"2024进货详单\""), std::vector<QStringList>({{"2"}}));
}

// The quick search lists catalogue goods by a part of their name; F1 to F4 or a click take a
// line. The list follows the typing as soon as its answer is there.
TEST_F(PurchasePageWindowTest, TheQuickSearchTakesGoodsFromStockOrCatalogue) {
    test::AppendRecord(Store(), "商品基本信息", {"商品条码", "商品名称", "规格型号"},
                       {"690", "纯牛奶", "250ml"});
    test::AppendRecord(Store(), "商品基本信息", {"商品条码", "商品名称", "规格型号"},
                       {"691", "酸牛奶", ""});
    test::AppendRecord(Store(), "库存表", {"条码", "商品名称", "进价", "售价"},
                       {"691", "酸牛奶", "2", "3"});
    auto* results = Named<QListView>(window_.get(), "列表框1");
    auto lines = [results] {
        QStringList texts;
        for (int r = 0; r < results->model()->rowCount(); ++r) {
            texts << results->model()->index(r, 0).data().toString();
        }
        return texts;
    };
    auto showsLines = [&](const QStringList& expected) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return lines() == expected; }))
            << lines().join("|").toStdString();
    };
    auto click = [results](int line) {
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                          results->visualRect(results->model()->index(line, 0)).center());
    };
    // A help line finds nothing.
    EXPECT_EQ(lines().at(0), "这是一个快速搜索栏");
    click(0);
    EXPECT_EQ(BoxTexts(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(lines(), QStringList());

    ChooseSupplier("宏达商行");
    Type(Box(3), "牛奶");
    EXPECT_EQ(Status(), "提示：按下“F1”到“F4”键可以直接选中第1到第4项。");
    showsLines({"690  纯牛奶  250ml", "691  酸牛奶  "});

    // Goods in stock come with their prices; the supplier stays chosen; the name put into the
    // box searches again.
    QTest::keyClick(Box(3), Qt::Key_F2);
    EXPECT_EQ(BoxTexts(), QStringList({"691", "酸牛奶", "2", "3", "", ""}));
    EXPECT_EQ(Supplier(), "宏达商行");
    EXPECT_EQ(QApplication::focusWidget(), Box(7));
    showsLines({"691  酸牛奶  "});

    // Catalogue goods come without prices.
    Box(3)->clear();
    Type(Box(3), "纯");
    showsLines({"690  纯牛奶  250ml"});
    click(0);
    EXPECT_EQ(BoxTexts(), QStringList({"690", "纯牛奶", "", "", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), Box(4));
    EXPECT_EQ(Supplier(), "宏达商行");
    showsLines({"690  纯牛奶  250ml"});
    // Emptying the box leaves the last results, which a line can still be taken from.
    Box(3)->clear();
    EXPECT_EQ(lines(), QStringList({"690  纯牛奶  250ml"}));

    // The goods picked are booked under the supplier chosen before.
    click(0);
    EXPECT_EQ(BoxTexts(), QStringList({"690", "纯牛奶", "", "", "", ""}));
    EXPECT_EQ(Supplier(), "宏达商行");
    Type(Box(4), "2");
    Type(Box(5), "3");
    Type(Box(7), "4");
    QTest::keyClick(Box(7), Qt::Key_Return);
    ASSERT_EQ(List()->RowCount(), 1);
    Save();
    EXPECT_EQ(Status(), "保存成功！");
    EXPECT_EQ(Query("SELECT 供货商 FROM \"2024进货单\""), std::vector<QStringList>({{"宏达商行"}}));
}

}  // namespace
}  // namespace varnhold

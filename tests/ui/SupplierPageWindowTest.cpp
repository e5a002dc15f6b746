/*
 * Drives the supplier register page of a real main window with simulated keys and mouse clicks,
 * then checks the status line, the seven edit boxes, the page title, the list and the stored 供货商信息
 * table. SetUp builds a fresh window for each test, stores two suppliers directly and only then
 * opens the page, so each test starts from a list read from the store. Tests type into the boxes
 * with Fill, press the confirm button, and compare Panel, Listed and Stored. Right-clicks are sent
 * as context menu events, and the open popup menu is then read and clicked.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

using test::Named;

// The supplier register in the real main window, driven by keyboard and mouse.
class SupplierPageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->UseScreenSize({1366, 768});
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // The window must be active before any typing, because Fill sends its key clicks to
        // whichever box holds focus.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        Register({"宏达商行", "东街1号", "", "", "", "111", "日用百货"});
        Register({"永辉批发", "西街2号"});
        OpenPage(2, "按钮3");
    }

    void Register(const QStringList& values) {
        // fields.mid pairs a short value list with the leading fields only, so 永辉批发 gets just 名称
        // and 地址 and its other columns stay null.
        const QStringList fields = {"名称", "地址",  "法定代表人", "营业执照号", "食品流通许可证号",
                                    "电话", "主业务"};
        ASSERT_TRUE(test::AppendRecord(window_->Store(), "供货商信息", fields.mid(0, values.size()),
                                       values));
    }
    // Used both to reopen the register with 按钮3 and to reach the purchase page with 按钮4.
    void OpenPage(int, const char* button) {
        Named<QTabWidget>(window_.get(), "高级选择夹1")->setCurrentIndex(1);
        QTest::mouseClick(Named<QToolButton>(window_.get(), button), Qt::LeftButton);
    }
    ListView* List() { return Named<ListView>(window_.get(), "超表5"); }
    QString Status() { return window_->Status().Text(); }
    QString Title() { return Named<QLabel>(window_.get(), "标签26")->text(); }
    // Box n follows the field order of Register: boxes 1 to 6 are line edits and box 7 is a plain
    // text edit, as Panel's casts show.
    QWidget* Box(int n) {
        return Named(window_.get(), QStringLiteral("添加供货商编辑框%1").arg(n));
    }
    QStringList Panel() {
        QStringList texts;
        for (int n = 1; n <= 6; ++n) texts << qobject_cast<QLineEdit*>(Box(n))->text();
        return texts << qobject_cast<QPlainTextEdit*>(Box(7))->toPlainText();
    }
    // Types the values into the seven boxes, each emptied first; missing values leave it empty.
    void Fill(const QStringList& values) {
        for (int n = 1; n <= 7; ++n) {
            QWidget* box = Box(n);
            box->setFocus(Qt::MouseFocusReason);
            // Ctrl+A then Delete empties the box through the keyboard, so the page sees the change
            // as user editing.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            // A newline is sent as Return so box 7 gets a real line break, as in "粮油\n副食". Every
            // other character is sent as a text-only key event, the way an input method hands over
            // Chinese characters.
            for (const QChar c : values.value(n - 1)) {
                if (c == u'\n') {
                    QTest::keyClick(box, Qt::Key_Return);
                } else {
                    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
                }
            }
        }
    }
    void Confirm() {
        QTest::mouseClick(Named<QPushButton>(window_.get(), "申请按钮8"), Qt::LeftButton);
    }
    // Right-clicks a row; the menu that pops up is given back open.
    QMenu* RightClick(int row) {
        QWidget* viewport = List()->viewport();
        const QPoint place = List()->visualRect(List()->model()->index(row, 0)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, place, viewport->mapToGlobal(place));
        QApplication::sendEvent(viewport, &click);
        // Gives null when no popup menu is active after the event.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    void ModifyRow(int row) {
        QMenu* menu = RightClick(row);
        ASSERT_NE(menu, nullptr);
        // The row menu must hold exactly one action, the modify entry.
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().front()->text(), "修改本条数据");
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().front()).center());
    }
    // ifnull turns null columns into empty strings, so fields never set compare equal to the empty
    // boxes and list cells.
    std::vector<QStringList> Stored() {
        return test::QueryFile(window_->Store().FilePath(),
                               "SELECT ifnull(名称,''), ifnull(地址,''), ifnull(法定代表人,''), "
                               "ifnull(营业执照号,''), ifnull(食品流通许可证号,''), "
                               "ifnull(电话,''), ifnull(主业务,'') FROM 供货商信息 ORDER BY rowid");
    }
    std::vector<QStringList> Listed() {
        std::vector<QStringList> rows;
        for (const ListRow& row : List()->AllRows()) rows.push_back(row.cells);
        return rows;
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
};

// Suppliers are added once by name, appear at the end of the list and are offered on the
// purchase page.
TEST_F(SupplierPageWindowTest, SuppliersAreAddedOnceByName) {
    const QStringList newcomer = {"联华超市", "南街3号", "李四", "L-1", "F-2", "333", "粮油\n副食"};
    // Each case is typed afresh over whatever the previous case left. An empty panelAfter means
    // all seven boxes are expected to be empty afterwards.
    const struct {
        QStringList typed;
        const char* status;
        QStringList panelAfter;  // empty: the boxes are emptied
    } cases[] = {
        {{}, "错误：您还没有填入任何内容，信息无法提交！", {"", "", "", "", "", "", ""}},
        {{"", "北街4号"}, "错误：供货商名称不能为空！", {"", "北街4号", "", "", "", "", ""}},
        {{"联华超市"}, "错误：供货商地址不能为空！", {"联华超市", "", "", "", "", "", ""}},
        {newcomer, "提示：供货商信息提交成功！", {}},
        {{"宏达商行", "北街4号"}, "供货商信息添加失败。", {}},
    };
    // The cases run in order on one page. The failed cases keep what was typed, while a successful
    // submission empties the boxes. 联华超市 is stored before the duplicate 宏达商行 is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Fill(c.typed);
        Confirm();
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Panel(), c.panelAfter.isEmpty() ? QStringList(7, QString()) : c.panelAfter);
        EXPECT_EQ(Title(), "新增供货商信息");
    }
    const std::vector<QStringList> expected = {
        {"宏达商行", "东街1号", "", "", "", "111", "日用百货"},
        {"永辉批发", "西街2号", "", "", "", "", ""},
        newcomer};
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(Listed(), expected);
    // Reopening the page relists the suppliers from the store, in the same rowid order.
    OpenPage(2, "按钮3");
    EXPECT_EQ(Listed(), expected);

    OpenPage(2, "按钮4");
    auto* supplier = Named<QComboBox>(window_.get(), "组合框5");
    // The code waits for the popup view to become active so that the Return key selects the item.
    supplier->showPopup();
    EXPECT_TRUE(QTest::qWaitForWindowActive(supplier->view()->window()));
    QStringList offered;
    for (int i = 0; i < supplier->count(); ++i) offered << supplier->itemText(i);
    EXPECT_EQ(offered, QStringList({"宏达商行", "永辉批发", "联华超市"}));
    // Row 2 is 联华超市. Choosing it puts its 主业务, line break included, into the status line.
    supplier->view()->setCurrentIndex(supplier->model()->index(2, 0));
    QTest::keyClick(supplier->view(), Qt::Key_Return);
    EXPECT_EQ(Status(), "联华超市主业务：粮油\n副食。");
}

// A supplier is changed two fields at a time, through the row chosen from the list's menu.
TEST_F(SupplierPageWindowTest, ModificationsChangeAtMostTwoFields) {
    // Choosing modify copies the row into the boxes and switches the title to modification.
    ModifyRow(0);
    EXPECT_EQ(Title(), "修改供货商信息");
    EXPECT_EQ(Panel(), QStringList({"宏达商行", "东街1号", "", "", "", "111", "日用百货"}));
    Fill({"宏达商行", "东街1号", "", "", "", "222", "日用百货、烟酒"});
    Confirm();
    EXPECT_EQ(Status(), "提示：供货商信息已成功修改。");
    EXPECT_EQ(Title(), "新增供货商信息");
    EXPECT_EQ(Panel(), QStringList(7, QString()));
    const QStringList changed = {"宏达商行", "东街1号", "", "", "", "222", "日用百货、烟酒"};
    const QStringList other = {"永辉批发", "西街2号", "", "", "", "", ""};
    EXPECT_EQ(Stored(), std::vector<QStringList>({changed, other}));
    EXPECT_EQ(Listed(), std::vector<QStringList>({changed, other}));

    // Three fields at once are refused.
    ModifyRow(0);
    // Compared with the stored row, 地址, 电话 and 主业务 all differ. Three changed fields are more than
    // the page accepts, so the store and the list stay as they were.
    Fill({"宏达商行", "东街9号", "", "", "", "999", "五金"});
    Confirm();
    EXPECT_EQ(Status(), "错误：供货商信息修改失败。");
    EXPECT_EQ(Title(), "新增供货商信息");
    EXPECT_EQ(Stored(), std::vector<QStringList>({changed, other}));
    EXPECT_EQ(Listed(), std::vector<QStringList>({changed, other}));

    // A right-click on another row moves the change there, chosen or not: the panel no longer
    // matches that record.
    ModifyRow(0);
    // Only 电话 differs from row 0. After the right-click on row 1, though, the panel differs from
    // 永辉批发 in 名称, 地址, 电话 and 主业务, so the change is refused.
    Fill({"宏达商行", "东街1号", "", "", "", "223", "日用百货、烟酒"});
    QMenu* menu = RightClick(1);
    ASSERT_NE(menu, nullptr);
    // Escape closes the menu without triggering its action, yet the row it was opened on still
    // counts.
    QTest::keyClick(menu, Qt::Key_Escape);
    Confirm();
    EXPECT_EQ(Status(), "错误：供货商信息修改失败。");
    EXPECT_EQ(Stored(), std::vector<QStringList>({changed, other}));

    // Cancel empties the panel and goes back to adding.
    ModifyRow(1);
    QTest::mouseClick(Named<QPushButton>(window_.get(), "申请按钮5"), Qt::LeftButton);
    EXPECT_EQ(Panel(), QStringList(7, QString()));
    EXPECT_EQ(Title(), "新增供货商信息");
}

}  // namespace
}  // namespace varnhold

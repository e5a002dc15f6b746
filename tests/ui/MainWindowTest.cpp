/*
 * Tests the whole main window as it starts on a run directory: start counts in config.ini, store
 * failures, placement and layout per screen size, page buttons with their captions and status
 * line, popup menus, memo saving on close, and the one-running-copy lock. The fixture builds a
 * MainWindow on a fresh RunDirectory with a fixed clock and a 1366 × 768 screen. Restart closes
 * and destroys the window, then builds a new one on the same directory, so whatever closing writes
 * is read by the next start. Dialogs are answered by callbacks queued on modals before the call
 * that raises them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

#include "app/RunDirectoryLock.h"
#include "app/SettingsFile.h"
#include "common/Gbk.h"
#include "support/ModalHelper.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/ShellControls.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

using test::Named;

// Gives "<missing>" for a file that cannot be read, so a missing file never equals an empty one. A
// check for an empty QByteArray therefore passes only when an empty file exists.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The memo text a previous run left, as GBK bytes.
QByteArray WriteSavedMemo(const QString& path) {
    // The saved text uses CRLF line ends as the file holds them; the memo page shows them as \n.
    const QByteArray saved = ToGbk(QStringLiteral("周五进货\r\n牛奶两箱"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(saved);
    return saved;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start() {
        window = std::make_unique<MainWindow>(dir.Path());
        // The screen size is set before show because the window places itself from it when it is
        // shown (see WindowIsPlacedOnTheScreen).
        window->UseScreenSize({1366, 768});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Closing first lets the shutdown work run, such as saving list widths and the memo. Resetting
    // then destroys the window, releasing the run directory for the next one, before Start builds
    // it.
    void Restart() {
        window->close();
        window.reset();
        Start();
    }

    QTabWidget* UpperTabs() { return Named<QTabWidget>(window.get(), "高级选择夹1"); }
    QTabWidget* LowerTabs() { return Named<QTabWidget>(window.get(), "高级选择夹8"); }
    QString Caption() { return Named<QLabel>(window.get(), "标签8")->text(); }
    QString Status() { return Named<QLabel>(window.get(), "状态栏")->text(); }
    // Presses a page button the way a user does: its tab first, then the button.
    void Press(const QString& button, int tab) { test::PressPageButton(window.get(), button, tab); }
    SettingsFile Settings() { return SettingsFile(dir.Path()); }

    // The run directory and clock are declared before the window, so the window is destroyed
    // first, while its directory still exists and the clock is still fixed.
    test::RunDirectory dir;
    test::FixedClock clock{2020, 12, 21, 9, 5, 30};
    std::unique_ptr<MainWindow> window;
    test::ModalAnswers modals;
};

// The start count is stored as GBK bytes in config.ini, and the last start time is formatted from
// the fixed clock. Restart counts a second start.
TEST_F(MainWindowTest, FirstStartCountsTheStartAndPutsTheFocusOnTheBarcodeBox) {
    EXPECT_EQ(Status(), QStringLiteral("程序启动完成。"));
    EXPECT_EQ(window->focusWidget(), Named(window.get(), "编辑框1"));
    EXPECT_EQ(Named<QLabel>(window.get(), "透明标签2")->text(), "20201221090001");
    EXPECT_EQ(LowerTabs()->currentIndex(), 0);
    EXPECT_EQ(UpperTabs()->currentIndex(), 0);
    EXPECT_EQ(UpperTabs()->count(), 5);
    const QByteArray ini = FileBytes(dir.File("config.ini"));
    EXPECT_TRUE(ini.contains(ToGbk(QStringLiteral("正常启动次数=1")))) << ini.toStdString();
    EXPECT_EQ(Settings().ReadSetting("运行环境", "最后启动时间"),
              QStringLiteral("2020年12月21日9时5分30秒"));
    Restart();
    EXPECT_EQ(Settings().ReadSetting("运行环境", "正常启动次数"), "2");
}

// A count that is not a number is treated as zero, so this start writes 1.
TEST_F(MainWindowTest, StartCountThatIsNoNumberStartsAgainFromOne) {
    window->close();
    window.reset();
    Settings().WriteSetting("运行环境", "正常启动次数", "abc");
    Start();
    EXPECT_EQ(Settings().ReadSetting("运行环境", "正常启动次数"), "1");
}

// A folder named data1.db makes opening the store fail. The expected message comes from a separate
// StoreDatabase::Prepare on the same directory, so the test does not depend on the reason's
// wording. The start is still counted (2 after the first start in SetUp), and page buttons still
// work.
TEST_F(MainWindowTest, StoreThatCannotBeOpenedIsReportedAndTheProgramGoesOn) {
    window->close();
    window.reset();
    // A folder where the store file should be.
    ASSERT_TRUE(QFile::remove(dir.File("data1.db")));
    ASSERT_TRUE(QDir(dir.Path()).mkdir("data1.db"));
    Start();
    StoreDatabase probe;
    const varnhold::Status probed = probe.Prepare(dir.Path());
    ASSERT_FALSE(probed);
    EXPECT_EQ(Status(), QStringLiteral("错误：") + probed.Reason());
    EXPECT_EQ(Settings().ReadSetting("运行环境", "正常启动次数"), "2");
    Press("按钮4", 1);
    EXPECT_EQ(LowerTabs()->currentIndex(), 2);
}

// A store whose tables lack a field of ours would be misread; the program runs without it.
TEST_F(MainWindowTest, StoreWithATableOfAnotherLayoutIsRefusedWithTheMissingField) {
    // Rebuilds 库存表 with four columns only. The layout check runs when the window starts, so the
    // restart finds 代码 missing and leaves the store closed.
    ASSERT_TRUE(window->Store().Connection().Execute(
        "ALTER TABLE 库存表 RENAME TO 旧库存表;"
        "CREATE TABLE 库存表 AS SELECT 商品类别, 品牌商标, 条码, 商品名称 FROM 旧库存表;"
        "DROP TABLE 旧库存表"));
    Restart();
    EXPECT_EQ(Status(), QStringLiteral("错误：数据表“库存表”缺少字段“代码”。"));
    EXPECT_FALSE(window->Store().IsOpen());
}

TEST_F(MainWindowTest, WindowIsPlacedOnTheScreen) {
    // The window is centred across the screen: (1366 − 910) / 2 = 228 and (1024 − 800) / 2 = 112.
    // Both cases are 695 high at y 36. The lower tab control starts at x −1 and is one pixel wider
    // than the window, and the status line is 24 high at y 670.
    const std::pair<QSize, QRect> cases[] = {{{1366, 768}, {228, 36, 910, 695}},
                                             {{1024, 768}, {112, 36, 800, 695}}};
    for (const auto& [screen, expected] : cases) {
        const test::RunDirectory own;  // one running window per run directory
        MainWindow placed(own.Path());
        placed.UseScreenSize(screen);
        placed.show();
        EXPECT_EQ(QRect(placed.pos(), placed.size()), expected) << screen.width();
        EXPECT_EQ(Named(&placed, "高级选择夹8")->geometry(),
                  QRect(-1, 93, expected.width() + 1, 577));
        EXPECT_EQ(Named(&placed, "状态栏")->geometry(), QRect(10, 670, expected.width(), 24));
    }
}

// tab is the upper tab that holds the button, and page is the expected lower tab index.
// clearsStatus tells whether a message left by an earlier page is cleared; a non-empty
// openingStatus replaces either outcome.
struct ButtonCase {
    const char* button;
    int tab;
    int page;
    const char* pageObject;
    const char* caption;
    bool clearsStatus;
    const char* openingStatus = "";  // what the page's own opening work shows
};

TEST_F(MainWindowTest, EveryPageButtonBringsItsPageWithItsCaption) {
    const ButtonCase cases[] = {
        {"按钮3", 1, 1, "SupplierPage", "当前页：进货管理 ＞ 供货商设置", true},
        {"按钮4", 1, 2, "PurchasePage", "当前页：进货管理 ＞ 进货", true,
         "当前库存商品品类总数：0"},
        {"按钮17", 1, 3, "GoodsEntryPage", "当前页：进货管理 ＞ 商品信息增补", true,
         "商品库总记录条数：0"},
        {"按钮13", 1, 9, "SplitPage", "当前页：进货管理 ＞ 商品拆分", true, "商品库总记录条数：0"},
        {"按钮21", 1, 14, "PriceAdjustPage", "当前页：进货管理 ＞ 价格调整", false},
        {"按钮5", 1, 16, "PricingPage", "当前页：进货管理 ＞ 补充定价", false,
         "商品库总记录条数：0"},
        {"按钮11", 2, 12, "MemberPage", "当前页：会员业务 ＞ 新增会员", false},
        {"按钮6", 3, 4, "StockPage", "当前页：数据查询 ＞ 当前库存", true},
        {"按钮8", 3, 6, "DocumentQueryPage", "当前页：数据查询 ＞ 单据查询", true},
        {"按钮9", 3, 7, "ReportPage", "当前页：数据查询 ＞ 报表", true},
        {"按钮7", 3, 5, "BusinessChartPage", "当前页：数据查询 ＞ 经营图表", true},
        {"按钮15", 3, 10, "SharePage", "当前页：数据查询 ＞ 占比分析", true},
        {"盘点按钮", 1, 17, "StockCountPage", "当前页：进货管理 ＞ 库存盘点", true},
        {"临期商品按钮", 3, 18, "NearExpiryPage", "当前页：数据查询 ＞ 临期商品", true},
        {"按钮12", 4, 11, "PromotionPage", "当前页：其它 ＞ 举办活动", false},
        {"按钮10", 4, 8, "OptionsPage", "当前页：其它 ＞ 选项", true},
        {"按钮19", 4, 13, "MemoPage", "当前页：其它 ＞ 备忘录", false},
        {"图形按钮1", 0, 0, "RetailPage", "当前页：商品销售 ＞ 前台零售", true},
    };
    // Each case first puts a message on the status line. A page that does not clear it leaves it
    // there, and the expectation below picks openingStatus, the cleared text or the kept message.
    for (const ButtonCase& c : cases) {
        window->Status().Show(QStringLiteral("提示：上一页的消息"));
        Press(QString::fromUtf8(c.button), c.tab);
        EXPECT_EQ(LowerTabs()->currentIndex(), c.page) << c.button;
        EXPECT_EQ(LowerTabs()->currentWidget()->objectName(), c.pageObject) << c.button;
        EXPECT_EQ(Caption(), QString::fromUtf8(c.caption)) << c.button;
        const QString left = c.clearsStatus ? QString() : QStringLiteral("提示：上一页的消息");
        EXPECT_EQ(Status(), *c.openingStatus ? QString::fromUtf8(c.openingStatus) : left)
            << c.button;
    }
    // The last case returns to the counter, so focus ends on its barcode box 编辑框1.
    EXPECT_EQ(window->focusWidget(), Named(window.get(), "编辑框1"));
}

TEST_F(MainWindowTest, PageButtonsClearTheirListsAndLayOutThePage) {
    // The lower tab control is one wider than the window and 118 shorter, so 887 × 706 gives 888 ×
    // 588; with 695 the same rule gives 577. The purchase list then measures 888 − 320 − 34 by 588
    // − 60.
    window->resize(887, 706);  // gives a lower tab control of 888 × 588
    auto* purchases = test::ShellControl<ListView>(window.get(), "超表6");
    Press("按钮4", 1);
    EXPECT_EQ(Named(window.get(), "分组框4")->height(), 588 - 252);
    EXPECT_EQ(purchases->size(), QSize(888 - 320 - 34, 588 - 60));
    EXPECT_EQ(Named(window.get(), "图片框22")->pos(), QPoint(888 - 368, 588 - 23));
    EXPECT_EQ(Named<QGroupBox>(window.get(), "分组框4")->title(),
              QStringLiteral("进货单号：2020122109051"));

    // The list is filled and the title changed first, so pressing 按钮17 shows that it empties the
    // list, resets the title to add mode and focuses a编辑框1.
    auto* catalogue = test::ShellControl<ListView>(window.get(), "超级列表框7");
    catalogue->InsertColumn(0, "商品名称");
    catalogue->AppendRow({"牛奶"});
    Named<QLabel>(window.get(), "标签27")->setText("补全商品信息");
    Press("按钮17", 1);
    EXPECT_EQ(catalogue->RowCount(), 0);
    EXPECT_EQ(Named<QLabel>(window.get(), "标签27")->text(), QStringLiteral("新增商品信息"));
    EXPECT_EQ(window->focusWidget(), Named(window.get(), "a编辑框1"));

    // Opening the split page unchecks 选择框8.
    auto* keepParents = test::ShellControl<QCheckBox>(window.get(), "选择框8");
    keepParents->setChecked(true);
    Press("按钮13", 1);
    EXPECT_FALSE(keepParents->isChecked());

    Press("按钮19", 4);
    EXPECT_EQ(window->focusWidget(), Named(window.get(), "编辑框9"));
}

// Each popup menu of the window design belongs to the page whose list or grid pops it up.
TEST_F(MainWindowTest, EveryPopupMenuIsOnItsPage) {
    const struct {
        int page;
        const char* menu;
        QStringList items;  // an empty item is a separator
    } cases[] = {
        {1, "添加供货商", {"修改本条数据"}},
        {2, "进货", {"设为赠品", "", "删除此项", "", "按下限补货"}},
        {4, "当前库存", {"设置库存下限", "设置秤码"}},
        {3, "商品信息补全", {"信息修改", "信息补缺", "信息借用"}},
        {9, "商品拆分", {"设为父项", "设为子项", "取消子项"}},
        {6, "单据查询", {"查询详单"}},
        {0, "高级表格", {"删除"}},
        {16, "超表3右键", {"给此项商品定价"}},
    };
    for (const auto& c : cases) {
        // Each menu is looked up by name as a child of its lower tab page, so a menu on another
        // page is not found there.
        auto* menu = Named<QMenu>(window->Page(c.page), QString::fromUtf8(c.menu));
        ASSERT_NE(menu, nullptr);
        QStringList items;
        for (const QAction* action : menu->actions()) items << action->text();
        EXPECT_EQ(items, c.items) << c.menu;
    }
    // The supplier list pops up the submenu of a menu that is never shown itself.
    auto* hidden = Named<QMenu>(window->Page(1), "右键菜单");
    // The hidden menu holds one action whose submenu is the supplier menu checked above.
    ASSERT_EQ(hidden->actions().size(), 1);
    EXPECT_EQ(hidden->actions()[0]->menu(), Named<QMenu>(window->Page(1), "添加供货商"));
}

// Choosing upper tab 3 changes only the row of buttons shown. The lower page stays on options (8)
// until a button of that row is clicked.
TEST_F(MainWindowTest, ChoosingAnUpperTabAloneChangesNothing) {
    Press("按钮10", 4);
    UpperTabs()->setCurrentIndex(3);
    EXPECT_EQ(LowerTabs()->currentIndex(), 8);
    EXPECT_EQ(Caption(), QStringLiteral("当前页：其它 ＞ 选项"));
    QTest::mouseClick(Named<QToolButton>(window.get(), "按钮9"), Qt::LeftButton);
    EXPECT_EQ(Caption(), QStringLiteral("当前页：数据查询 ＞ 报表"));
}

TEST_F(MainWindowTest, ResizingLaysOutAgainButNotWhileMinimised) {
    Press("按钮4", 1);
    auto* purchases = Named<ListView>(window.get(), "超表6");
    const QRect lowerBefore = LowerTabs()->geometry();
    const QSize listBefore = purchases->size();

    // While minimised, a resize lays nothing out. showNormal applies the pending 1001 × 800: the
    // lower tab becomes 1002 × 682 (800 − 118), and the list 1002 − 320 − 34 by 682 − 60.
    window->showMinimized();
    window->resize(1001, 800);
    EXPECT_EQ(LowerTabs()->geometry(), lowerBefore);
    EXPECT_EQ(purchases->size(), listBefore);

    window->showNormal();
    EXPECT_EQ(LowerTabs()->geometry(), QRect(-1, 93, 1002, 682));
    EXPECT_EQ(purchases->size(), QSize(1002 - 320 - 34, 682 - 60));

    // A size below the minimum is held at 800 × 695.
    window->resize(500, 400);
    EXPECT_EQ(window->size(), QSize(800, 695));
    EXPECT_EQ(LowerTabs()->geometry(), QRect(-1, 93, 801, 577));
}

TEST_F(MainWindowTest, ShutDownSavesListWidthsAndTheMemoText) {
    // The memo page shown with an empty text leaves an empty file.
    Press("按钮19", 4);
    Press("按钮3", 1);
    auto* suppliers = Named<ListView>(window.get(), "超表5");
    const int widths[] = {120, 130, 70, 100, 100, 95, 261};
    for (int column = 0; column < 7; ++column) {
        suppliers->SetColumnWidth(column, widths[column]);
    }
    Restart();

    SettingsFile settings = Settings();
    // The widths are saved as one value, each followed by "；", including the last. Lists the user
    // never changed leave no key behind.
    EXPECT_EQ(settings.ReadSetting("列表间距", "表5"),
              QStringLiteral("120；130；70；100；100；95；261；"));
    // The document and report pages keep their widths by what they show (their own tests).
    for (const char* other : {"表91", "表92", "表93", "表94", "表95", "表101", "表102"}) {
        EXPECT_EQ(settings.ReadSetting("列表间距", other, "absent"), "absent") << other;
    }
    // The memo page was shown with an empty text, so closing wrote an empty file rather than no
    // file.
    EXPECT_EQ(FileBytes(dir.File("备忘录.txt")), QByteArray());
    Press("按钮3", 1);
    EXPECT_EQ(Named<ListView>(window.get(), "超表5")->ColumnWidth(6), 261)
        << "the next start applies the saved widths";

    Press("按钮19", 4);
    Named<QPlainTextEdit>(window.get(), "编辑框9")->setPlainText("进货\n牛奶");
    window->close();
    // Line ends are written as \r\n and the text as GBK.
    EXPECT_EQ(FileBytes(dir.File("备忘录.txt")), ToGbk(QStringLiteral("进货\r\n牛奶")));
}

// The memo page is never opened in the restarted run, so closing must leave the earlier file as it
// is.
TEST_F(MainWindowTest, MemoTextSurvivesARunThatNeverOpensTheMemoPage) {
    const QByteArray saved = WriteSavedMemo(dir.File("备忘录.txt"));
    Restart();
    Press("按钮10", 4);
    window->close();
    EXPECT_EQ(FileBytes(dir.File("备忘录.txt")), saved);
}

TEST_F(MainWindowTest, MemoPageShowsTheMemoTextThatTheLastRunSaved) {
    const QByteArray saved = WriteSavedMemo(dir.File("备忘录.txt"));
    auto* memo = test::ShellControl<QPlainTextEdit>(window.get(), "编辑框9");
    Press("按钮19", 4);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("周五进货\n牛奶两箱"));
    EXPECT_FALSE(Named(window.get(), "纵向滚动条1")->isVisible())
        << "nothing to scroll while the board shows no cards";
    window->close();
    EXPECT_EQ(FileBytes(dir.File("备忘录.txt")), saved) << "unchanged text, unchanged file";

    // With the file removed, showing the page again replaces the old text with an empty one.
    ASSERT_TRUE(QFile::remove(dir.File("备忘录.txt")));
    memo->setPlainText("旧的");
    Press("按钮19", 4);
    EXPECT_EQ(memo->toPlainText(), QString()) << "a missing file is an empty text";
}

// Only the text changed in this run is written: GBK bytes the decoder cannot read and the
// file's own line ends stay when the memo page merely showed the text.
TEST_F(MainWindowTest, ShowingTheMemoTextKeepsTheFileByteForByte) {
    // The bytes hold a sequence the GBK decoder cannot read and mixed line ends. Only writing
    // unchanged bytes back, or not writing at all, keeps them.
    const QByteArray saved = ToGbk(QStringLiteral("周五进货")) + "\n\x81\x20\xFF\r" +
                             ToGbk(QStringLiteral("牛奶")) + "\r\n";
    QFile file(dir.File("备忘录.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(saved);
    file.close();
    Press("按钮19", 4);
    window->close();
    EXPECT_EQ(FileBytes(dir.File("备忘录.txt")), saved);
}

// A memo text that cannot be written whole (a full disk, a folder in the file's place) leaves
// the old file whole, and closing asks first: 否 keeps the window with the text, 是 closes it.
TEST_F(MainWindowTest, AMemoTextThatCannotBeWrittenAsksBeforeClosing) {
    // 20000 characters of 货 are 40000 bytes in GBK, far over the 4096-byte file size limit used
    // below.
    const QString text(20000, QChar(u'货'));
    struct Way {
        const char* name;
        bool folder;  // else a file size limit, as a full disk
        const char* reason;
    };
    for (const Way& way : {Way{"full", false, "文件超出了系统允许的大小"},
                           Way{"folder", true, "“备忘录.txt”是一个文件夹，不是文件"}}) {
        SCOPED_TRACE(way.name);
        const QString path = dir.File("备忘录.txt");
        // Clears whatever the previous way left, so each way starts without a memo file.
        QFile::remove(path);
        const QByteArray saved = way.folder ? QByteArray() : WriteSavedMemo(path);
        Restart();
        Press("按钮19", 4);
        if (way.folder) {
            // The folder is made after the page has loaded its text, so only the save meets it.
            ASSERT_TRUE(QDir(dir.Path()).mkdir("备忘录.txt"));
        }
        auto* memo = Named<QPlainTextEdit>(window.get(), "编辑框9");
        memo->setPlainText(text);
        QStringList asked;
        const auto answer = [&asked](QMessageBox::StandardButton button) {
            return [&asked, button](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                asked << box->windowTitle() + "|" + box->text();
                box->button(button)->click();
            };
        };
        const QString question = QStringLiteral("退出确认|备忘录无法保存：%1。仍然退出？")
                                     .arg(QString::fromUtf8(way.reason));
        {
            // The limit lasts only for this block, so the later checks run without it.
            std::optional<test::FileSizeLimit> full;
            if (!way.folder) full.emplace(4096);
            modals.Next(answer(QMessageBox::No));
            // close() returns false when the user answers 否.
            EXPECT_FALSE(window->close());
        }
        EXPECT_EQ(asked, QStringList{question});
        EXPECT_TRUE(window->isVisible()) << "否 keeps the window";
        EXPECT_EQ(memo->toPlainText(), text);
        {
            std::optional<test::FileSizeLimit> full;
            if (!way.folder) full.emplace(4096);
            modals.Next(answer(QMessageBox::Yes));
            EXPECT_TRUE(window->close());
        }
        EXPECT_EQ(asked.size(), 2);
        EXPECT_FALSE(window->isVisible()) << "是 closes it";
        if (way.folder) {
            EXPECT_TRUE(QFileInfo(path).isDir());
            // No file matching *.txt* exists, so the failed write left no partial or side file
            // behind.
            EXPECT_EQ(QDir(dir.Path()).entryList({"*.txt*"}, QDir::Files), QStringList());
            ASSERT_TRUE(QDir(dir.Path()).rmdir("备忘录.txt"));
        } else {
            // The failed write leaves the earlier memo file byte for byte and adds no other file.
            EXPECT_EQ(FileBytes(path), saved);
            EXPECT_EQ(QDir(dir.Path()).entryList({"*.txt*"}, QDir::Files),
                      QStringList{"备忘录.txt"});
        }
    }

    // Once the text can be written again, closing writes it and asks nothing.
    Restart();
    Press("按钮19", 4);
    // The text is short enough that no limit or folder stops the write, so no question is asked.
    Named<QPlainTextEdit>(window.get(), "编辑框9")->setPlainText("周五进货");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(FileBytes(dir.File("备忘录.txt")), ToGbk(QStringLiteral("周五进货")));
}

// ---- one running copy per run directory ----

// Answers the message box a refused copy shows and gives its text; the answer waits as long
// as the text is kept.
std::shared_ptr<QString> AnswerTheMessageBox() {
    // The answer object lives in the same heap block as the text. The pointer handed to the lambda
    // stays valid for as long as any copy of the returned pointer exists.
    struct Answered {
        QString said;
        std::unique_ptr<test::ModalAnswer> answer;
    };
    auto answered = std::make_shared<Answered>();
    answered->answer =
        std::make_unique<test::ModalAnswer>([said = &answered->said](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            *said = box->text();
            box->accept();
        });
    // The aliasing constructor shares ownership of the whole block but points at the text, so
    // keeping the text keeps the answer queued.
    return {answered, &answered->said};
}

// A second window on the same directory shows the refusal message, is never shown itself, does not
// open the store and leaves config.ini byte for byte. The first window keeps running with its
// store open.
TEST_F(MainWindowTest, ASecondCopyInTheRunDirectorySaysSoAndTouchesNothing) {
    const QByteArray settings = FileBytes(dir.File("config.ini"));
    {
        const auto said = AnswerTheMessageBox();
        MainWindow second(dir.Path());
        second.UseScreenSize({1366, 768});
        second.show();
        EXPECT_EQ(*said, QStringLiteral("错误：程序已经在运行。"));
        EXPECT_TRUE(second.RefusedAsSecondCopy());
        EXPECT_FALSE(second.isVisible());
        EXPECT_FALSE(second.Store().IsOpen());
        second.close();
    }
    EXPECT_EQ(FileBytes(dir.File("config.ini")), settings);
    EXPECT_FALSE(window->RefusedAsSecondCopy());
    EXPECT_TRUE(window->Store().IsOpen());

    // Closing the first copy lets the next one start.
    Restart();
    EXPECT_FALSE(window->RefusedAsSecondCopy());
    EXPECT_EQ(Status(), QStringLiteral("程序启动完成。"));
    EXPECT_EQ(Settings().ReadSetting("运行环境", "正常启动次数"), "2");
}

TEST_F(MainWindowTest, TheLockOfAKilledCopyDoesNotBlockTheNextStart) {
    const test::RunDirectory other;
    // A copy that took the lock and was killed: it never let the lock go.
    const pid_t killed = fork();
    if (killed == 0) {
        alarm(30);
        RunDirectoryLock lock(other.Path());
        _exit(lock.TryLock() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The lock file left by the dead process is still there, so the next start must not take it
    // for a running copy.
    ASSERT_TRUE(QFile::exists(other.File("varnhold.lock")));

    MainWindow next(other.Path());
    next.UseScreenSize({1366, 768});
    next.show();
    EXPECT_FALSE(next.RefusedAsSecondCopy());
    EXPECT_TRUE(next.isVisible());
    EXPECT_EQ(Named<QLabel>(&next, "状态栏")->text(), QStringLiteral("程序启动完成。"));
}

TEST_F(MainWindowTest, ARunDirectoryWithoutRoomForTheLockIsNoSecondCopy) {
    // The lock cannot be made in a directory that does not exist. The window still starts and
    // reports the directory error instead of refusing to run as a second copy.
    MainWindow lost(dir.File("没有这个目录"));
    lost.UseScreenSize({1366, 768});
    lost.show();
    EXPECT_FALSE(lost.RefusedAsSecondCopy());
    EXPECT_TRUE(lost.isVisible());
    EXPECT_TRUE(
        Named<QLabel>(&lost, "状态栏")->text().startsWith(QStringLiteral("错误：运行目录不存在")));
}

TEST_F(MainWindowTest, HideEmptyStockOptionIsStoredAtEachClick) {
    Press("按钮10", 4);
    auto* hideEmpty = Named<QCheckBox>(window.get(), "选择框12");
    // The click lands 8 pixels from the left, on the check box indicator. Each click stores the
    // new state at once, "真" and then "假".
    QTest::mouseClick(hideEmpty, Qt::LeftButton, {}, QPoint(8, hideEmpty->height() / 2));
    EXPECT_EQ(Settings().ReadSetting("选项", "是否显示空库存"), QStringLiteral("真"));
    QTest::mouseClick(hideEmpty, Qt::LeftButton, {}, QPoint(8, hideEmpty->height() / 2));
    EXPECT_EQ(Settings().ReadSetting("选项", "是否显示空库存"), QStringLiteral("假"));
}

TEST_F(MainWindowTest, ConfirmLoginReturnsToTheCounter) {
    // The window is set to page 15 with the upper tabs hidden. Pressing 登陆按钮 returns to the
    // counter (page 0) and shows the upper tabs again.
    window->SelectPage(15);
    UpperTabs()->hide();
    QTest::mouseClick(Named<QPushButton>(window.get(), "登陆按钮"), Qt::LeftButton);
    EXPECT_EQ(LowerTabs()->currentIndex(), 0);
    EXPECT_TRUE(UpperTabs()->isVisible());
}

}  // namespace
}  // namespace varnhold

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "common/Gbk.h"
#include "memo/MemoPage.h"
#include "store/StoreDatabase.h"
#include "support/ModalHelper.h"
#include "support/StoreFiles.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

using test::Named;

// The memo page in the real main window, as the user meets it on a 1366 × 768 screen.
class MemoPageWindowTest : public ::testing::Test {
protected:
    // Starts the window on a store that holds these notes (type, time, content).
    void Start(const std::vector<QStringList>& notes = {}) {
        {
            StoreDatabase store;
            ASSERT_TRUE(store.Prepare(dir_.Path()));
            for (const QStringList& note : notes) {
                ASSERT_TRUE(test::AppendRecord(store, "记事板", {"类型", "时间", "内容"}, note));
            }
        }
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->UseScreenSize({1366, 768});
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void OpenMemoPage() {
        Named<QTabWidget>(window_.get(), "高级选择夹1")->setCurrentIndex(4);
        QTest::mouseClick(Named<QToolButton>(window_.get(), "按钮19"), Qt::LeftButton);
    }
    MemoPage* Page() { return qobject_cast<MemoPage*>(window_->Page(kMemoPage)); }
    QWidget* Canvas() { return Named(window_.get(), "画板1"); }
    QScrollBar* ScrollBar() { return Named<QScrollBar>(window_.get(), "纵向滚动条1"); }
    QPlainTextEdit* MemoBox() { return Named<QPlainTextEdit>(window_.get(), "编辑框9"); }
    // Moves the pointer onto the delete box of the card at (x, y) and clicks there.
    void ClickDeleteBox(int x, int y) {
        QTest::mouseMove(Canvas(), {x + 245, y + 35});
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, {x + 245, y + 35});
    }
    // The user answers the next questions with OK or Cancel, in turn; the questions are kept.
    void Answer(const std::vector<QMessageBox::StandardButton>& answers) {
        for (const QMessageBox::StandardButton answer : answers) {
            modals_.Next([this, answer](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                questions_ << box->windowTitle() + "：" + box->text();
                box->button(answer)->click();
            });
        }
    }
    std::vector<QStringList> StoredNotes() {
        return test::QueryFile(dir_.File("data1.db"),
                               "SELECT 类型, 时间, 内容 FROM 记事板 ORDER BY rowid");
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
    QStringList questions_;
    test::ModalAnswers modals_;
};

TEST_F(MemoPageWindowTest, ANoteIsCreatedWithItsDateTypeAndText) {
    Start();
    OpenMemoPage();
    EXPECT_EQ(window_->focusWidget(), MemoBox());
    MemoBox()->setPlainText("");
    QTest::mouseClick(Named<QPushButton>(window_.get(), "按钮22"), Qt::LeftButton);
    EXPECT_TRUE(StoredNotes().empty()) << "an empty text makes no note";

    Named<QCalendarWidget>(window_.get(), "月历5")->setSelectedDate({2024, 3, 8});
    auto* shortage = Named<QRadioButton>(window_.get(), "单选框20");
    QTest::mouseClick(shortage, Qt::LeftButton, {}, {8, shortage->height() / 2});
    MemoBox()->setPlainText("周五\n进货");
    QTest::mouseClick(Named<QPushButton>(window_.get(), "按钮22"), Qt::LeftButton);
    EXPECT_EQ(StoredNotes(), (std::vector<QStringList>{{"2", "2024年3月8日", "周五\r\n进货"}}));
    EXPECT_EQ(MemoBox()->toPlainText(), "");
    ASSERT_EQ(Page()->Board().Cards().size(), 1u);
    EXPECT_EQ(Canvas()->grab().toImage().pixelColor(250, 135), QColor(129, 254, 255));
}

// The part of `widget` that shows within its window: every parent clips it.
QRect ShownPart(const QWidget* widget) {
    const QWidget* window = widget->window();
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr && parent != window;
         parent = parent->parentWidget()) {
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    }
    return shown & window->rect();
}

// The memo page's calendar, as every calendar of the program, starts its weeks on Monday and
// shows the whole month: the seven day columns and six weeks whole and within the window, in the
// window placed on a 1366 × 768 screen and maximised on it.
TEST_F(MemoPageWindowTest, EveryCalendarShowsTheWholeMonthFromMonday) {
    Start();
    for (const QSize size : {QSize(910, 695), QSize(1366, 708)}) {
        window_->resize(size);
        for (int page = 0; page < static_cast<int>(PageTable().size()); ++page) {
            const auto calendars = window_->Page(page)->findChildren<QCalendarWidget*>();
            if (calendars.isEmpty()) continue;
            window_->OpenPage(page);
            for (QCalendarWidget* calendar : calendars) {
                SCOPED_TRACE(calendar->objectName().toStdString() + " " +
                             std::to_string(size.width()));
                EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
                auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
                ASSERT_NE(days, nullptr);
                const QAbstractItemModel* month = days->model();
                ASSERT_EQ(month->columnCount(), 7);
                ASSERT_EQ(month->rowCount(), 7) << "the day names and six weeks";
                EXPECT_EQ(month->index(0, 0).data().toString(),
                          calendar->locale().dayName(1, QLocale::NarrowFormat));
                EXPECT_EQ(month->index(0, 6).data().toString(),
                          calendar->locale().dayName(7, QLocale::NarrowFormat));
                const QRect shown = ShownPart(days->viewport());
                const int twoDigits = days->fontMetrics().horizontalAdvance(QStringLiteral("30"));
                for (int row = 0; row < 7; ++row) {
                    for (int column = 0; column < 7; ++column) {
                        const QRect cell = days->visualRect(month->index(row, column));
                        const QRect placed(days->viewport()->mapTo(window_.get(), cell.topLeft()),
                                           cell.size());
                        EXPECT_TRUE(shown.contains(placed)) << row << " " << column;
                        EXPECT_GE(cell.width(), twoDigits) << column;
                    }
                }
            }
        }
    }
}

TEST_F(MemoPageWindowTest, ANoteThatCannotBeStoredKeepsItsText) {
    Start();
    OpenMemoPage();
    ASSERT_TRUE(window_->Store().Connection().Execute("DROP TABLE 记事板"));
    MemoBox()->setPlainText("周五进货");
    QTest::mouseClick(Named<QPushButton>(window_.get(), "按钮22"), Qt::LeftButton);
    EXPECT_EQ(MemoBox()->toPlainText(), "周五进货");
    EXPECT_EQ(window_->Status().Text(), "错误：数据表“记事板”不存在。");
}

// Two notes of the same day and text: deleting either card deletes the first stored note.
TEST_F(MemoPageWindowTest, DeletingOneOfTwoEqualNotesDeletesTheFirstStored) {
    Start({{"1", "2024年3月5日", "进货"}, {"2", "2024年3月5日", "进货"}});
    OpenMemoPage();
    Answer({QMessageBox::Ok});
    ClickDeleteBox(260, 0);
    EXPECT_EQ(questions_, QStringList{"操作确认：点击确定删除此条记录。"});
    EXPECT_EQ(StoredNotes(), (std::vector<QStringList>{{"2", "2024年3月5日", "进货"}}));
    ASSERT_EQ(Page()->Board().Cards().size(), 1u);

    Answer({QMessageBox::Cancel});
    ClickDeleteBox(0, 0);
    EXPECT_EQ(StoredNotes().size(), 1u) << "cancelled";
}

// From the third card's delete box straight to the first card's: both stay highlighted, and
// the click asks for the first card, then, on Cancel, for the third.
TEST_F(MemoPageWindowTest, AClickAsksForEveryHighlightedCardInCardOrder) {
    Start({{"1", "2024年3月5日", "一"}, {"1", "2024年3月5日", "二"}, {"1", "2024年3月5日", "三"}});
    OpenMemoPage();
    ASSERT_EQ(Page()->Board().Cards().at(2).y, 140) << "two columns";
    QTest::mouseMove(Canvas(), {245, 140 + 35});
    Answer({QMessageBox::Cancel, QMessageBox::Ok});
    ClickDeleteBox(0, 0);
    EXPECT_EQ(questions_.size(), 2);
    EXPECT_EQ(StoredNotes(),
              (std::vector<QStringList>{{"1", "2024年3月5日", "一"}, {"1", "2024年3月5日", "二"}}));
}

// Cards that do not fit bring the scroll bar; once they fit again, the board stands from the
// top without it.
TEST_F(MemoPageWindowTest, TheScrollBarComesAndGoesWithTheRows) {
    std::vector<QStringList> notes;
    for (int i = 1; i <= 7; ++i) notes.push_back({"3", "2024年3月5日", QString::number(i)});
    Start(notes);
    OpenMemoPage();
    const QSize area = Named(window_.get(), "高级选择夹8")->size();
    const int height = area.height() - 60;
    // Two columns: four rows do not fit, three would.
    ASSERT_EQ(Page()->Board().Cards().at(2).y, 140);
    ASSERT_TRUE(3 * 160 <= height && height < 4 * 160) << height;
    ASSERT_TRUE(ScrollBar()->isVisible());
    EXPECT_EQ(ScrollBar()->geometry(), QRect(area.width() - 44, 32, 17, height));
    EXPECT_EQ(Canvas()->width(), area.width() - 184 - 51);
    EXPECT_EQ(ScrollBar()->maximum(), (4 + 10) * 140 - height);

    ScrollBar()->setValue(100);
    EXPECT_EQ(Page()->Board().Cards().front().y, -100);
    Answer({QMessageBox::Ok});
    ClickDeleteBox(0, 280 - 100);
    EXPECT_EQ(StoredNotes().size(), 6u);
    EXPECT_FALSE(ScrollBar()->isVisible());
    EXPECT_EQ(ScrollBar()->value(), 0);
    EXPECT_EQ(Page()->Board().Cards().front().y, 0);
    EXPECT_EQ(Canvas()->width(), area.width() - 184 - 34);
}

// The memo text goes to 备忘录.txt as GBK bytes and comes back at the next start, characters
// beyond GBK included.
TEST_F(MemoPageWindowTest, TheMemoTextComesBackAtTheNextStart) {
    Start();
    OpenMemoPage();
    const QString text = QStringLiteral("周五进货：牛奶 2箱\n€ 𠮷");
    MemoBox()->setPlainText(text);
    window_->close();
    window_.reset();
    QFile file(dir_.File("备忘录.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, ToGbk(QStringLiteral("周五进货：牛奶 2箱\r\n€ 𠮷")));
    EXPECT_TRUE(bytes.contains("\xC5\xA3\xC4\xCC 2")) << "牛奶 in GBK";

    Start();
    OpenMemoPage();
    EXPECT_EQ(MemoBox()->toPlainText(), text);
}

}  // namespace
}  // namespace varnhold

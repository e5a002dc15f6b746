#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <ostream>

#include "common/Gbk.h"
#include "memo/MemoBoard.h"
#include "store/Tables.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"

// Colours show by name in failures.
void PrintTo(const QColor& colour, std::ostream* out) { *out << colour.name().toStdString(); }

namespace varnhold {
namespace {

const QColor kBand(0, 136, 255);
const QColor kHeaderStrip(0, 224, 128);
const QColor kDeleteBox(216, 216, 0);
const QColor kHighlight(255, 0, 0);
const QColor kCanvas(Qt::white);

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

MemoNote Note(const char* type, const char* content = "买牛奶") {
    return {QString::fromUtf8(type), QStringLiteral("2024年3月5日"), QString::fromUtf8(content)};
}

std::vector<MemoNote> Notes(int count, const char* type = "1") {
    return std::vector<MemoNote>(static_cast<size_t>(count), Note(type));
}

// A canvas of three columns (780 pixels of cards and 20 beside them), 500 pixels high.
QImage ThreeColumnCanvas() {
    QImage canvas(800, 500, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    return canvas;
}

TEST(MemoWrap, BreaksEveryWidthOfGbkBytesAndNeverInsideACharacter) {
    const QString doubles = QString(60, QChar(u'货'));
    const struct {
        const char* name;
        QString text;
        QString wrapped;
    } cases[] = {
        // 37 single-byte characters: an odd count, the line ends on a whole character.
        {"40 single-byte", QString(40, 'a'), QString(37, 'a') + "\r\n" + QString(3, 'a')},
        // 37 bytes end inside the 19th character, which stays whole on the line.
        {"20 double-byte", QString(20, QChar(u'货')),
         QString(19, QChar(u'货')) + "\r\n" + QChar(u'货')},
        // Every later line starts with the break before it and any trail byte left over, and
        // still keeps its characters whole.
        {"60 double-byte", doubles,
         doubles.left(19) + "\r\n" + doubles.left(17) + "\r\n" + doubles.left(18) + "\r\n" +
             doubles.left(6)},
        // The last line is broken too, however many breaks came before it.
        {"110 single-byte", QString(110, 'a'),
         QString(37, 'a') + "\r\n" + QString(35, 'a') + "\r\n" + QString(35, 'a') + "\r\n" +
             QString(3, 'a')},
        // A line break in the text counts as two bytes.
        {"line break", "a\r\n" + QString(40, 'b'),
         "a\r\n" + QString(34, 'b') + "\r\n" + QString(6, 'b')},
        {"short", QStringLiteral("买牛奶"), QStringLiteral("买牛奶")},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Wrap(36, c.text), c.wrapped) << c.name;
    }
}

// Cards of three columns: notes 1, 4 and 7 start rows, each row has its band, and a band closes
// the last row.
TEST(MemoBoardDrawing, CardsStandInRowsWithABandAboveEachRow) {
    MemoBoard board;
    board.SetNotes(Notes(7));
    QImage canvas = ThreeColumnCanvas();
    board.Redraw(canvas, 0);

    std::vector<QPoint> places;
    for (const MemoBoard::Card& card : board.Cards()) places.emplace_back(card.x, card.y);
    EXPECT_EQ(places, (std::vector<QPoint>{
                          {0, 0}, {260, 0}, {520, 0}, {0, 140}, {260, 140}, {520, 140}, {0, 280}}));
    EXPECT_EQ(board.RowCount(), 3);
    EXPECT_EQ(board.MemoScrollExtent(), 13 * 140);
    // Beside the cards only the bands are drawn: above the rows and below the last one.
    for (const int y : {0, 19, 140, 280, 420, 439}) EXPECT_EQ(At(canvas, 790, y), kBand) << y;
    for (const int y : {20, 139, 160, 300, 440}) EXPECT_EQ(At(canvas, 790, y), kCanvas) << y;
    // A card: header strip, delete box, body of its type.
    EXPECT_EQ(At(canvas, 260 + 25, 140 + 25), kHeaderStrip);
    EXPECT_EQ(At(canvas, 260 + 232, 140 + 48), kDeleteBox);
    EXPECT_EQ(At(canvas, 260 + 250, 140 + 135), QColor(119, 187, 255));
    EXPECT_EQ(At(canvas, 5, 140 + 100), kCanvas) << "a card leaves 20 pixels to its left";
}

TEST(MemoBoardDrawing, TheBodyHasTheColourOfTheNoteType) {
    const struct {
        const char* type;
        QColor body;
    } cases[] = {
        {"1", QColor(119, 187, 255)},
        {"2", QColor(129, 254, 255)},
        {"3", QColor(181, 255, 250)},
        // No type chosen: the body keeps the colour of the delete box.
        {"0", kDeleteBox},
        {"", kDeleteBox},
    };
    for (const auto& c : cases) {
        MemoBoard board;
        board.SetNotes({Note(c.type)});
        QImage canvas = ThreeColumnCanvas();
        board.Redraw(canvas, 0);
        EXPECT_EQ(At(canvas, 250, 135), c.body) << c.type;
    }
}

TEST(MemoBoardDrawing, AnEmptyBoardDrawsOnlyTheClosingBand) {
    MemoBoard board;
    QImage canvas = ThreeColumnCanvas();
    board.Redraw(canvas, 0);
    EXPECT_TRUE(board.Cards().empty());
    EXPECT_EQ(At(canvas, 400, 150), kBand);
    EXPECT_EQ(At(canvas, 400, 130), kCanvas);
    EXPECT_EQ(At(canvas, 400, 170), kCanvas);
}

// A redraw with one note less, or scrolled, leaves no card where none stands now.
TEST(MemoBoardDrawing, ARedrawLeavesNothingOfTheLastDrawingWhereNoCardIs) {
    MemoBoard board;
    board.SetNotes(Notes(4));
    QImage canvas = ThreeColumnCanvas();
    board.Redraw(canvas, 0);
    ASSERT_EQ(At(canvas, 100, 140 + 100), QColor(119, 187, 255));

    board.SetNotes(Notes(3));
    board.Redraw(canvas, 0);
    EXPECT_EQ(At(canvas, 100, 150), kBand) << "the closing band under the first row";
    EXPECT_EQ(At(canvas, 100, 140 + 100), kCanvas) << "the fourth card is gone";

    board.Redraw(canvas, 50);
    EXPECT_EQ(board.Cards().front().y, -50);
    EXPECT_EQ(At(canvas, 100, 100), kBand);
    EXPECT_EQ(At(canvas, 100, 125), kCanvas);
}

TEST(MemoBoardFit, TheScrollBarShowsWhenTheRowsDoNotFit) {
    const struct {
        const char* name;
        int notes, room, height;
        BoardFit fit;
    } cases[] = {
        {"three rows fit", 9, 814, 490, {false, 780, 3, 3}},
        // 4 notes in 3 columns take two rows.
        {"a row begun", 4, 814, 490, {false, 780, 3, 2}},
        // A fourth row does not fit 490 pixels: the scroll bar takes its room, and the board
        // keeps three columns.
        {"ten notes", 10, 831, 490, {true, 780, 3, 4}},
        // Narrowed by the scroll bar to two columns, the board needs five rows.
        {"fewer columns", 10, 814, 490, {true, 763, 2, 5}},
        {"no notes", 0, 704, 490, {false, 670, 2, 0}},
        // A board narrower than a card still shows one column.
        {"narrow", 3, 200, 490, {false, 166, 1, 3}},
    };
    for (const auto& c : cases) {
        const BoardFit fit = FitBoard(c.notes, c.room, c.height);
        EXPECT_EQ(fit.scrolls, c.fit.scrolls) << c.name;
        EXPECT_EQ(fit.canvasWidth, c.fit.canvasWidth) << c.name;
        EXPECT_EQ(fit.columns, c.fit.columns) << c.name;
        EXPECT_EQ(fit.rows, c.fit.rows) << c.name;
    }
}

// The pointer going from a later card's delete box straight to an earlier one's leaves the later
// one highlighted; leaving every box returns them all to normal.
TEST(MemoBoardHover, OnlyCardsBeforeTheOneUnderThePointerLoseTheirHighlight) {
    MemoBoard board;
    board.SetNotes({Note("1", "一"), Note("2", "二"), Note("3", "三")});
    QImage canvas = ThreeColumnCanvas();
    board.Redraw(canvas, 0);

    board.OnHover(canvas, {520 + 245, 35});
    board.OnHover(canvas, {0 + 245, 35});
    std::vector<QString> highlighted;
    for (const MemoBoard::Card& card : board.HighlightedCards())
        highlighted.push_back(card.content);
    EXPECT_EQ(highlighted, (std::vector<QString>{"一", "三"}));
    EXPECT_EQ(At(canvas, 0 + 232, 22), kHighlight);
    EXPECT_EQ(At(canvas, 520 + 232, 22), kHighlight);

    board.OnHover(canvas, {245, 60});
    EXPECT_TRUE(board.HighlightedCards().empty());
    EXPECT_EQ(At(canvas, 0 + 232, 22), kDeleteBox);
    EXPECT_EQ(At(canvas, 520 + 232, 22), kDeleteBox);
    // The box's edges do not count.
    board.OnHover(canvas, {230, 35});
    board.OnHover(canvas, {245, 20});
    EXPECT_TRUE(board.HighlightedCards().empty());
}

class MemoStoreTest : public test::StoreTest {};

TEST_F(MemoStoreTest, NotesComeBackInTableOrderAndOnlyTheFirstOfTwoEqualOnesIsDeleted) {
    ASSERT_TRUE(CreateNote(store_, Note("1", "进货")));
    ASSERT_TRUE(CreateNote(store_, Note("2", "进货")));
    ASSERT_TRUE(CreateNote(store_, Note("3", "付款")));
    EXPECT_EQ(LoadNotes(store_).ValueOr({}),
              (std::vector<MemoNote>{Note("1", "进货"), Note("2", "进货"), Note("3", "付款")}));

    EXPECT_TRUE(
        DeleteNote(store_, QStringLiteral("2024年3月5日"), QStringLiteral("进货")).ValueOr(false));
    EXPECT_EQ(LoadNotes(store_).ValueOr({}),
              (std::vector<MemoNote>{Note("2", "进货"), Note("3", "付款")}));
    const Result<bool> gone =
        DeleteNote(store_, QStringLiteral("2024年3月6日"), QStringLiteral("付款"));
    ASSERT_TRUE(gone) << gone.Reason().toStdString();
    EXPECT_FALSE(*gone) << "a card whose note is gone deletes nothing";
    EXPECT_EQ(LoadNotes(store_).ValueOr({}).size(), 2u);
}

// A board that cannot be read is no empty board: reading and deleting say why.
TEST(DamagedMemoBoard, NotesThatCannotBeReadGiveTheReason) {
    const test::RunDirectory dir;
    ASSERT_TRUE(
        test::StoreWithDamagedTable(dir.Path(), "记事板", {"类型", "时间", "内容"}, [](int i) {
            return QStringList{"1", "2024年3月5日", QString::number(i)};
        }));
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path())) << "only the board's pages are damaged";
    EXPECT_EQ(LoadNotes(store).Reason(), "数据库文件已损坏。");
    EXPECT_EQ(DeleteNote(store, "2024年3月5日", "299").Reason(), "数据库文件已损坏。");
}

}  // namespace
}  // namespace varnhold

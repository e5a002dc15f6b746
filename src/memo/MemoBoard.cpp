#include "memo/MemoBoard.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

#include "common/Convert.h"
#include "common/Gbk.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// The board's colours are given as numbers with blue, green, red from the high byte down
// (0xff8800 is the band's blue).
QColor BgrColour(unsigned value) {
    return QColor(static_cast<int>(value & 0xff), static_cast<int>((value >> 8) & 0xff),
                  static_cast<int>((value >> 16) & 0xff));
}

const QColor kBand = BgrColour(0xff8800);
const QColor kHeaderStrip = BgrColour(0x80e000);
const QColor kDeleteBox = BgrColour(55512);
const QColor kCross = BgrColour(8421504);
const QColor kHighlight = BgrColour(255);
const QColor kHighlightCross = BgrColour(0xffffff);
const QColor kCanvas = Qt::white;

constexpr int kPenWidth = 3;

QColor BodyColour(const QString& type) {
    if (type == u"1") return QColor(119, 187, 255);
    if (type == u"2") return QColor(129, 254, 255);
    if (type == u"3") return QColor(181, 255, 250);
    return kDeleteBox;
}

// Text is laid out by the bytes of its GBK form, as the lines are wrapped: six pixels for a
// one-byte character, twelve for any other, so that a line of 37 bytes fills a card's body.
constexpr int kByteWidth = 6;

struct BoardFonts {
    BoardFonts() : wide(QStringLiteral("WenQuanYi Micro Hei Mono")) {
        wide.setStyleHint(QFont::TypeWriter);
        wide.setPixelSize(2 * kByteWidth);
        // The ASCII characters of a monospaced font are wider than half a Chinese one: they
        // are set closer.
        narrow = wide;
        narrow.setLetterSpacing(QFont::AbsoluteSpacing,
                                kByteWidth - QFontMetricsF(wide).horizontalAdvance(u'0'));
        const QFontMetrics metrics(wide);
        ascent = metrics.ascent();
        lineHeight = metrics.height();
    }
    QFont wide;
    QFont narrow;
    int ascent = 0;
    int lineHeight = 0;
};

// Writes a line of text with its top left at (x, top), in runs of one-byte and of wider
// characters.
void WriteLine(QPainter& painter, const BoardFonts& fonts, int x, int top, const QString& line) {
    qsizetype start = 0;
    while (start < line.size()) {
        const bool narrow = line[start].unicode() < 0x80;
        qsizetype end = start;
        int units = 0;  // of kByteWidth
        while (end < line.size() && (line[end].unicode() < 0x80) == narrow) {
            // A character beyond the Basic Multilingual Plane is one wide character.
            end += line[end].isHighSurrogate() && end + 1 < line.size() ? 2 : 1;
            units += narrow ? 1 : 2;
        }
        painter.setFont(narrow ? fonts.narrow : fonts.wide);
        painter.drawText(x, top + fonts.ascent, line.mid(start, end - start));
        x += units * kByteWidth;
        start = end;
    }
}

// Bytes of the GBK character that starts at `at`: one for ASCII, four for the GB18030 forms of
// characters that GBK lacks, two otherwise.
int CharacterBytes(const QByteArray& bytes, qsizetype at) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) return 1;
    if (at + 1 < bytes.size() && bytes[at + 1] >= '0' && bytes[at + 1] <= '9') return 4;
    return 2;
}

void PaintCross(QPainter& painter, int x, int y, const QColor& colour) {
    painter.setPen(QPen(colour, kPenWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(x + 235, y + 25, x + 255, y + 45);
    painter.drawLine(x + 255, y + 25, x + 235, y + 45);
}

// The delete box of a card, highlighted or not, inside its one-pixel rim.
void PaintDeleteBox(QPainter& painter, const MemoBoard::Card& card, bool highlighted) {
    painter.fillRect(QRect(card.x + 231, card.y + 21, 28, 28),
                     highlighted ? kHighlight : kDeleteBox);
    PaintCross(painter, card.x, card.y, highlighted ? kHighlightCross : kCross);
}

void PaintCard(QPainter& painter, const BoardFonts& fonts, const MemoBoard::Card& card,
               const QString& type) {
    const int x = card.x;
    const int y = card.y;
    painter.fillRect(QRect(x + 20, y + 20, 210, 30), kHeaderStrip);
    painter.fillRect(QRect(x + 230, y + 20, 30, 30), kDeleteBox);
    painter.fillRect(QRect(x + 20, y + 50, 240, 90), BodyColour(type));

    painter.setPen(Qt::black);
    WriteLine(painter, fonts, x + 30, y + 30, DateTimeText(DateOnly(ToDateTime(card.time))));
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = Wrap(MemoBoard::kWrapWidth, card.content).split(lineBreak);
    int top = y + 55;
    for (const QString& line : lines) {
        WriteLine(painter, fonts, x + 30, top, line);
        top += fonts.lineHeight;
    }
    PaintCross(painter, x, y, kCross);
}

int RowsFor(int notes, int columns) { return (notes + columns - 1) / columns; }

}  // namespace

Result<std::vector<MemoNote>> LoadNotes(StoreDatabase& store) {
    const Result<std::vector<MemoRecord>> records = MemoTable(store).ScanAll();
    if (!records) return records.Error();
    std::vector<MemoNote> notes;
    for (const MemoRecord& record : *records) {
        notes.push_back({record.kind, record.time, record.content});
    }
    return notes;
}

Status CreateNote(StoreDatabase& store, const MemoNote& note) {
    MemoRecord record;
    record.kind = note.type;
    record.time = note.time;
    record.content = note.content;
    return MemoTable(store).Append(record);
}

Result<bool> DeleteNote(StoreDatabase& store, const QString& time, const QString& content) {
    return MemoTable(store).DeleteFirst(
        {{&MemoRecord::time, time}, {&MemoRecord::content, content}});
}

QString Wrap(int width, const QString& text) {
    if (width % 2 == 0) ++width;
    width = std::max(width, 1);
    QByteArray bytes = ToGbk(text);
    int sinceBreak = 0;
    qsizetype characterEnd = -1;  // last byte of the character that holds byte i
    // The text grows by each break, and every byte is looked at, the breaks' bytes included.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > characterEnd) characterEnd = i + CharacterBytes(bytes, i) - 1;
        if (++sinceBreak < width) continue;
        // A character is never cut: its last bytes stay on the line.
        bytes.insert(characterEnd + 1, "\r\n");
        sinceBreak = 0;
    }
    return FromGbk(bytes);
}

BoardFit FitBoard(int notes, int room, int canvasHeight) {
    BoardFit fit;
    // The scroll bar takes room only when the cards do not fit without it; a narrower board may
    // need more rows, which then do not fit either.
    for (const bool scrolls : {false, true}) {
        fit.scrolls = scrolls;
        fit.canvasWidth = room - (scrolls ? 51 : 34);
        fit.columns = std::max(1, fit.canvasWidth / MemoBoard::kCardWidth);
        fit.rows = RowsFor(notes, fit.columns);
        const double total = fit.rows * (MemoBoard::kRowPitch + MemoBoard::kBandHeight);
        if (canvasHeight - total >= -0.0000001) break;
    }
    return fit;
}

void MemoBoard::Redraw(QImage& canvas, int scrollPosition) {
    const int width = canvas.width();
    const int columns = std::max(1, width / kCardWidth);
    rows_ = RowsFor(static_cast<int>(notes_.size()), columns);
    ListCards(columns, scrollPosition);
    if (canvas.isNull()) return;

    // Painting over the last drawing would leave a deleted note's card, or the rows below the
    // band when the board scrolls, standing where no card is now.
    canvas.fill(kCanvas);
    QPainter painter(&canvas);
    const BoardFonts fonts;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const Card& card = cards_[i];
        // Cards outside the canvas are only listed: a thousand notes redraw at once.
        if (card.y + kRowPitch <= 0 || card.y >= canvas.height()) continue;
        if (i % static_cast<std::size_t>(columns) == 0) {
            painter.fillRect(QRect(0, card.y, width, kBandHeight), kBand);
        }
        PaintCard(painter, fonts, card, notes_[i].type);
    }
    painter.fillRect(QRect(0, lastCard_.y() + kRowPitch, width, kBandHeight), kBand);
}

void MemoBoard::ListCards(int columns, int scrollPosition) {
    cards_.clear();
    cards_.reserve(notes_.size());
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        const int k = static_cast<int>(i);
        cards_.push_back({(k % columns) * kCardWidth, (k / columns) * kRowPitch - scrollPosition,
                          notes_[i].time, notes_[i].content, false});
        lastCard_ = {cards_.back().x, cards_.back().y};
    }
}

void MemoBoard::OnHover(QImage& canvas, QPoint at) {
    if (canvas.isNull()) return;
    QPainter painter(&canvas);
    for (Card& card : cards_) {
        const bool onDeleteBox = at.x() < card.x + 260 && at.x() > card.x + 230 &&
                                 at.y() < card.y + 50 && at.y() > card.y + 20;
        if (onDeleteBox) {
            card.highlighted = true;
            PaintDeleteBox(painter, card, true);
            return;
        }
        if (card.highlighted) {
            card.highlighted = false;
            PaintDeleteBox(painter, card, false);
        }
    }
}

std::vector<MemoBoard::Card> MemoBoard::HighlightedCards() const {
    std::vector<Card> highlighted;
    std::ranges::copy_if(cards_, std::back_inserter(highlighted),
                         [](const Card& card) { return card.highlighted; });
    return highlighted;
}

}  // namespace varnhold

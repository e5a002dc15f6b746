#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <utility>
#include <vector>

#include "common/Result.h"

namespace varnhold {

class StoreDatabase;

// One note of 记事板.
struct MemoNote {
    QString type;  // "1" 普通事务, "2" 缺货备忘, "3" 协议协定, "0" when no type was chosen
    QString time;     // a DateTimeText
    QString content;  // lines end in "\r\n"
    bool operator==(const MemoNote&) const = default;
};

// Every note of 记事板 in table order.
Result<std::vector<MemoNote>> LoadNotes(StoreDatabase& store);
// Adds the note after the last one.
Status CreateNote(StoreDatabase& store, const MemoNote& note);
// Deletes the first note in table order with this time and content. Whether one was deleted:
// false when none matched (a card whose note is gone).
Result<bool> DeleteNote(StoreDatabase& store, const QString& time, const QString& content);

// Breaks a text into lines of `width` bytes of its GBK form (an even width counts one more), by
// inserting "\r\n". A line that would end inside a character takes the whole character. The
// inserted line break counts towards the next line, as do line breaks already in the text.
QString Wrap(int width, const QString& text);

// How the board fits beside the panel of the memo page.
struct BoardFit {
    bool scrolls = false;  // whether the cards need the scroll bar 纵向滚动条1
    int canvasWidth = 0;   // of 画板1, narrower by the scroll bar when it shows
    int columns = 1;
    int rows = 0;
};
// `room` is the width of the work area less the panel's, canvasHeight the height of 画板1.
BoardFit FitBoard(int notes, int room, int canvasHeight);

// The notes drawn as cards on the canvas image of the memo page. Cards stand in rows of as many
// 260-pixel columns as the canvas is wide; each row has a band above it, and a band closes the
// last row. Each card is a header strip with the note's date, a delete box with a cross, and
// a body in the colour of the note's type with the note's text.
class MemoBoard {
public:
    static constexpr int kCardWidth = 260;
    static constexpr int kRowPitch = 140;  // also the card's height
    static constexpr int kBandHeight = 20;
    static constexpr int kWrapWidth = 36;

    // A card drawn by the last redraw.
    struct Card {
        int x = 0;
        int y = 0;
        QString time;
        QString content;
        bool highlighted = false;  // its delete box is under the pointer
    };

    void SetNotes(std::vector<MemoNote> notes) { notes_ = std::move(notes); }
    const std::vector<MemoNote>& Notes() const { return notes_; }

    // Draws every note as a card onto the canvas, the board scrolled up by scrollPosition
    // pixels, in as many columns as the canvas is wide.
    void Redraw(QImage& canvas, int scrollPosition);
    // The pointer at `at` highlights the delete box under it; cards before it in card order (or
    // all, when it is on none) lose their highlight. Cards after it keep theirs.
    void OnHover(QImage& canvas, QPoint at);

    const std::vector<Card>& Cards() const { return cards_; }
    std::vector<Card> HighlightedCards() const;
    // Rows of the last redraw; 0 before the first.
    int RowCount() const { return rows_; }
    // How far the scroll bar reaches: ten rows beyond the last.
    int MemoScrollExtent() const { return (rows_ + 10) * kRowPitch; }

private:
    // Lists the cards of a redraw, each note's in list order.
    void ListCards(int columns, int scrollPosition);

    std::vector<MemoNote> notes_;
    std::vector<Card> cards_;
    QPoint lastCard_{0, 0};  // kept from one redraw to the next
    int rows_ = 0;
};

}  // namespace varnhold

/*
 * Sorts a ListView's rows by one column with a binary insertion sort, placing each row in turn
 * among the rows already placed. Trimmed cell texts are turned once by SortKeys into numbers or
 * GBK bytes, case-folded when case is ignored. InsertPosition finds each key's place, and
 * BlockedSequence holds the growing order so that an insertion does not shift the whole list.
 * SortListByColumn then rebuilds the rows and restores the selection by item value.
 */
#include "widgets/ListSort.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Convert.h"
#include "common/Gbk.h"
#include "widgets/ListView.h"

namespace varnhold {
namespace {

constexpr double kNumberTolerance = 0.0000001;
constexpr char16_t kFullWidthBlank = u'\u3000';

// Only the ASCII space and U+3000 are trimmed; tabs and other blanks stay part of the key.
bool IsSortBlank(QChar c) { return c == QLatin1Char(' ') || c.unicode() == kFullWidthBlank; }

// Upper-case form of a two-byte GBK letter: full-width Latin, Greek and Cyrillic small letters
// sit at a fixed distance above their capitals in their rows.
void FoldTwoByteLetter(unsigned char lead, unsigned char& trail) {
    if (lead == 0xA3 && trail >= 0xE1 && trail <= 0xFA) {
        trail -= 0x20;
    } else if (lead == 0xA6 && trail >= 0xC1 && trail <= 0xD8) {
        trail -= 0x20;
    } else if (lead == 0xA7 && trail >= 0xD1 && trail <= 0xF1) {
        trail -= 0x30;
    }
}

// ASCII capitals become small letters, while the two-byte letters handled by FoldTwoByteLetter go
// the other way, so "Ab" and "aB" give the same bytes. A lead byte in the last position has no
// trail byte and is left as it is.
void FoldCase(QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            if (byte >= 'A' && byte <= 'Z') {
                bytes[i] = static_cast<char>(byte + ('a' - 'A'));
            }
        } else if (i + 1 < bytes.size()) {
            // A two-byte character is one unit: its trail byte may look like an ASCII letter.
            auto trail = static_cast<unsigned char>(bytes[i + 1]);
            FoldTwoByteLetter(byte, trail);
            bytes[i + 1] = static_cast<char>(trail);
            ++i;
        }
    }
}

// Compares unsigned bytes as memcmp does. When one text is a prefix of the other the shorter comes
// first, so "ab" sorts before "abc"; with no common bytes only the lengths decide.
int CompareBytes(const QByteArray& a, const QByteArray& b) {
    const size_t common = static_cast<size_t>(std::min(a.size(), b.size()));
    const int d = common == 0 ? 0 : std::memcmp(a.constData(), b.constData(), common);
    if (d != 0) {
        return d < 0 ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Keys in the form they are compared in; Compare(a, b) is three-way on key indexes.
class SortKeys {
public:
    // Only one of numbers_ and texts_ is filled, chosen by asNumbers, and Compare reads that same
    // one. Indexes passed to Compare must therefore be below the number of keys given here.
    SortKeys(const QStringList& keys, bool asNumbers, bool caseMatters) : asNumbers_(asNumbers) {
        if (asNumbers) {
            numbers_.reserve(static_cast<size_t>(keys.size()));
            for (const QString& key : keys) {
                numbers_.push_back(ToNumber(key));
            }
        } else {
            texts_ = GbkBatch(keys);
            if (!caseMatters) {
                for (QByteArray& text : texts_) {
                    FoldCase(text);
                }
            }
        }
    }

    int Compare(int a, int b) const {
        const auto i = static_cast<size_t>(a);
        const auto j = static_cast<size_t>(b);
        return asNumbers_ ? CompareSortNumbers(numbers_[i], numbers_[j])
                          : CompareBytes(texts_[i], texts_[j]);
    }

private:
    // One code page conversion for all keys: converting 100,000 texts one by one is slow.
    // A key ends at its first NUL, as the texts of the list do.
    static std::vector<QByteArray> GbkBatch(const QStringList& keys) {
        QString joined;
        for (const QString& key : keys) {
            // The cut is needed because NUL is also the separator below: an embedded NUL would
            // split one key into two pieces and shift every later key.
            const qsizetype nul = key.indexOf(QChar(0));
            joined += nul < 0 ? key : key.left(nul);
            joined += QChar(0);
        }
        // Splitting on zero bytes works because GBK never uses a zero byte inside a two-byte
        // character.
        const QByteArray bytes = ToGbk(joined);
        std::vector<QByteArray> texts;
        texts.reserve(static_cast<size_t>(keys.size()));
        qsizetype start = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\0') {
                texts.push_back(bytes.mid(start, i - start));
                start = i + 1;
            }
        }
        // Keeps exactly one entry per key: empty entries are added if fewer pieces were found, and
        // extra ones are dropped.
        texts.resize(static_cast<size_t>(keys.size()));
        return texts;
    }

    bool asNumbers_;
    std::vector<double> numbers_;
    std::vector<QByteArray> texts_;
};

// The binary insertion search over the placed keys; at(i) gives the key at 1-based place i.
template <class At>
int InsertPosition(const SortKeys& keys, int count, int key, At at) {
    if (count == 0) {
        return 1;
    }
    // Checking both ends first means already sorted or reversed input costs one or two comparisons
    // per row.
    if (keys.Compare(key, at(count)) >= 0) {
        return count + 1;
    }
    if (keys.Compare(key, at(1)) <= 0) {
        return 1;
    }
    int lo = 1;
    int hi = count;
    // Holds at(lo) < key < at(hi) until an equal key is met. With placed keys 1, 3, 5 and key 4:
    // mid = 2 gives 4 > 3, so lo = 2, the loop ends and place 3 is returned, between 3 and 5. With
    // 1, 3, 3, 5 and key 3, mid = 2 is equal and the returned place 3 follows it.
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        const int d = keys.Compare(key, at(mid));
        if (d == 0) {
            lo = mid;
            break;
        }
        if (d < 0) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return lo + 1;
}

// A sequence of ints in blocks: index access in O(log blocks), insertion moves at most one
// block and the block starts, never the whole sequence.
class BlockedSequence {
public:
    int Size() const { return size_; }

    // starts_ holds each block's first index in ascending order; BlockOf picks the last start not
    // above index.
    int At(int index) const {
        const size_t b = BlockOf(index);
        return blocks_[b][static_cast<size_t>(index - starts_[b])];
    }

    void Insert(int index, int value) {
        if (blocks_.empty()) {
            blocks_.push_back({value});
            starts_.push_back(0);
            size_ = 1;
            return;
        }
        // An index at or past the end appends to the last block; otherwise the value goes in
        // before the element now at that index.
        const size_t b = index >= size_ ? blocks_.size() - 1 : BlockOf(index);
        std::vector<int>& block = blocks_[b];
        block.insert(block.begin() + (index - starts_[b]), value);
        for (size_t j = b + 1; j < starts_.size(); ++j) {
            ++starts_[j];
        }
        ++size_;
        // A block of more than 1024 values is split: its first 512 stay and the rest become the
        // next block, which starts 512 further on.
        if (block.size() > 2 * kBlockSize) {
            std::vector<int> tail(block.begin() + kBlockSize, block.end());
            block.resize(kBlockSize);
            blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(tail));
            starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(b) + 1,
                           starts_[b] + static_cast<int>(kBlockSize));
        }
    }

    std::vector<int> Flatten() const {
        std::vector<int> all;
        all.reserve(static_cast<size_t>(size_));
        for (const auto& block : blocks_) {
            all.insert(all.end(), block.begin(), block.end());
        }
        return all;
    }

private:
    static constexpr size_t kBlockSize = 512;

    size_t BlockOf(int index) const {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
        return static_cast<size_t>(it - starts_.begin()) - 1;
    }

    std::vector<std::vector<int>> blocks_;
    std::vector<int> starts_;
    int size_ = 0;
};

}  // namespace

QString SortKeyText(const QString& cell) {
    qsizetype begin = 0;
    qsizetype end = cell.size();
    while (begin < end && IsSortBlank(cell[begin])) {
        ++begin;
    }
    while (end > begin && IsSortBlank(cell[end - 1])) {
        --end;
    }
    return cell.mid(begin, end - begin);
}

QByteArray TextSortBytes(const QString& key, bool caseMatters) {
    QByteArray bytes = ToGbk(key);
    if (!caseMatters) {
        FoldCase(bytes);
    }
    return bytes;
}

int CompareSortNumbers(double a, double b) {
    const double d = a - b;
    // Differences within 1e-7 either way count as equal, so 1.00000005 and 1 compare as 0.
    if (d > kNumberTolerance) {
        return 1;
    }
    return d < -kNumberTolerance ? -1 : 0;
}

int FindInsertPosition(const QStringList& keys, const QString& key, bool asNumbers,
                       bool caseMatters) {
    // The new key is converted together with the others, at index count, so it is compared in the
    // same form. at(place) maps a 1-based place to index place − 1.
    QStringList all = keys;
    all.append(key);
    const SortKeys sortKeys(all, asNumbers, caseMatters);
    const auto count = static_cast<int>(keys.size());
    return InsertPosition(sortKeys, count, count, [](int place) { return place - 1; });
}

std::vector<int> InsertionSortOrder(const QStringList& keys, bool asNumbers, bool caseMatters) {
    const SortKeys sortKeys(keys, asNumbers, caseMatters);
    BlockedSequence placed;
    const auto count = static_cast<int>(keys.size());
    for (int row = 0; row < count; ++row) {
        // at(p) returns the row index held at 0-based position p − 1, and Insert takes the 0-based
        // form of the found place.
        const int place = InsertPosition(sortKeys, placed.Size(), row,
                                         [&placed](int p) { return placed.At(p - 1); });
        placed.Insert(place - 1, row);
    }
    return placed.Flatten();
}

void SortListByColumn(ListView& list, int column, bool asNumbers, bool caseMatters) {
    const int rows = list.RowCount();
    if (rows == 0 || list.ColumnCount() == 0) {
        return;
    }
    // The selection is remembered by item value; 0 means "untagged", so it becomes 1 first.
    const int selected = list.SelectedRow();
    const bool hasMark = selected >= 0;
    if (hasMark && list.ItemValue(selected) == 0) {
        list.SetItemValue(selected, 1);
    }
    const qint32 mark = hasMark ? list.ItemValue(selected) : 0;

    const std::vector<ListRow>& current = list.AllRows();
    QStringList keys;
    keys.reserve(rows);
    for (const ListRow& row : current) {
        // A row without a cell in this column sorts by an empty key.
        keys.append(SortKeyText(row.cells.value(column)));
    }
    std::vector<ListRow> sorted;
    sorted.reserve(static_cast<size_t>(rows));
    for (int source : InsertionSortOrder(keys, asNumbers, caseMatters)) {
        sorted.push_back(current[static_cast<size_t>(source)]);
    }
    // SetAllRows keeps RowSelected from firing while the rows are replaced.
    list.SetAllRows(std::move(sorted));

    if (hasMark) {
        const std::vector<ListRow>& now = list.AllRows();
        // Rows are searched from the top, and the first one carrying the mark's value is selected.
        const auto it = std::find_if(now.begin(), now.end(),
                                     [mark](const ListRow& row) { return row.value == mark; });
        const auto row = static_cast<int>(it - now.begin());
        // SetSelectedRow also sets selectingByProgram_, so restoring the selection emits no
        // RowSelected.
        list.SetSelectedRow(row);
        list.ScrollRowIntoView(row);
    }
}

}  // namespace varnhold

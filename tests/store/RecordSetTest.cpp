/*
 * Scripts StoreDatabase's shared RecordSet through sequences of Steps, each paired with the result
 * it must give, then compares the 记事板 table with the rows the sequence must leave. Every sequence
 * runs on a fresh database seeded with five notes and one supplier. A switch maps each Op to one
 * RecordSet or StoreDatabase call. LargeTable repeats scans, writes, deletes and moves on 1300
 * stock records. It also checks that the open set follows updates, appends and a rolled-back
 * transaction made through the store beside it.
 */
#include <gtest/gtest.h>

#include "store/RecordSet.h"
#include "store/StoreDatabase.h"
#include "support/StoreFiles.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

// One operation on the shared record set and the result it must give.
enum class Op {
    Open,
    Close,
    Move,
    Next,
    AddNew,
    Write,
    Update,
    Delete,
    Read,
    Count,
    Fields,
    AtEnd,
    AppendBeside  // a record added to 记事板 by StoreDatabase::AppendRecord, beside the set
};

// field also names the table for Open. text is the value written, the value a read must give, or
// the 时间 appended beside. result is the expected success or, for End, the expected AtEnd. number
// is the Move target or the expected count.
struct Step {
    Op op;
    QString field = {};  // field name; empty when `position` is used
    int position = -1;
    QString text = {};
    bool result = true;
    int number = 0;
};

// Each builder fills the Step members in declaration order and leaves the rest at their defaults,
// so a Step carries only what its op uses.
Step Open(const QString& table, bool ok = true) { return {Op::Open, table, -1, {}, ok}; }
Step Close() { return {Op::Close}; }
Step MoveTo(int n, bool ok = true) { return {Op::Move, {}, -1, {}, ok, n}; }
Step Next(bool ok = true) { return {Op::Next, {}, -1, {}, ok}; }
Step Add(bool ok = true) { return {Op::AddNew, {}, -1, {}, ok}; }
Step Put(const QString& field, const QString& text, bool ok = true) {
    return {Op::Write, field, -1, text, ok};
}
Step PutAt(int position, const QString& text, bool ok = true) {
    return {Op::Write, {}, position, text, ok};
}
Step Store(bool ok = true) { return {Op::Update, {}, -1, {}, ok}; }
Step Remove(bool ok = true) { return {Op::Delete, {}, -1, {}, ok}; }
Step Get(const QString& field, const QString& text, bool ok = true) {
    return {Op::Read, field, -1, text, ok};
}
Step GetAt(int position, const QString& text, bool ok = true) {
    return {Op::Read, {}, position, text, ok};
}
Step Count(int n) { return {Op::Count, {}, -1, {}, true, n}; }
Step Fields(int n) { return {Op::Fields, {}, -1, {}, true, n}; }
// AtEnd's expected value travels in result, and AddBeside's 时间 travels in text.
Step End(bool atEnd) { return {Op::AtEnd, {}, -1, {}, atEnd}; }
Step AddBeside(const QString& time) { return {Op::AppendBeside, {}, -1, time}; }

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    QStringList memos;  // 记事板 afterwards, "类型|时间|内容" in table order, NULL as ∅
};

// The board starts with five notes: no type, times 1..5, contents c1..c5.
const QStringList kSeeded = {"∅|1|c1", "∅|2|c2", "∅|3|c3", "∅|4|c4", "∅|5|c5"};

// Replaces the row at the index, or appends when the index is at or past the end, so With(kSeeded,
// 5, …) describes a sixth note.
QStringList With(QStringList rows, int at, const QString& row) {
    if (at < rows.size()) {
        rows[at] = row;
    } else {
        rows << row;
    }
    return rows;
}

QStringList Without(QStringList rows, int at) {
    rows.removeAt(at);
    return rows;
}

// Rules the cases pin down: Move(RecordCount) or beyond is the end, and a negative move fails.
// After Delete the set is on no record yet not at the end, and MoveNext goes to the record that
// followed. Pending writes are stored by Update or by moving, and dropped by Close or a new Open.
// The empty text stores NULL. After a failed Open, Count and Fields give 0 and the other
// operations fail.
const SequenceCase kSequences[] = {
    {"scan of an empty table",
     {Open("参数表"), Count(0), End(true), GetAt(0, "", false), Next(false), Close()},
     kSeeded},
    {"full scan in table order",
     {Open("记事板"), Count(5), Fields(5), MoveTo(0), Get("时间", "1"), Next(), Get("时间", "2"),
      GetAt(2, "c2"), GetAt(0, ""), MoveTo(4), Get("内容", "c5"), Next(), End(true),
      Get("时间", "", false), Next(false), Count(5)},
     kSeeded},
    {"opening a second table ends the first",
     {Open("记事板"), Next(), Open("供货商信息"), Get("名称", "甲商行"), Get("时间", "", false),
      Next(), End(true)},
     kSeeded},
    {"added record is the last, unwritten fields empty",
     {Open("记事板"), Add(), Count(6), Put("时间", "6"), PutAt(2, "c6"), Get("备用1", ""),
      Get("时间", "6"), Store(), Count(6), Get("时间", "6"), Next(), End(true)},
     With(kSeeded, 5, "∅|6|c6")},
    {"a move stores a record begun with AddNew",
     {Open("记事板"), Add(), Put("时间", "6"), MoveTo(0), Get("时间", "1"), Count(6)},
     With(kSeeded, 5, "∅|6|∅")},
    {"write then MoveNext stores the change in place",
     {Open("记事板"), Put("内容", "x"), Next(), Get("时间", "2"), Put("内容", "y"), MoveTo(0),
      Get("内容", "x")},
     With(With(kSeeded, 0, "∅|1|x"), 1, "∅|2|y")},
    {"write, update, the record keeps its place",
     {Open("记事板"), MoveTo(2), Put("内容", "z"), Get("内容", "z"), Store(), Next(),
      Get("时间", "4")},
     With(kSeeded, 2, "∅|3|z")},
    {"writing the empty text stores NULL",
     {Open("记事板"), Put("内容", ""), Store(), Get("内容", "")},
     With(kSeeded, 0, "∅|1|∅")},
    {"Move(0) is the first record, Move(RecordCount) the end",
     {Open("记事板"), MoveTo(3), MoveTo(0), Get("时间", "1"), MoveTo(5), End(true),
      Get("时间", "", false), MoveTo(-1, false), MoveTo(99), End(true)},
     kSeeded},
    {"delete the third of five",
     {Open("记事板"), MoveTo(2), Remove(), Count(4), Get("时间", "", false), End(false), Next(),
      Get("时间", "4"), Open("记事板"), MoveTo(2), Get("时间", "4"), Count(4)},
     Without(kSeeded, 2)},
    {"delete on match then update",
     {Open("记事板"), Next(), Remove(), Store(), Close()},
     Without(kSeeded, 1)},
    {"adding after deleting the last record keeps the order",
     {Open("记事板"), MoveTo(4), Remove(), Add(), Put("时间", "6"), Store(), MoveTo(4),
      Get("时间", "6")},
     With(Without(kSeeded, 4), 4, "∅|6|∅")},
    {"a record added beside after deleting the last one follows the deleted one",
     {Open("记事板"), MoveTo(4), Remove(), AddBeside("6"), Get("时间", "", false), Count(5), Next(),
      Get("时间", "6"), Next(), End(true)},
     With(Without(kSeeded, 4), 4, "∅|6|∅")},
    {"delete of a record begun with AddNew drops it",
     {Open("记事板"), Add(), Put("时间", "6"), Remove(), Count(5), Store()},
     kSeeded},
    {"unknown fields and positions",
     {Open("记事板"), Get("无此字段", "", false), GetAt(5, "", false), GetAt(-1, "", false),
      Put("无此字段", "x", false), PutAt(5, "x", false), PutAt(-1, "x", false), Store()},
     kSeeded},
    {"writing at the end fails",
     {Open("记事板"), MoveTo(5), Put("内容", "x", false), Store()},
     kSeeded},
    {"a missing table leaves the set closed",
     {Open("记事板"), Open("2030出库单", false), Count(0), Fields(0), End(true),
      GetAt(0, "", false), Put("内容", "x", false), Add(false), Next(false), MoveTo(0, false),
      Remove(false)},
     kSeeded},
    {"a change not stored before Close is dropped",
     {Open("记事板"), Put("内容", "x"), Close(), Open("记事板"), Add(), Put("时间", "6"),
      Open("记事板"), Count(5)},
     kSeeded},
    {"values longer than the width are stored whole",
     {Open("记事板"), Put("类型", "一个很长的类型"), Store()},
     With(kSeeded, 0, "一个很长的类型|1|c1")},
};

// gtest prints a parameter through PrintTo, so failures name the case instead of dumping its
// bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class RecordSetSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RecordSetSequence, GivesResultsAndLeavesTable) {
    // Each case gets its own clock, directory and database, so no case sees another's changes.
    const test::FixedClock clock(2021, 1, 3, 8, 15);
    const test::RunDirectory dir;
    StoreDatabase store;
    ASSERT_TRUE(store.Prepare(dir.Path())) << store.ErrorText().toStdString();
    // The five notes get 时间 i and 内容 ci with 类型 left NULL, which is what kSeeded spells out.
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(store.AppendRecord("记事板", {"时间", "内容"},
                                       {QString::number(i), QStringLiteral("c%1").arg(i)}));
    }
    // The supplier record lets a case check that opening a second table moves the set onto it.
    ASSERT_TRUE(store.AppendRecord("供货商信息", {"名称"}, {"甲商行"}));

    // Records hands out the store's one shared set, and AppendBeside writes through the same store
    // while that set is open.
    RecordSet& records = store.Records();
    const std::vector<Step>& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // Failures carry the index of the step that gave them.
        SCOPED_TRACE("step " + std::to_string(i));
        // Only the Read branch sets ok, and each step starts it at false.
        bool ok = false;
        switch (s.op) {
            case Op::Open:
                EXPECT_EQ(records.Open(s.field), s.result);
                break;
            case Op::Close:
                records.Close();
                break;
            case Op::Move:
                EXPECT_EQ(records.Move(s.number), s.result);
                break;
            case Op::Next:
                EXPECT_EQ(records.MoveNext(), s.result);
                break;
            case Op::AddNew:
                EXPECT_EQ(records.AddNew(), s.result);
                break;
            case Op::Update:
                EXPECT_EQ(records.Update(), s.result);
                break;
            case Op::Delete:
                EXPECT_EQ(records.Delete(), s.result);
                break;
            case Op::Count:
                EXPECT_EQ(records.RecordCount(), s.number);
                break;
            case Op::Fields:
                EXPECT_EQ(records.FieldCount(), s.number);
                break;
            case Op::AtEnd:
                EXPECT_EQ(records.AtEnd(), s.result);
                break;
            case Op::AppendBeside:
                EXPECT_TRUE(store.AppendRecord("记事板", {"时间"}, {s.text}));
                break;
            case Op::Write:
                // An empty field name selects the positional overload.
                EXPECT_EQ(s.field.isEmpty() ? records.Write(s.position, s.text)
                                            : records.Write(s.field, s.text),
                          s.result);
                break;
            case Op::Read:
                EXPECT_EQ(
                    (s.field.isEmpty() ? records.Read(s.position, &ok) : records.Read(s.field, &ok))
                        .toStdString(),
                    s.text.toStdString());
                EXPECT_EQ(ok, s.result);
                break;
        }
    }
    // Closing drops any change not yet stored, so memos hold only what Update or a move wrote.
    records.Close();
    QStringList memos;
    for (const QStringList& row :
         test::QueryFile(store.FilePath(), "SELECT 类型, 时间, 内容 FROM 记事板 ORDER BY rowid")) {
        memos << row.join('|');
    }
    EXPECT_EQ(memos, GetParam().memos);
}

// Cases are named by index because gtest parameter names allow only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EdgeCases, RecordSetSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Scans of tables larger than one fetch, and data changed behind the record set's back.
class LargeTable : public ::testing::Test {
protected:
    static constexpr int kRecords = 1300;

    void SetUp() override {
        ASSERT_TRUE(store_.Prepare(dir_.Path()));
        // All appends run in one transaction. The lambda's true lets it commit, while the rollback
        // test below shows that false discards.
        ASSERT_TRUE(store_.RunInTransaction([this] {
            for (int i = 0; i < kRecords; ++i) {
                store_.AppendRecord("库存表", {"条码", "商品名称"}, {Barcode(i), Name(i)});
            }
            return true;
        }));
    }

    // The number is zero-padded to four digits, so 7 gives "B0007".
    static QString Barcode(int i) { return QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')); }
    static QString Name(int i) { return QStringLiteral("名%1").arg(i); }

    // The full scan: the step count is taken before the loop.
    QStringList Scan(const QString& field) {
        QStringList values;
        RecordSet& r = store_.Records();
        r.Open("库存表");
        r.MoveFirst();
        // Taking the count once means n MoveNext calls from the first record end exactly at the
        // end.
        const int n = r.RecordCount();
        for (int i = 0; i < n; ++i) {
            values << r.Read(field);
            r.MoveNext();
        }
        r.Close();
        return values;
    }

    const test::FixedClock clock_{2021, 5, 1};
    const test::RunDirectory dir_;
    StoreDatabase store_;
};

TEST_F(LargeTable, ScanChangesAndMovesAcrossFetches) {
    QStringList expected;
    for (int i = 0; i < kRecords; ++i) expected << Barcode(i);
    EXPECT_EQ(Scan("条码"), expected);

    // A scan that changes one record by moving on and deletes another; it reads one field
    // first and a second one from record 900 on.
    RecordSet& r = store_.Records();
    ASSERT_TRUE(r.Open("库存表"));
    // Each pass reads record i. From 900 on it also reads position 4, which holds 商品名称.
    for (int i = 0; i < kRecords; ++i) {
        EXPECT_EQ(r.Read("条码"), Barcode(i));
        if (i >= 900) {
            EXPECT_EQ(r.Read(4), Name(i));
        }
        // Written without Update; the next MoveNext stores it.
        if (i == 600) r.Write("数量", "7");
        if (i == 1000) {
            // After the Delete the set is on no record, and the next MoveNext lands on the old
            // record 1001, so indexes keep matching Barcode(i) until the end.
            ASSERT_TRUE(r.Delete());
        }
        r.MoveNext();
    }
    EXPECT_TRUE(r.AtEnd());
    expected.removeAt(1000);
    EXPECT_EQ(r.RecordCount(), kRecords - 1);
    EXPECT_TRUE(r.Move(700));
    EXPECT_EQ(r.Read("条码"), Barcode(700));
    EXPECT_EQ(r.Read("数量"), "");
    EXPECT_TRUE(r.Move(600));
    EXPECT_EQ(r.Read("数量"), "7");
    // Index 1100 now holds the record that was 1101 before the deletion.
    EXPECT_TRUE(r.Move(1100));
    EXPECT_EQ(r.Read("条码"), Barcode(1101));
    EXPECT_TRUE(r.Move(5));
    EXPECT_EQ(r.Read("条码"), Barcode(5));
    // kRecords − 1 is the new RecordCount, so this move reaches the end.
    EXPECT_TRUE(r.Move(kRecords - 1));
    EXPECT_TRUE(r.AtEnd());
    r.Close();
    EXPECT_EQ(Scan("条码"), expected);
    // The file itself shows the moved-on write stored on record 600 alone.
    EXPECT_EQ(test::QueryColumn(store_.FilePath(), "SELECT 条码 FROM 库存表 WHERE 数量 = '7'"),
              QStringList{Barcode(600)});
}

TEST_F(LargeTable, SeesChangesMadeBesideIt) {
    RecordSet& r = store_.Records();
    ASSERT_TRUE(r.Open("库存表"));
    ASSERT_TRUE(r.Move(5));
    ASSERT_EQ(r.RecordCount(), kRecords);

    // The record at position 5 is changed and a record appended through the store while the set
    // stays on position 5. The set then reads the new barcode and counts the new record without
    // reopening.
    const auto found = store_.FindRecords("库存表", {"条码"}, {Barcode(5)}, false);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(store_.UpdateRecord("库存表", found[0].rowId, {"条码"}, {"新条码"}));
    ASSERT_TRUE(store_.AppendRecord("库存表", {"条码"}, {"尾"}));
    EXPECT_EQ(r.Read("条码"), "新条码");
    EXPECT_EQ(r.RecordCount(), kRecords + 1);

    // Records written by a transaction that is rolled back are gone for the record set too.
    EXPECT_FALSE(store_.RunInTransaction([&] {
        store_.AppendRecord("库存表", {"条码"}, {"回滚"});
        EXPECT_EQ(r.RecordCount(), kRecords + 2);
        EXPECT_TRUE(r.Move(kRecords + 1));
        EXPECT_EQ(r.Read("条码"), "回滚");
        return false;
    }));
    EXPECT_EQ(r.RecordCount(), kRecords + 1);
    // ok starts true so the test sees Read clear it: the set was left on position kRecords + 1,
    // which after the rollback is the end.
    bool ok = true;
    EXPECT_EQ(r.Read("条码", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(r.Move(kRecords));
    EXPECT_EQ(r.Read("条码"), "尾");
    // MoveNext from the last record succeeds and lands on the end.
    EXPECT_TRUE(r.MoveNext());
    EXPECT_TRUE(r.AtEnd());
}

}  // namespace
}  // namespace varnhold

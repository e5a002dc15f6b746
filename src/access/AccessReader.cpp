#include "access/AccessReader.h"

#include <mdbtools.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "common/DateTime.h"
#include "common/Gbk.h"

namespace varnhold {
namespace {

// Row offsets on a data page: the two high bits flag a deleted record and a record that only
// points to where the record now lives (written when an update made it too long for its page).
constexpr int kDeletedRecord = 0x8000;
constexpr int kMovedRecord = 0x4000;
constexpr int kOffsetMask = 0x1fff;
// A moved record may have moved again; a longer chain than this is a damaged file.
constexpr int kMaxMoves = 16;

// Long value references: the value follows the reference, or fills one record of a long-value
// page; neither flag means a chain of records.
constexpr quint32 kLongValueInline = 0x80000000;
constexpr quint32 kLongValueOneRecord = 0x40000000;
constexpr quint32 kLongValueLengthMask = 0x3fffffff;
constexpr int kLongValueReferenceSize = 12;

// Access dates are the program's date-times; Access takes years 100 to 9999.
constexpr DateTime kFirstDay = EmptyDateTime;  // 100-01-01
constexpr DateTime kPastLastDay = 2958466.0;   // 10000-01-01

int Le16(const unsigned char* p) { return qFromLittleEndian<quint16>(p); }
quint32 Le32(const unsigned char* p) { return qFromLittleEndian<quint32>(p); }
const unsigned char* Bytes(QByteArrayView view) {
    return reinterpret_cast<const unsigned char*>(view.data());
}

QString DamagedText() { return QStringLiteral("文件已损坏"); }

// A value in C's fixed notation with `decimals` places, as printf("%.*f") gives it in the
// C locale, whatever the process locale is.
QString FixedText(double value, int decimals) {
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(text, result.ptr - text);
}

// Currency: a 64-bit count of ten-thousandths, given exactly.
QString CurrencyText(const unsigned char* p) {
    const auto value = qFromLittleEndian<qint64>(p);
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : value;
    return (value < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10000) +
           QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0')) +
           QStringLiteral("0000");
}

// A decimal number's text with exactly eight places.
std::optional<QString> EightPlaces(const QString& decimal) {
    const qsizetype point = decimal.indexOf(QLatin1Char('.'));
    if (point < 0) return decimal + QStringLiteral(".00000000");
    const qsizetype places = decimal.size() - point - 1;
    if (places <= 8) return decimal + QString(8 - places, QLatin1Char('0'));
    // More places than shown: round as printf does from the nearest double.
    const QByteArray latin = decimal.toLatin1();
    double value = 0;
    const auto parsed = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (parsed.ec != std::errc()) return std::nullopt;
    return FixedText(value, 8);
}

std::optional<QString> OleDateText(DateTime t) {
    if (!std::isfinite(t) || t < kFirstDay || t >= kPastLastDay) return std::nullopt;
    const DateParts p = SplitDateTime(t);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                             p.minute, p.second);
}

// Jet 3 files hold text in the code page of the file; the shops this program serves wrote
// theirs in the Chinese one.
QString CodePageText(QByteArrayView bytes, int codePage) {
    if (codePage != 936 && codePage != 0) {
        const QByteArray name = "windows-" + QByteArray::number(codePage);
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    return FromGbk(bytes.toByteArray());
}

// The bounds of record `row` on a page: records fill the page from its end, each one ending
// where the one before it starts.
bool RecordExtent(const unsigned char* page, int pageSize, int countOffset, int row, int* start,
                  int* end) {
    const int rows = Le16(page + countOffset);
    if (row >= rows || countOffset + 2 + rows * 2 > pageSize) return false;
    *start = Le16(page + countOffset + 2 + row * 2) & kOffsetMask;
    *end = row == 0 ? pageSize : Le16(page + countOffset + row * 2) & kOffsetMask;
    return *start >= countOffset + 2 + rows * 2 && *start < *end && *end <= pageSize;
}

}  // namespace

std::optional<QString> DecodeJet4Text(QByteArrayView bytes) {
    const unsigned char* p = Bytes(bytes);
    const qsizetype n = bytes.size();
    if (n >= 2 && p[0] == 0xff && p[1] == 0xfe) {
        QString text;
        text.reserve(n);
        bool oneByte = true;
        for (qsizetype i = 2; i < n;) {
            if (p[i] == 0) {
                oneByte = !oneByte;
                ++i;
            } else if (oneByte) {
                text += QChar(p[i]);
                ++i;
            } else {
                if (i + 1 >= n) return std::nullopt;
                text += QChar(static_cast<char16_t>(p[i] | p[i + 1] << 8));
                i += 2;
            }
        }
        return text;
    }
    if (n % 2 != 0) return std::nullopt;
    if (n == 0) return QStringLiteral("");
    QString text(n / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(p, n / 2, text.data());
    return text;
}

std::optional<QByteArray> ReadLongValue(QByteArrayView reference,
                                        const LongValueRowSource& rowBytes) {
    if (reference.size() < kLongValueReferenceSize) return std::nullopt;
    const unsigned char* p = Bytes(reference);
    const quint32 head = Le32(p);
    const qsizetype length = head & kLongValueLengthMask;
    if (head & kLongValueInline) {
        if (reference.size() - kLongValueReferenceSize < length) return std::nullopt;
        return QByteArray(reference.data() + kLongValueReferenceSize, length);
    }
    quint32 place = Le32(p + 4);  // record number in the low byte, page above it
    if (head & kLongValueOneRecord) {
        const std::optional<QByteArray> record = rowBytes(place >> 8, place & 0xff);
        if (!record || record->size() < length) return std::nullopt;
        return record->left(length);
    }
    QByteArray value;
    std::unordered_set<quint32> visited;
    while (value.size() < length) {
        // A chain that ends early or comes back to a record it passed is damaged.
        if (place == 0 || !visited.insert(place).second) return std::nullopt;
        const std::optional<QByteArray> record = rowBytes(place >> 8, place & 0xff);
        if (!record || record->size() < 4) return std::nullopt;
        place = Le32(reinterpret_cast<const unsigned char*>(record->constData()));
        value.append(record->constData() + 4, record->size() - 4);
    }
    value.truncate(length);
    return value;
}

struct AccessReader::File {
    ~File() {
        for (MdbTableDef* def : defs) {
            if (def != nullptr) mdb_free_tabledef(def);
        }
        if (mdb != nullptr) mdb_close(mdb);
    }

    int PageSize() const { return static_cast<int>(mdb->fmt->pg_size); }
    int CountOffset() const { return mdb->fmt->row_count_offset; }
    bool Jet4() const { return mdb->f->jet_version != MDB_VER_JET3; }

    // Brings a page into the page buffer unless it is there already.
    bool LoadPage(guint32 page) {
        return mdb->cur_pg == page || mdb_read_pg(mdb, page) == mdb->fmt->pg_size;
    }

    // Visits the live records of a table in the file's order; for each the page buffer holds
    // the page with the record's bytes at [start, end). A moved record is visited where it
    // lives now, at its old place in the order; the copies at the new places are flagged
    // deleted, so that they are not visited twice.
    bool ForEachRecord(MdbTableDef* def, const std::function<bool(int, int)>& visit,
                       bool* stopped) {
        const int pageSize = PageSize();
        const int countOffset = CountOffset();
        mdb_rewind_table(def);
        while (const int page = mdb_read_next_dpg(def)) {
            const int rows = Le16(mdb->pg_buf + countOffset);
            for (int row = 0; row < rows; ++row) {
                if (!LoadPage(page)) return false;
                const int flags = Le16(mdb->pg_buf + countOffset + 2 + row * 2);
                if (flags & kDeletedRecord) continue;
                int start = 0, end = 0;
                if (!RecordExtent(mdb->pg_buf, pageSize, countOffset, row, &start, &end)) {
                    return false;
                }
                if ((flags & kMovedRecord) && !FollowMove(def, &start, &end)) return false;
                if (!visit(start, end)) {
                    *stopped = true;
                    return true;
                }
            }
        }
        return true;
    }

    // Replaces [start, end), a moved record's pointer, by the record it points to.
    bool FollowMove(MdbTableDef* def, int* start, int* end) {
        for (int moves = 0; moves < kMaxMoves; ++moves) {
            if (*end - *start < 4) return false;
            const int row = mdb->pg_buf[*start];
            const guint32 page = qFromLittleEndian<quint32>(mdb->pg_buf + *start) >> 8;
            if (page == 0 || !LoadPage(page) || mdb->pg_buf[0] != MDB_PAGE_DATA ||
                Le32(mdb->pg_buf + 4) != def->entry->table_pg ||
                !RecordExtent(mdb->pg_buf, PageSize(), CountOffset(), row, start, end)) {
                return false;
            }
            const int flags = Le16(mdb->pg_buf + CountOffset() + 2 + row * 2);
            if (!(flags & kMovedRecord)) return true;
        }
        return false;
    }

    // The bytes of a record of a long-value page; read into the second page buffer, so that
    // the record being read stays in the first.
    std::optional<QByteArray> LongValueRow(quint32 page, int row) {
        if (page == 0 || mdb_read_alt_pg(mdb, page) != mdb->fmt->pg_size) return std::nullopt;
        const unsigned char* p = mdb->alt_pg_buf;
        int start = 0, end = 0;
        if (p[0] != MDB_PAGE_DATA || std::memcmp(p + 4, "LVAL", 4) != 0 ||
            !RecordExtent(p, PageSize(), CountOffset(), row, &start, &end)) {
            return std::nullopt;
        }
        return QByteArray(reinterpret_cast<const char*>(p + start), end - start);
    }

    std::optional<QString> DecodeText(QByteArrayView bytes) const {
        if (Jet4()) return DecodeJet4Text(bytes);
        return CodePageText(bytes, mdb->f->code_page);
    }

    MdbHandle* mdb = nullptr;
    std::vector<MdbTableDef*> defs;  // one per table; nullptr for a linked table
};

AccessReader::AccessReader() = default;
AccessReader::~AccessReader() = default;

bool AccessReader::Open(const QString& path) {
    file_.reset();
    tables_.clear();
    errorText_.clear();

    // The reading library trusts what it reads; only a file that looks whole reaches it.
    QFile raw(path);
    if (!QFileInfo(path).isFile()) {
        errorText_ = QStringLiteral("找不到文件 ") + path;
        return false;
    }
    if (!raw.open(QIODevice::ReadOnly)) {
        errorText_ = QStringLiteral("无法读取文件 ") + path;
        return false;
    }
    const QByteArray head = raw.read(0x18);
    const QByteArrayView kind =
        head.size() == 0x18 ? QByteArrayView(head).sliced(4, 16) : QByteArrayView();
    if (kind == QByteArrayView("Standard ACE DB\0", 16)) {
        errorText_ = QStringLiteral(
            "这是 Access 2007 或更新版本的文件，只能导入 Access 97 到 2003 的 .mdb 文件");
        return false;
    }
    if (head.size() < 0x18 || head[0] != 0 || kind != QByteArrayView("Standard Jet DB\0", 16)) {
        errorText_ = QStringLiteral("这不是 Access 数据库文件");
        return false;
    }
    const quint32 version = Le32(Bytes(head) + 0x14);
    if (version != MDB_VER_JET3 && version != MDB_VER_JET4) {
        errorText_ = QStringLiteral("不认识这个 Access 文件的版本");
        return false;
    }
    const qint64 pageSize = version == MDB_VER_JET3 ? 2048 : 4096;
    if (raw.size() % pageSize != 0) {
        errorText_ = QStringLiteral("文件不完整，它在一页的中间就结束了");
        return false;
    }
    raw.close();

    auto file = std::make_unique<File>();
    file->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (file->mdb == nullptr || mdb_read_catalog(file->mdb, MDB_ANY) == nullptr) {
        errorText_ = DamagedText() + QStringLiteral("，读不出其中的表");
        return false;
    }
    // A cut-off file loses the end of its table list without the library noticing: the list
    // must hold as many entries as its own definition states.
    MdbCatalogEntry* objects = mdb_get_catalogentry_by_name(file->mdb, "MSysObjects");
    MdbTableDef* objectsDef = objects != nullptr ? mdb_read_table(objects) : nullptr;
    bool listWhole = false;
    if (objectsDef != nullptr && mdb_read_columns(objectsDef) != nullptr) {
        long long entries = 0;
        bool stopped = false;
        listWhole = file->ForEachRecord(
                        objectsDef, [&](int, int) { return ++entries, true; }, &stopped) &&
                    entries == objectsDef->num_rows;
    }
    if (objectsDef != nullptr) mdb_free_tabledef(objectsDef);
    if (!listWhole) {
        errorText_ = DamagedText() + QStringLiteral("，其中的表目录不完整");
        return false;
    }

    for (unsigned int i = 0; i < file->mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(file->mdb->catalog, i));
        const QString name = QString::fromUtf8(entry->object_name);
        if (entry->object_type == MDB_LINKED_TABLE && !name.startsWith(QLatin1String("MSys"))) {
            AccessTable table;
            table.name = name;
            table.linked = true;
            tables_.push_back(std::move(table));
            file->defs.push_back(nullptr);
            continue;
        }
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
        MdbTableDef* def = mdb_read_table(entry);
        if (def != nullptr) file->defs.push_back(def);
        if (def == nullptr || mdb_read_columns(def) == nullptr) {
            errorText_ = DamagedText() + QStringLiteral("，读不出表“%1”的定义").arg(name);
            return false;
        }
        AccessTable table;
        table.name = name;
        table.rowCount = def->num_rows;
        for (unsigned int c = 0; c < def->num_cols; ++c) {
            const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(def->columns, c));
            AccessColumn column;
            column.name = QString::fromUtf8(col->name);
            column.type = col->col_type;
            if (col->col_type == MDB_TEXT) {
                column.textWidth = file->Jet4() ? col->col_size / 2 : col->col_size;
            }
            table.columns.push_back(std::move(column));
        }
        tables_.push_back(std::move(table));
    }
    file_ = std::move(file);
    return true;
}

bool AccessReader::ReadRows(std::size_t table, const std::function<bool(const AccessRow&)>& onRow) {
    errorText_.clear();
    if (!file_ || table >= tables_.size() || tables_[table].linked) {
        errorText_ = QStringLiteral("没有这个表");
        return false;
    }
    const AccessTable& spec = tables_[table];
    MdbTableDef* def = file_->defs[table];
    MdbHandle* mdb = file_->mdb;
    const int columns = static_cast<int>(def->num_cols);
    std::vector<MdbField> fields(std::max(columns, 1));
    AccessRow row(columns);
    long long count = 0;
    QString fault;

    // Fills row from the record at [start, end) of the page buffer.
    const auto readRecord = [&](int start, int end) {
        if (mdb_crack_row(def, start, end - start, fields.data()) < 0) {
            fault = DamagedText();
            return false;
        }
        for (int c = 0; c < columns; ++c) {
            const MdbField& field = fields[c];
            const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(def->columns, c));
            // Yes/no values live in the record's null mask: set is yes.
            if (col->col_type == MDB_BOOL) {
                row[c] = field.is_null ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
                continue;
            }
            if (field.is_null) {
                row[c] = std::nullopt;
                continue;
            }
            if (field.siz < 0 || field.start < start || field.start + field.siz > end) {
                fault = DamagedText();
                return false;
            }
            const unsigned char* p = mdb->pg_buf + field.start;
            const QByteArrayView bytes(p, field.siz);
            const auto needs = [&](int size) { return field.siz >= size; };
            std::optional<QString> value;
            switch (col->col_type) {
                case MDB_TEXT:
                    value = file_->DecodeText(bytes);
                    break;
                case MDB_MEMO:
                    if (const auto memo = ReadLongValue(bytes, [this](quint32 page, int r) {
                            return file_->LongValueRow(page, r);
                        })) {
                        value = file_->DecodeText(*memo);
                    }
                    break;
                case MDB_BYTE:
                    if (needs(1)) value = QString::number(p[0]);
                    break;
                case MDB_INT:
                    if (needs(2)) value = QString::number(qFromLittleEndian<qint16>(p));
                    break;
                case MDB_LONGINT:
                    if (needs(4)) value = QString::number(qFromLittleEndian<qint32>(p));
                    break;
                case MDB_FLOAT:
                    if (needs(4)) value = FixedText(qFromLittleEndian<float>(p), 4);
                    break;
                case MDB_DOUBLE:
                    if (needs(8)) value = FixedText(qFromLittleEndian<double>(p), 8);
                    break;
                case MDB_MONEY:
                    if (needs(8)) value = CurrencyText(p);
                    break;
                case MDB_DATETIME:
                    if (needs(8)) value = OleDateText(qFromLittleEndian<double>(p));
                    break;
                case MDB_NUMERIC:
                    if (needs(17)) {
                        char* text =
                            mdb_numeric_to_string(mdb, field.start, col->col_scale, col->col_prec);
                        value = EightPlaces(QString::fromLatin1(text));
                        g_free(text);
                    }
                    break;
                case MDB_REPID:
                    if (needs(16)) {
                        char* text = mdb_uuid_to_string(mdb->pg_buf, field.start);
                        value = QString::fromLatin1(text);
                        g_free(text);
                    }
                    break;
                default:
                    fault = QStringLiteral(
                                "表“%1”的字段“%2”保存的是二进制数据或 OLE 对象，"
                                "不能作为文字导入")
                                .arg(spec.name, spec.columns[c].name);
                    return false;
            }
            if (!value) {
                fault = DamagedText() + QStringLiteral("，表“%1”的字段“%2”中有读不出的值")
                                            .arg(spec.name, spec.columns[c].name);
                return false;
            }
            row[c] = std::move(value);
        }
        ++count;
        return true;
    };

    bool stopped = false;
    const bool walked = file_->ForEachRecord(
        def, [&](int start, int end) { return readRecord(start, end) && onRow(row); }, &stopped);
    if (!fault.isEmpty()) {
        errorText_ = fault;
        return false;
    }
    if (stopped) return false;
    if (!walked || count != spec.rowCount) {
        errorText_ = DamagedText() + QStringLiteral("或不完整：表“%1”应有 %2 条记录，读到 %3 条")
                                         .arg(spec.name)
                                         .arg(spec.rowCount)
                                         .arg(count);
        return false;
    }
    return true;
}

}  // namespace varnhold

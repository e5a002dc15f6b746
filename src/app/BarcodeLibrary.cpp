#include "app/BarcodeLibrary.h"

#include <QHashFunctions>
#include <QMetaObject>
#include <algorithm>
#include <cstring>

#include "store/LibraryScan.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// The texts of about a quarter of a million entries go into one block.
constexpr std::size_t kBlockBytes = std::size_t{4} << 20;
// How often the load reports and asks whether to go on: often enough to stop at once, rarely
// enough to cost nothing.
constexpr qsizetype kRecordsBetweenReports = 4096;

// An entry's texts lie one after the other, each as its length (seven bits a byte, the low
// bits first, the high bit set on every byte but the last) followed by its UTF-8 bytes.
std::size_t LengthBytes(std::size_t length) {
    std::size_t bytes = 1;
    for (; length >= 0x80; length >>= 7) ++bytes;
    return bytes;
}

char* PutLength(char* out, std::size_t length) {
    for (; length >= 0x80; length >>= 7) *out++ = static_cast<char>((length & 0x7f) | 0x80);
    *out++ = static_cast<char>(length);
    return out;
}

const char* TakeLength(const char* in, std::size_t& length) {
    length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= std::size_t{byte & 0x7fu} << shift;
        if ((byte & 0x80) == 0) return in;
    }
}

// Text `which` (from 0) of an entry; an entry not filled holds empty texts.
QByteArrayView TextOf(const char* entry, int which) {
    if (entry == nullptr) return {};
    std::size_t length = 0;
    for (int i = 0;; ++i) {
        entry = TakeLength(entry, length);
        if (i == which) return {entry, static_cast<qsizetype>(length)};
        entry += length;
    }
}

bool SameBytes(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

std::size_t HashOf(QByteArrayView bytes) {
    return qHashBits(bytes.data(), static_cast<std::size_t>(bytes.size()), 0);
}

// An index key: 32 bits of the barcode's hash above the record number, so that the sorted keys
// list the records of a hash in table order.
constexpr int kRecordBits = 32;

std::uint64_t KeyOf(std::size_t hash, std::uint64_t record) {
    return (static_cast<std::uint64_t>(hash) >> kRecordBits << kRecordBits) | record;
}

}  // namespace

// ---- the arrays ----

void LibraryArrays::Size(qsizetype records) {
    Clear();
    perArray_ = records / kArrays;
    for (int a = 0; a < kArrays - 1; ++a) arrays_[a].assign(perArray_, nullptr);
    arrays_[kArrays - 1].assign(records - (kArrays - 1) * perArray_, nullptr);
    // At most half full, so that a probe ends after a step or two.
    index_.reserve(static_cast<std::size_t>(records));
}

bool LibraryArrays::Fill(std::span<const QByteArrayView> texts) {
    const qsizetype record = filled_;
    const auto [array, position] = PlaceOf(record);
    std::vector<const char*>& entries = arrays_[static_cast<size_t>(array)];
    if (position >= static_cast<qsizetype>(entries.size())) return false;

    const auto text = [&texts](int i) {
        return i < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(i)]
                                                  : QByteArrayView();
    };
    std::size_t bytes = 0;
    for (int i = 0; i < kTexts; ++i) {
        const auto length = static_cast<std::size_t>(text(i).size());
        bytes += LengthBytes(length) + length;
    }
    char* const entry = TextRoom(bytes);
    char* out = entry;
    for (int i = 0; i < kTexts; ++i) {
        const QByteArrayView part = text(i);
        out = PutLength(out, static_cast<std::size_t>(part.size()));
        if (!part.isEmpty()) std::memcpy(out, part.data(), static_cast<std::size_t>(part.size()));
        out += part.size();
    }
    entries[static_cast<size_t>(position)] = entry;

    ++filled_;
    index_.push_back(KeyOf(HashOf(text(0)), static_cast<std::uint64_t>(record)));
    return true;
}

qsizetype LibraryArrays::ArraySize(int array) const {
    if (array < 1 || array > kArrays) return 0;
    return static_cast<qsizetype>(arrays_[array - 1].size());
}

LibraryEntry LibraryArrays::Entry(int array, qsizetype position) const {
    LibraryEntry entry;
    if (position < 0 || position >= ArraySize(array)) return entry;
    const char* stored = arrays_[array - 1][static_cast<size_t>(position)];
    for (int i = 0; i < kTexts; ++i) {
        const QByteArrayView text = TextOf(stored, i);
        entry.texts[static_cast<size_t>(i)] = QString::fromUtf8(text.data(), text.size());
    }
    return entry;
}

std::pair<int, qsizetype> LibraryArrays::PlaceOf(qsizetype record) const {
    const int array = perArray_ > 0
                          ? static_cast<int>(std::min<qsizetype>(record / perArray_, kArrays - 1))
                          : kArrays - 1;
    return {array, record - array * perArray_};
}

const char* LibraryArrays::EntryAt(qsizetype record) const {
    const auto [array, position] = PlaceOf(record);
    return arrays_[static_cast<size_t>(array)][static_cast<size_t>(position)];
}

void LibraryArrays::MakeFindable() {
    // Sorting a million keys in one go is far quicker than a million inserts into a hash table
    // strewn over the memory.
    std::ranges::sort(index_);
}

std::optional<qsizetype> LibraryArrays::FindRecord(QByteArrayView barcode) const {
    const std::uint64_t first = KeyOf(HashOf(barcode), 0);
    for (auto key = std::ranges::lower_bound(index_, first);
         key != index_.end() && (*key ^ first) >> kRecordBits == 0; ++key) {
        const auto record = static_cast<qsizetype>(*key & 0xffffffffu);
        if (SameBytes(TextOf(EntryAt(record), 0), barcode)) return record;
    }
    return std::nullopt;
}

std::optional<LibraryEntry> LibraryArrays::Find(const QString& barcode) const {
    const std::optional<qsizetype> record = FindRecord(barcode.toUtf8());
    if (!record) return std::nullopt;
    const auto [array, position] = PlaceOf(*record);
    return Entry(array + 1, position);
}

std::size_t LibraryArrays::MemoryBytes() const {
    std::size_t bytes = index_.capacity() * sizeof(std::uint64_t) +
                        blocks_.capacity() * sizeof(std::unique_ptr<char[]>) + blockBytes_;
    for (const std::vector<const char*>& entries : arrays_) {
        bytes += entries.capacity() * sizeof(const char*);
    }
    return bytes;
}

void LibraryArrays::Clear() {
    for (std::vector<const char*>& entries : arrays_) std::vector<const char*>().swap(entries);
    std::vector<std::uint64_t>().swap(index_);
    std::vector<std::unique_ptr<char[]>>().swap(blocks_);
    perArray_ = 0;
    filled_ = 0;
    blockBytes_ = 0;
    blockFree_ = 0;
    blockNext_ = nullptr;
}

char* LibraryArrays::TextRoom(std::size_t bytes) {
    if (bytes > blockFree_) {
        const std::size_t size = std::max(bytes, kBlockBytes);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        blockNext_ = blocks_.back().get();
        blockFree_ = size;
        blockBytes_ += size;
    }
    char* room = blockNext_;
    blockNext_ += bytes;
    blockFree_ -= bytes;
    return room;
}

// ---- loading ----

LibraryLoad LoadBarcodeLibrary(
    StoreDatabase& store, LibraryArrays& arrays,
    const std::function<bool(qsizetype read, qsizetype total)>& keepGoing) {
    LibraryLoad load;
    const auto failed = [&load](const QString& reason) {
        load.outcome = LibraryLoad::Outcome::Failed;
        load.errorText = reason;
        return load;
    };
    LibraryTable table(store);
    const Result<bool> exists = table.Exists();
    if (!exists) return failed(exists.Reason());
    if (!*exists) {
        load.outcome = LibraryLoad::Outcome::Missing;
        return load;
    }
    const Result<int> counted = table.Count();
    if (!counted) return failed(counted.Reason());
    const qsizetype total = *counted;

    arrays.Size(total);
    bool stopped = false;
    const Status read =
        ScanLibraryTexts(store, 1, LibraryArrays::kTexts, [&](std::span<const QByteArrayView> t) {
            // A record added since the count finds no entry: the arrays hold what was counted.
            if (!arrays.Fill(t)) return false;
            if (keepGoing && arrays.Filled() % kRecordsBetweenReports == 0 &&
                !keepGoing(arrays.Filled(), total)) {
                stopped = true;
                return false;
            }
            return true;
        });
    load.records = arrays.Filled();
    if (stopped) {
        load.outcome = LibraryLoad::Outcome::Stopped;
        return load;
    }
    if (!read) return failed(read.Reason());
    arrays.MakeFindable();
    load.outcome = LibraryLoad::Outcome::Loaded;
    return load;
}

// ---- the library of a run ----

BarcodeLibrary::BarcodeLibrary(QObject* parent) : QObject(parent) {}

BarcodeLibrary::~BarcodeLibrary() { Release(); }

void BarcodeLibrary::StartLoading(const QString& storePath) {
    if (state_ != State::NotLoaded) return;
    state_ = State::Loading;
    worker_ = std::jthread([this, storePath](std::stop_token stop) {
        LibraryLoad load;
        StoreDatabase own;
        if (const Status connected = own.ConnectTo(storePath); !connected) {
            load.errorText = connected.Reason();
        } else {
            int shownPercent = -1;
            load = LoadBarcodeLibrary(own, arrays_, [&](qsizetype read, qsizetype total) {
                if (stop.stop_requested()) return false;
                // A hundred reports at most: the user's events come first.
                const auto percent = static_cast<int>(read * 100 / std::max<qsizetype>(total, 1));
                if (percent != shownPercent) {
                    shownPercent = percent;
                    QMetaObject::invokeMethod(
                        this,
                        [this, stop, read, total] {
                            if (!stop.stop_requested()) emit Progress(read, total);
                        },
                        Qt::QueuedConnection);
                }
                return true;
            });
        }
        if (stop.stop_requested()) return;
        // The arrays are handed over on the library's thread; once released, nothing is.
        QMetaObject::invokeMethod(
            this,
            [this, stop, load] {
                if (!stop.stop_requested()) EndLoading(load);
            },
            Qt::QueuedConnection);
    });
}

void BarcodeLibrary::EndLoading(const LibraryLoad& load) {
    // The worker has written its last entry; it ends by itself.
    const bool loaded = load.outcome == LibraryLoad::Outcome::Loaded;
    if (!loaded) arrays_.Clear();
    state_ = loaded ? State::Loaded : State::NotLoaded;
    emit Finished(load);
}

void BarcodeLibrary::Release() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    arrays_.Clear();
    state_ = State::NotLoaded;
}

std::optional<LibraryEntry> BarcodeLibrary::Find(const QString& barcode) const {
    if (state_ != State::Loaded) return std::nullopt;
    return arrays_.Find(barcode);
}

const LibraryArrays& BarcodeLibrary::Arrays() const {
    static const LibraryArrays kEmpty;
    return state_ == State::Loaded ? arrays_ : kEmpty;
}

}  // namespace varnhold

#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace varnhold {

class StoreDatabase;

// One goods of the million-barcode library: the fields at positions 1 to 5 of a record of
// 商品基本信息2. In the library files that shops have they are 商品条码, 商品名称, 规格型号,
// 单位 and 生产厂家.
struct LibraryEntry {
    std::array<QString, 5> texts;

    const QString& Barcode() const { return texts[0]; }
    const QString& Name() const { return texts[1]; }
    const QString& Specification() const { return texts[2]; }
    const QString& Unit() const { return texts[3]; }
    const QString& Maker() const { return texts[4]; }
    bool operator==(const LibraryEntry&) const = default;
};

// The five arrays of library entries and an index of their barcodes. A million entries must
// fit in a few hundred megabytes, so an entry is one pointer to its five texts, kept as UTF-8
// bytes in large blocks; they become QStrings only when someone asks for them. The arrays are
// sized first, then filled in table order, then made findable.
class LibraryArrays {
public:
    static constexpr int kArrays = 5;
    static constexpr int kTexts = 5;

    LibraryArrays() = default;
    LibraryArrays(const LibraryArrays&) = delete;
    LibraryArrays& operator=(const LibraryArrays&) = delete;

    // Sizes the arrays for `records` records, dropping whatever they held: with q = records ÷ 5
    // arrays 1 to 4 get q entries each and array 5 the other records − 4q; every entry holds
    // five empty texts until it is filled.
    void Size(qsizetype records);
    // Puts a record's texts (kTexts of them) into the next entry in table order: array 1 from
    // its first entry, then array 2, and so on. False when every entry is filled already.
    bool Fill(std::span<const QByteArrayView> texts);
    // Makes the entries filled so far findable; entries filled afterwards are not.
    void MakeFindable();
    // Number of entries filled so far.
    qsizetype Filled() const { return filled_; }
    // Entries of array 1 to 5.
    qsizetype ArraySize(int array) const;
    LibraryEntry Entry(int array, qsizetype position) const;
    // The first entry in table order whose barcode is `barcode`, byte for byte.
    std::optional<LibraryEntry> Find(const QString& barcode) const;
    // Bytes the arrays, their index and their texts take.
    std::size_t MemoryBytes() const;
    // Frees every entry; the five arrays are empty afterwards.
    void Clear();

private:
    // Where the next record's texts go; blocks are never moved, so entries keep pointing at
    // their texts.
    char* TextRoom(std::size_t bytes);
    // The array (from 0) and the place in it of a record in table order (from 0).
    std::pair<int, qsizetype> PlaceOf(qsizetype record) const;
    const char* EntryAt(qsizetype record) const;
    std::optional<qsizetype> FindRecord(QByteArrayView barcode) const;

    std::array<std::vector<const char*>, kArrays> arrays_;
    qsizetype perArray_ = 0;  // q
    qsizetype filled_ = 0;
    // A key per record, of its barcode's hash and its number; sorted once the arrays are full.
    std::vector<std::uint64_t> index_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockBytes_ = 0;  // of all blocks together
    std::size_t blockFree_ = 0;   // left in the last block
    char* blockNext_ = nullptr;
};

// How a load of the library ended.
struct LibraryLoad {
    enum class Outcome {
        Loaded,   // every record is in the arrays (none when the table is empty)
        Missing,  // the store has no 商品基本信息2
        Failed,   // the store could not be read; errorText says why
        Stopped,  // stopped before the end
    };
    Outcome outcome = Outcome::Failed;
    qsizetype records = 0;  // read into the arrays
    QString errorText;
};

// Reads fields 1 to 5 of every record of 商品基本信息2 into the arrays: sizes them for the
// table's records first, then fills them in table order. keepGoing is asked every few thousand
// records with the records read so far and the total; it answers false to stop the load.
LibraryLoad LoadBarcodeLibrary(
    StoreDatabase& store, LibraryArrays& arrays,
    const std::function<bool(qsizetype read, qsizetype total)>& keepGoing = {});

// The million-barcode library of a run: loaded on request on a worker thread that reads the
// store file through a connection of its own, so that the program's connection goes on serving
// the user meanwhile. Lookups answer once the load is done; until then nobody reads the arrays
// but the worker that fills them. The main window keeps it for the whole run: the options page
// loads it and the goods entry consults it, and neither page knows the other.
class BarcodeLibrary : public QObject {
    Q_OBJECT
public:
    enum class State { NotLoaded, Loading, Loaded };

    explicit BarcodeLibrary(QObject* parent = nullptr);
    // Stops an unfinished load first.
    ~BarcodeLibrary() override;

    // Starts loading 商品基本信息2 of the store file at storePath; the state becomes Loading.
    // Does nothing unless the state is NotLoaded.
    void StartLoading(const QString& storePath);
    // Stops a load that has not finished, waits for its worker and frees the entries; the state
    // becomes NotLoaded. Neither Progress nor Finished comes after it.
    void Release();

    State CurrentState() const { return state_; }
    // The first entry in table order with this barcode; nothing until the library is loaded.
    std::optional<LibraryEntry> Find(const QString& barcode) const;
    // The loaded arrays; empty until the library is loaded.
    const LibraryArrays& Arrays() const;

signals:
    // Now and then while the worker reads, on the library's thread.
    void Progress(qsizetype read, qsizetype total);
    // Once, when the load has ended, on the library's thread; the state is Loaded after a
    // complete load and NotLoaded otherwise.
    void Finished(const LibraryLoad& load);

private:
    void EndLoading(const LibraryLoad& load);

    LibraryArrays arrays_;
    State state_ = State::NotLoaded;
    std::jthread worker_;
};

}  // namespace varnhold

#pragma once

#include <QString>
#include <QTemporaryDir>

#include "common/DateTime.h"

namespace varnhold::test {

// Fixes the program's clock for the lifetime of the object.
class FixedClock {
public:
    explicit FixedClock(DateTime t);
    FixedClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    ~FixedClock();
    void Set(DateTime t);

private:
    DateTime now_;
};

// Limits the size of every file this process writes (as "ulimit -f" does) for the lifetime of
// the object: writes beyond the limit fail, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long oldSoft_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// A fresh, empty run directory that is removed afterwards.
class RunDirectory {
public:
    RunDirectory();
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace varnhold::test

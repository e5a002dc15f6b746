/*
 * Helpers that hold a process-wide setting for their own lifetime. FixedClock points the program's
 * clock at its own now_, and FileSizeLimit lowers the soft file-size limit while SIGXFSZ is
 * ignored; each destructor puts the setting back.
 */
#include "support/TestSupport.h"

#include <sys/resource.h>

#include <csignal>

namespace varnhold::test {

FixedClock::FixedClock(DateTime t) : now_(t) {
    // The clock reads now_ through this, so Set takes effect at once and the object must outlive
    // every reading.
    SetClock([this] { return now_; });
}

FixedClock::FixedClock(int year, int month, int day, int hour, int minute, int second)
    : FixedClock(MakeDateTime(year, month, day, hour, minute, second)) {}

FixedClock::~FixedClock() { ResetClock(); }

void FixedClock::Set(DateTime t) { now_ = t; }

FileSizeLimit::FileSizeLimit(long long bytes) {
    // Without a handler the process would be killed by SIGXFSZ instead of seeing the failure.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft_ = limit.rlim_cur;
    // Only the soft limit changes; the hard limit stays, so the destructor can raise the soft one
    // back.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldSoft_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

RunDirectory::RunDirectory() = default;

}  // namespace varnhold::test

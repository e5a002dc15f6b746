#include "support/TestSupport.h"

namespace varnhold::test {

FixedClock::FixedClock(DateTime t) : now_(t) {
    SetClock([this] { return now_; });
}

FixedClock::FixedClock(int year, int month, int day, int hour, int minute, int second)
    : FixedClock(MakeDateTime(year, month, day, hour, minute, second)) {}

FixedClock::~FixedClock() { ResetClock(); }

void FixedClock::Set(DateTime t) { now_ = t; }

RunDirectory::RunDirectory() = default;

}  // namespace varnhold::test

#pragma once

#include <QString>

namespace varnhold {

// A message that work done away from a page leaves for the status line, and whether it tells of
// a failure: the line then shows it as one, with "错误：" before it.
struct StatusNote {
    QString text;
    bool failure = false;
    bool operator==(const StatusNote&) const = default;
};

}  // namespace varnhold

#pragma once

#include <QStringList>

namespace varnhold {

// The texts in the order a sorted list box or combo box of a Chinese system keeps them: by
// their codes in the Chinese code page, ASCII letters without regard to case; texts equal
// that way keep a fixed order by their exact codes.
QStringList SortLikeSortedListBox(const QStringList& texts);

}  // namespace varnhold

#pragma once

#include <QStringList>

namespace varnhold {

// The texts in the order a Chinese user looks for them in a list of choices: by their codes in
// the Chinese code page (the common characters come by their pinyin), ASCII letters without
// regard to case; texts equal that way keep a fixed order by their exact codes.
QStringList SortByGbkCodes(const QStringList& texts);

}  // namespace varnhold

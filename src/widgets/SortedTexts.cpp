/*
 * Sorts texts by a pair of keys from TextSortBytes, first with the flag false and then with it
 * true, keeping the given order for texts whose two keys both match.
 */
#include "widgets/SortedTexts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "widgets/ListSort.h"

namespace varnhold {

QStringList SortByGbkCodes(const QStringList& texts) {
    std::vector<std::pair<std::pair<QByteArray, QByteArray>, QString>> keyed;
    keyed.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : texts) {
        keyed.push_back({{TextSortBytes(text, false), TextSortBytes(text, true)}, text});
    }
    // A stable sort keeps texts with equal keys, such as duplicates, in their input order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const auto& entry : keyed) sorted << entry.second;
    return sorted;
}

}  // namespace varnhold

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace varnhold {

class ListView;

// Sort key of a cell: the text without leading and trailing ASCII and full-width blanks.
QString SortKeyText(const QString& cell);
// A text key as the bytes that are compared: GBK, and with case ignored ASCII letters in lower
// case and two-byte letters (full-width Latin, Greek, Cyrillic) in upper case.
QByteArray TextSortBytes(const QString& key, bool caseMatters);
// Three-way comparison of two numbers with the sorting tolerance 1e-7.
int CompareSortNumbers(double a, double b);

// The 1-based place (1 … count + 1) at which key goes into the ascending keys: after an equal
// last key, before an equal first key, right after an equal key met in between.
int FindInsertPosition(const QStringList& keys, const QString& key, bool asNumbers,
                       bool caseMatters);

// The rows' new order (indexes into keys) when each key in turn is placed by
// FindInsertPosition. Runs in O(n log² n)-ish time, so lists of 100,000 rows sort at once.
std::vector<int> InsertionSortOrder(const QStringList& keys, bool asNumbers, bool caseMatters);

// Sorts the rows of the list ascending by one column, carrying each row's item value, and keeps
// the selected row selected and in view. A selected row whose value is 0 gets the value 1 first,
// and afterwards the first row with the selected row's value is selected.
void SortListByColumn(ListView& list, int column, bool asNumbers, bool caseMatters);

}  // namespace varnhold

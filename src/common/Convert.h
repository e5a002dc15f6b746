#pragma once

#include <QString>

#include "common/DateTime.h"

namespace varnhold {

// Full-width forms to ASCII before a text is read as a value: the GBK characters A3A1..A3FE
// become the ASCII character of the same low seven bits, the full-width space a blank,
// A1AB '~', A1EE and A1EF '*'; everything else stays.
QString FoldFullWidth(const QString& text);

// Text to value. None of these depends on the process locale.
double ToNumber(const QString& text);     // the leading decimal number, as atof reads it; 0 if none
float ToSingle(const QString& text);      // ToNumber narrowed to single precision
int ToInt(const QString& text);           // the leading decimal integer, as atoi reads it; 0 if none
DateTime ToDateTime(const QString& text); // EmptyDateTime when empty or not a real date and time

// Value to text.
QString ToText(int value);
QString ToText(long long value);
QString ToText(double value);  // "%.13g"
QString ToText(float value);   // "%.6g"
QString ToText(bool value);    // "真" / "假"
QString DateTimeText(DateTime t);  // 2020年12月21日9时5分

// Rounds halves away from zero to n decimal places (n may be negative).
double Round(double x, int n);

}  // namespace varnhold

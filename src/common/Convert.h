#pragma once

#include <QString>

#include "common/DateTime.h"

namespace varnhold {

// Full-width forms to ASCII before a text is read as a value: the GBK characters A3A1..A3FE
// become the ASCII character of the same low seven bits, the full-width space a blank,
// A1AB '~', A1EE and A1EF '*'; everything else stays.
QString FoldFullWidth(const QString& text);

// Text to value. None of these depends on the process locale.
// The leading decimal number, as atof reads it in the C locale; 0 if none. Only decimal forms are
// read ("inf", "nan" and "0x1A" give 0); a number beyond the doubles gives infinity as in atof.
double ToNumber(const QString& text);
float ToSingle(const QString& text);  // ToNumber narrowed to single precision
// The leading decimal integer, as atoi reads it; 0 if none; clamped to the integer range.
int ToInt(const QString& text);
DateTime ToDateTime(const QString& text);  // EmptyDateTime when empty or not a real date and time
// A day without a time of day, as people type it: 2024-03-05, 2024/3/5, 20240305 or 2024年3月5日
// (full-width digits too); EmptyDateTime for anything else.
DateTime ToDate(const QString& text);

// Value to text.
QString ToText(int value);
QString ToText(long value);  // qsizetype and the like, which would otherwise be ambiguous
QString ToText(long long value);
QString ToText(double value);          // "%.13g", minus zero as 0
QString ToText(float value);           // "%.6g", minus zero as 0
QString ToText(bool value);            // "真" / "假"
QString ToText(const char*) = delete;  // a literal would silently pick the bool form
QString DateTimeText(DateTime t);      // 2020年12月21日9时5分

// Rounds halves away from zero to n decimal places (n may be negative).
double Round(double x, int n);

}  // namespace varnhold

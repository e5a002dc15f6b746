/*
 * Reads and edits INI bytes without decoding them. Lines splits the buffer into byte ranges, Parse
 * sorts one range into a kind, and Find walks the ranges to locate a key and the end of the first
 * section of its name; Value and SetValue build on Find. Each public call splits the current bytes
 * afresh, so no position from one call survives into a change.
 */
#include "app/IniText.h"

namespace varnhold {
namespace {

// Only space and tab count as blanks; any other byte is part of a name or a value.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Works on the range [from, to) and gives the empty text when it is all blank: "  a b \t" gives "a
// b".
QByteArray Trimmed(const QByteArray& bytes, qsizetype from, qsizetype to) {
    while (from < to && IsBlank(bytes[from])) ++from;
    while (to > from && IsBlank(bytes[to - 1])) --to;
    return bytes.mid(from, to - from);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold: the bytes of a GBK character never change.
bool SameName(const QByteArray& a, const QByteArray& b) {
    // Folding never changes a length, so names of different lengths never match.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// SetValue refuses text that holds any of these bytes.
bool HasLineBreakOrNul(const QByteArray& bytes) {
    return bytes.contains('\n') || bytes.contains('\r') || bytes.contains('\0');
}

// The UTF-8 byte order mark; Parse skips it only when the buffer starts with it and only on the
// first line.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

}  // namespace

// A final '\n' makes no empty line after it, and empty bytes give no lines. For example, "a\r\nb"
// gives {start 0, end 1, next 3} and {3, 4, 4}.
std::vector<IniText::Line> IniText::Lines() const {
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes_.size()) {
        const qsizetype newline = bytes_.indexOf('\n', start);
        Line line;
        line.start = start;
        line.next = newline < 0 ? bytes_.size() : newline + 1;
        line.end = newline < 0 ? bytes_.size() : newline;
        // Only a '\r' right before a '\n' is dropped; a lone '\r' at the file's end stays in the
        // content.
        if (newline >= 0 && line.end > start && bytes_[line.end - 1] == '\r') --line.end;
        lines.push_back(line);
        start = line.next;
    }
    return lines;
}

IniText::Parsed IniText::Parse(const Line& line) const {
    qsizetype from = line.start;
    // Only the first line starts at byte 0.
    if (from == 0 && bytes_.startsWith(kUtf8Mark)) from = kUtf8Mark.size();
    while (from < line.end && IsBlank(bytes_[from])) ++from;
    Parsed parsed;
    if (from == line.end) {
        parsed.kind = Kind::Blank;
        return parsed;
    }
    const char first = bytes_[from];
    // A comment comes back as Other, so Find treats it like any line it does not understand, and
    // it can become a section's last line.
    if (first == ';' || first == '#') return parsed;
    if (first == '[') {
        // indexOf searches beyond the line, so a ']' on a later line is refused. Text after the
        // ']' is ignored: "[a] x" is section "a".
        const qsizetype close = bytes_.indexOf(']', from);
        if (close < 0 || close >= line.end) return parsed;
        parsed.kind = Kind::Section;
        parsed.name = Trimmed(bytes_, from + 1, close);
        return parsed;
    }
    // The first '=' splits the line: "a=b=c" is key "a" with value "b=c".
    const qsizetype equals = bytes_.indexOf('=', from);
    if (equals < 0 || equals >= line.end) return parsed;
    parsed.name = Trimmed(bytes_, from, equals);
    // A line such as "=x" has no key and stays Other.
    if (parsed.name.isEmpty()) return parsed;
    parsed.kind = Kind::Key;
    parsed.equals = equals;
    return parsed;
}

// Returns at the first matching key in any section of the name, but sectionEnd follows only the
// first section. In "[s]\na=1\n[t]\n[s]\nb=2", looking for b gives keyLine 4 and sectionEnd 1.
IniText::Found IniText::Find(const std::vector<Line>& lines, const QByteArray& section,
                             const QByteArray& key) const {
    Found found;
    bool inSection = false;
    int sectionsOfName = 0;  // new keys go into the first section of the name
    for (qsizetype i = 0; i < static_cast<qsizetype>(lines.size()); ++i) {
        const Parsed parsed = Parse(lines[i]);
        if (parsed.kind == Kind::Section) {
            inSection = SameName(parsed.name, section);
            // Starting at the header line lets an empty section take a new key right below it.
            if (inSection && ++sectionsOfName == 1) found.sectionEnd = i;
            continue;
        }
        if (!inSection) continue;
        if (parsed.kind == Kind::Key && SameName(parsed.name, key)) {
            found.keyLine = i;
            return found;
        }
        // Blank lines are passed over, so blank lines at the end of a section stay after an added
        // key.
        if (parsed.kind != Kind::Blank && sectionsOfName == 1) found.sectionEnd = i;
    }
    return found;
}

std::optional<QByteArray> IniText::Value(const QByteArray& section, const QByteArray& key) const {
    const std::vector<Line> lines = Lines();
    const Found found = Find(lines, section, key);
    if (found.keyLine < 0) return std::nullopt;
    const Line& line = lines[found.keyLine];
    // The value stops at line.end, so the line end is not part of it; "a=" gives an empty value,
    // not nothing.
    return Trimmed(bytes_, Parse(line).equals + 1, line.end);
}

// New lines end as the file's first line does; a new file gets Windows line ends.
QByteArray IniText::LineEnd() const {
    const qsizetype newline = bytes_.indexOf('\n');
    // "a\nb" gives "\n"; no '\n' at all, or one at byte 0, gives "\r\n".
    return newline > 0 && bytes_[newline - 1] != '\r' ? QByteArray("\n") : QByteArray("\r\n");
}

bool IniText::SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    const QByteArray cleanSection = Trimmed(section, 0, section.size());
    const QByteArray cleanKey = Trimmed(key, 0, key.size());
    // The key must carry no surrounding blanks, while the section name is trimmed for the lookup
    // and for a new header.
    const bool readsBack = !cleanSection.isEmpty() && !cleanKey.isEmpty() && cleanKey == key &&
                           !HasLineBreakOrNul(section) && !HasLineBreakOrNul(key) &&
                           !HasLineBreakOrNul(value) && !section.contains(']') &&
                           !key.contains('=') && !key.startsWith('[') && !key.startsWith(';') &&
                           !key.startsWith('#') && Trimmed(value, 0, value.size()) == value;
    if (!readsBack) return false;

    const std::vector<Line> lines = Lines();
    const Found found = Find(lines, cleanSection, key);
    if (found.keyLine >= 0) {
        // The key as it is written stays; blanks before the '=' go, as other writers do.
        const Line& line = lines[found.keyLine];
        qsizetype keyEnd = Parse(line).equals;
        while (keyEnd > line.start && IsBlank(bytes_[keyEnd - 1])) --keyEnd;
        // "Name  = old\r\n" becomes "Name=new\r\n"; the line's own end is kept.
        bytes_.replace(keyEnd, line.end - keyEnd, '=' + value);
        return true;
    }
    const QByteArray end = LineEnd();
    if (found.sectionEnd >= 0) {
        const Line& last = lines[found.sectionEnd];
        QByteArray added = key + '=' + value + end;
        // In "[s]\na=1", adding b gives "[s]\na=1\nb=2\n".
        if (last.next == last.end) added.prepend(end);  // the last line of a file without end
        bytes_.insert(last.next, added);
        return true;
    }
    // Gives the new header a line of its own when the last line has no end.
    if (!bytes_.isEmpty() && !bytes_.endsWith('\n')) bytes_ += end;
    bytes_ += '[' + cleanSection + ']' + end + key + '=' + value + end;
    return true;
}

}  // namespace varnhold

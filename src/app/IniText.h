#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace varnhold {

// The bytes of an INI file, read and changed line by line. A line "[name]" begins a section,
// a line "key=value" sets a key (blanks around the key and the value do not count), a line
// beginning with ';' or '#' is a comment; any other line is kept and means nothing. Section
// and key names compare without regard to ASCII case. A change replaces only the line of its
// key, or adds a line at the end of the key's section, or adds the section at the end of the
// file: every other byte stays as it was (NUL bytes, lines this reader does not understand,
// a second line of the same key, the file's own line ends).
class IniText {
public:
    explicit IniText(QByteArray bytes = {}) : bytes_(std::move(bytes)) {}

    const QByteArray& Bytes() const { return bytes_; }

    // The value of the first line of the key in a section of this name; nothing when absent.
    std::optional<QByteArray> Value(const QByteArray& section, const QByteArray& key) const;
    // Sets the value of the line that Value reads, or adds the key. False, and nothing
    // changes, when the names or the value would not read back as given: an empty or blank
    // name, a line break or NUL anywhere, '=' in the key, ']' in the section name, a key that
    // would read as a section or a comment, blanks around the value.
    bool SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);

private:
    struct Line {
        qsizetype start = 0;  // first byte
        qsizetype end = 0;    // after the content, before "\r\n" or "\n"
        qsizetype next = 0;   // first byte of the next line
    };
    enum class Kind { Blank, Section, Key, Other };
    struct Parsed {
        Kind kind = Kind::Other;
        QByteArray name;        // of the section or the key
        qsizetype equals = -1;  // position of the '=' of a key line
    };

    struct Found {
        qsizetype keyLine = -1;     // the line of the key
        qsizetype sectionEnd = -1;  // last line that is not blank in the first such section
    };

    std::vector<Line> Lines() const;
    Parsed Parse(const Line& line) const;
    Found Find(const std::vector<Line>& lines, const QByteArray& section,
               const QByteArray& key) const;
    QByteArray LineEnd() const;

    QByteArray bytes_;
};

}  // namespace varnhold

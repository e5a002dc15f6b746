#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace varnhold {

// config.ini in the run directory: an INI file whose bytes (section and key names included)
// are GBK. A missing file, section or key reads as the default; values are at most 10239
// bytes. A write changes only the line of its key (see IniText) and replaces the file all or
// nothing; a write that fails leaves the file as it was and answers false. Nothing is shown.
class SettingsFile {
public:
    explicit SettingsFile(const QString& runDirectory);

    QString FilePath() const { return path_; }
    QString ReadSetting(const QString& section, const QString& key,
                        const QString& defaultValue = {}) const;
    bool WriteSetting(const QString& section, const QString& key, const QString& value);
    // Several keys of one section (key, value) in one replacement of the file: all or none.
    bool WriteSettings(const QString& section,
                       const std::vector<std::pair<QString, QString>>& values);

private:
    QString path_;
};

}  // namespace varnhold

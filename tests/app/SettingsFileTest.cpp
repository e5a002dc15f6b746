/*
 * Checks the config.ini reader and writer: keys are read by section and name, with a default for
 * anything missing, and each write edits the GBK bytes in place, touching only its key's line,
 * refusing values that would not read back, and leaving the old file whole when the write fails.
 * SettingsFile takes the run directory and works on config.ini inside it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/SettingsFile.h"
#include "common/Gbk.h"
#include "support/TestSupport.h"

using namespace varnhold;

namespace {

// Gives an empty array when the file cannot be opened.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(SettingsFile, MissingFileSectionOrKeyGivesTheDefault) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数", "0"), "0");
    ASSERT_TRUE(settings.WriteSetting("运行环境", "正常启动次数", "1"));
    // Another key of an existing section still gets the empty default.
    EXPECT_EQ(settings.ReadSetting("运行环境", "最后启动时间"), "");
    EXPECT_EQ(settings.ReadSetting("选项", "正常启动次数", "x"), "x");
}

TEST(SettingsFile, StoresGbkBytesAndKeepsOtherKeys) {
    test::RunDirectory dir;
    // A file as another INI writer of this code page leaves it: CRLF, blanks around '='.
    WriteBytes(dir.File("config.ini"),
               ToGbk("[运行环境]\r\n正常启动次数 = 7\r\n最后启动时间=2020年12月21日\r\n"
                     "[选项]\r\n是否显示空库存=真\r\n"));
    SettingsFile settings(dir.Path());
    // Blanks around '=' are not part of the key or the value.
    EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数"), "7");

    ASSERT_TRUE(settings.WriteSetting("运行环境", "正常启动次数", "8"));
    // The new section 列表间距 is added while the other sections and keys stay readable.
    ASSERT_TRUE(settings.WriteSetting("列表间距", "表5", "80；120；"));
    EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数"), "8");
    EXPECT_EQ(settings.ReadSetting("运行环境", "最后启动时间"), "2020年12月21日");
    EXPECT_EQ(settings.ReadSetting("选项", "是否显示空库存"), "真");
    EXPECT_EQ(settings.ReadSetting("列表间距", "表5"), "80；120；");

    const QByteArray bytes = FileBytes(dir.File("config.ini"));
    EXPECT_TRUE(bytes.contains(ToGbk("[运行环境]\r\n")));
    EXPECT_TRUE(bytes.contains(ToGbk("正常启动次数") + "="));
    EXPECT_TRUE(
        bytes.contains("\xB1\xED"
                       "5=80\xA3\xBB"
                       "120\xA3\xBB\r\n"));  // 表5=80；120；
    // The section name must not appear in UTF-8 bytes anywhere in the file.
    EXPECT_FALSE(bytes.contains(QString("运行环境").toUtf8()));
}

TEST(SettingsFile, ValuesAreCutAt10239Bytes) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(settings.WriteSetting("选项", "长", QString(12000, QChar('x'))));
    // A 12000-character value reads back as exactly 10239 characters.
    EXPECT_EQ(settings.ReadSetting("选项", "长").size(), 10239);
}

TEST(SettingsFile, UnusableFileGivesDefaultsAndIgnoresWrites) {
    test::RunDirectory dir;
    // A folder named config.ini stands in the file's way, so writes fail and reads give defaults.
    ASSERT_TRUE(QDir(dir.Path()).mkdir("config.ini"));
    SettingsFile settings(dir.Path());
    EXPECT_FALSE(settings.WriteSetting("运行环境", "正常启动次数", "1"));
    EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数", "0"), "0");

    // A missing run directory likewise makes writes fail and reads give defaults.
    SettingsFile nowhere(dir.File("missing/dir"));
    EXPECT_FALSE(nowhere.WriteSetting("运行环境", "正常启动次数", "1"));
    EXPECT_EQ(nowhere.ReadSetting("运行环境", "正常启动次数", "0"), "0");
}

// A write changes only the line of its key, adds the key at the end of its section, or adds
// the section at the end; every other byte stays.
struct EditCase {
    const char* name;
    QByteArray before;  // GBK bytes
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

QByteArray Gbk(const char* utf8) { return ToGbk(QString::fromUtf8(utf8)); }

// A NUL byte inside another line survives; unread lines, comments and a broken section header
// stay, and the changed line keeps its indent but loses blanks around '=' and at its end; of two
// lines of one key only the first changes; a new key goes before the blank line ending its
// section; a last line without line end gets one before new text; LF-only files get LF; names
// match regardless of letter case and keep the file's spelling; an empty file gets the section and
// key.
const EditCase kEdits[] = {
    {"a NUL byte and what follows it",
     Gbk("[运行环境]\r\n正常启动次数=7\r\n") + QByteArray("x=\0y\r\n", 6) +
         Gbk("[选项]\r\n尾=1\r\n"),
     "运行环境", "正常启动次数", "8",
     Gbk("[运行环境]\r\n正常启动次数=8\r\n") + QByteArray("x=\0y\r\n", 6) +
         Gbk("[选项]\r\n尾=1\r\n")},
    {"lines the reader does not understand, blanks around '='",
     Gbk("这一行看不懂\r\n[运行环境]\r\n; 注释\r\n  正常启动次数 = 7 \r\n[坏\r\n=无名\r\n"),
     "运行环境", "正常启动次数", "8",
     Gbk("这一行看不懂\r\n[运行环境]\r\n; 注释\r\n  正常启动次数=8\r\n[坏\r\n=无名\r\n")},
    {"two lines of one key: the first is the one read and written",
     Gbk("[列表间距]\r\n表5=1；\r\n表5=2；\r\n"), "列表间距", "表5", "3；",
     Gbk("[列表间距]\r\n表5=3；\r\n表5=2；\r\n")},
    {"a new key ends its section, before the blank line",
     Gbk("[运行环境]\r\n正常启动次数=7\r\n\r\n[选项]\r\n是否显示空库存=真\r\n"), "运行环境",
     "最后启动时间", "2020年12月21日",
     Gbk("[运行环境]\r\n正常启动次数=7\r\n最后启动时间=2020年12月21日\r\n\r\n[选项]\r\n"
         "是否显示空库存=真\r\n")},
    {"a new section after a last line without line end", Gbk("[运行环境]\r\n正常启动次数=7"),
     "选项", "是否显示空库存", "假",
     Gbk("[运行环境]\r\n正常启动次数=7\r\n[选项]\r\n是否显示空库存=假\r\n")},
    {"a new key after a last line without line end", Gbk("[选项]\r\n是否显示空库存=真"), "选项",
     "新", "1", Gbk("[选项]\r\n是否显示空库存=真\r\n新=1\r\n")},
    {"the file's own line ends", Gbk("[运行环境]\n正常启动次数=7\n"), "运行环境", "最后启动时间",
     "x", Gbk("[运行环境]\n正常启动次数=7\n最后启动时间=x\n")},
    {"bytes that are no GBK text, names in other letter case",
     Gbk("[选项]\r\n坏=") + QByteArray("\x81\x20\xFF") + Gbk("\r\nABC=1\r\n"), "选项", "abc", "2",
     Gbk("[选项]\r\n坏=") + QByteArray("\x81\x20\xFF") + Gbk("\r\nABC=2\r\n")},
    {"an empty file", QByteArray(), "运行环境", "正常启动次数", "1",
     Gbk("[运行环境]\r\n正常启动次数=1\r\n")},
};

class SettingsEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(SettingsEdit, ChangesOnlyTheLineOfItsKey) {
    const EditCase& c = GetParam();
    test::RunDirectory dir;
    WriteBytes(dir.File("config.ini"), c.before);
    SettingsFile settings(dir.Path());
    const QString section = QString::fromUtf8(c.section);
    const QString key = QString::fromUtf8(c.key);
    const QString value = QString::fromUtf8(c.value);
    ASSERT_TRUE(settings.WriteSetting(section, key, value));
    EXPECT_EQ(FileBytes(dir.File("config.ini")), c.after);
    EXPECT_EQ(settings.ReadSetting(section, key), value);
}

// Lets failure messages name the case.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Cases are named case0, case1 and so on, since generated test names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, SettingsEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SettingsFile, OfTwoLinesOfOneKeyTheFirstIsRead) {
    test::RunDirectory dir;
    // The section appears twice: 表5 is read from its first copy, while 表6, only in the second
    // copy, is still found.
    WriteBytes(dir.File("config.ini"), Gbk("[列表间距]\r\n表5=1；\r\n[选项]\r\n[列表间距]\r\n"
                                           "表5=2；\r\n表6=3；\r\n"));
    SettingsFile settings(dir.Path());
    EXPECT_EQ(settings.ReadSetting("列表间距", "表5"), "1；");
    EXPECT_EQ(settings.ReadSetting("列表间距", "表6"), "3；");
}

TEST(SettingsFile, AValueThatWouldNotReadBackIsRefused) {
    test::RunDirectory dir;
    const QByteArray before = Gbk("[选项]\r\n是否显示空库存=真\r\n");
    WriteBytes(dir.File("config.ini"), before);
    SettingsFile settings(dir.Path());
    // Each of these would change how the file reads back: a line break in a value, '=' in a key,
    // ']' in a section name, or an empty key; none of them touches the file.
    EXPECT_FALSE(settings.WriteSetting("选项", "是否显示空库存", "真\r\n[运行环境]"));
    EXPECT_FALSE(settings.WriteSetting("选项", "键=值", "1"));
    EXPECT_FALSE(settings.WriteSetting("选]项", "键", "1"));
    EXPECT_FALSE(settings.WriteSetting("选项", "", "1"));
    EXPECT_EQ(FileBytes(dir.File("config.ini")), before);
}

// On a full disk (here: a file size limit, as "ulimit -f" sets) the old file stays whole and
// no half-written file is left beside it.
TEST(SettingsFile, AWriteThatFailsKeepsTheOldFileWhole) {
    // Both limits are below the size of the file written here, so no complete new copy fits.
    for (long long limit : {0LL, 100LL}) {
        test::RunDirectory dir;
        QByteArray before =
            Gbk("[运行环境]\r\n正常启动次数=7\r\n最后启动时间=2020年12月21日9时5分30秒"
                "\r\n[列表间距]\r\n表5=120；130；70；100；100；95；261；\r\n"
                "[选项]\r\n是否显示空库存=真\r\n");
        WriteBytes(dir.File("config.ini"), before);
        SettingsFile settings(dir.Path());
        {
            const test::FileSizeLimit full(limit);
            EXPECT_FALSE(settings.WriteSetting("运行环境", "正常启动次数", "8")) << limit;
        }
        EXPECT_EQ(FileBytes(dir.File("config.ini")), before) << limit;
        // No temporary file may remain beside config.ini.
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList{"config.ini"}) << limit;
        // Once the limit is lifted, the same write succeeds.
        EXPECT_TRUE(settings.WriteSetting("运行环境", "正常启动次数", "8"));
        EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数"), "8");
    }
}

// Start-up writes its keys together: both land, or, when one cannot be written, neither does.
TEST(SettingsFile, SeveralKeysOfASectionAreWrittenAllOrNone) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(settings.WriteSetting("运行环境", "正常启动次数", "7"));
    ASSERT_TRUE(settings.WriteSettings(
        "运行环境", {{"正常启动次数", "8"}, {"最后启动时间", "2020年12月21日9时5分30秒"}}));
    EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数"), "8");
    EXPECT_EQ(settings.ReadSetting("运行环境", "最后启动时间"), "2020年12月21日9时5分30秒");

    const QByteArray before = FileBytes(dir.File("config.ini"));
    // The key holding '=' is refused, so the valid 正常启动次数=9 is not written either.
    EXPECT_FALSE(settings.WriteSettings("运行环境", {{"正常启动次数", "9"}, {"坏=键", "1"}}));
    EXPECT_EQ(FileBytes(dir.File("config.ini")), before);
}

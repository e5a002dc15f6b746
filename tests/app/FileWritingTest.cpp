#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "app/FileWriting.h"
#include "support/TestSupport.h"

namespace varnhold {
namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A file that cannot be replaced keeps its old bytes, and the reason is told in words the user
// can act on.
TEST(FileWriting, AFailedReplacementKeepsTheOldFileAndSaysWhy) {
    const struct {
        const char* name;
        bool folder;                     // a folder stands where the file should be
        std::optional<long long> limit;  // a file size limit, as a disk with no more room
        const char* reason;
    } cases[] = {
        {"written", false, std::nullopt, ""},
        {"full", false, 16, "文件超出了系统允许的大小"},
        {"folder", true, std::nullopt, "“备忘录.txt”是一个文件夹，不是文件"},
    };
    const QByteArray old = "old text";
    const QByteArray text(100, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::RunDirectory dir;
        const QString path = dir.File("备忘录.txt");
        if (c.folder) {
            ASSERT_TRUE(QDir(dir.Path()).mkdir("备忘录.txt"));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        QString reason;
        {
            std::optional<test::FileSizeLimit> full;
            if (c.limit) full.emplace(*c.limit);
            reason = ReplaceFileContentsOrSayWhy(path, text);
        }
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
        if (c.folder) {
            EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files).isEmpty());
            continue;
        }
        EXPECT_EQ(Bytes(path), reason.isEmpty() ? text : old);
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList{"备忘录.txt"})
            << "nothing is left beside it";
    }
}

}  // namespace
}  // namespace varnhold

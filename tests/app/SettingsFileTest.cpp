#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include "app/SettingsFile.h"
#include "common/Gbk.h"
#include "support/TestSupport.h"

using namespace varnhold;

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct ListFixture {
    QStandardItemModel model;
    QTableView view;
    explicit ListFixture(const QList<int>& widths) : model(0, static_cast<int>(widths.size())) {
        view.setModel(&model);
        view.horizontalHeader()->setMinimumSectionSize(0);
        for (int i = 0; i < widths.size(); ++i) {
            view.setColumnWidth(i, widths[i]);
        }
    }
    QList<int> Widths() const {
        QList<int> widths;
        for (int i = 0; i < model.columnCount(); ++i) {
            widths.append(view.columnWidth(i));
        }
        return widths;
    }
};

}  // namespace

TEST(SettingsFile, MissingFileSectionOrKeyGivesTheDefault) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数", "0"), "0");
    ASSERT_TRUE(settings.WriteSetting("运行环境", "正常启动次数", "1"));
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
    EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数"), "7");

    ASSERT_TRUE(settings.WriteSetting("运行环境", "正常启动次数", "8"));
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
    EXPECT_FALSE(bytes.contains(QString("运行环境").toUtf8()));
}

TEST(SettingsFile, ValuesAreCutAt10239Bytes) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ASSERT_TRUE(settings.WriteSetting("选项", "长", QString(12000, QChar('x'))));
    EXPECT_EQ(settings.ReadSetting("选项", "长").size(), 10239);
}

TEST(SettingsFile, UnusableFileGivesDefaultsAndIgnoresWrites) {
    test::RunDirectory dir;
    ASSERT_TRUE(QDir(dir.Path()).mkdir("config.ini"));
    SettingsFile settings(dir.Path());
    EXPECT_FALSE(settings.WriteSetting("运行环境", "正常启动次数", "1"));
    EXPECT_EQ(settings.ReadSetting("运行环境", "正常启动次数", "0"), "0");

    SettingsFile nowhere(dir.File("missing/dir"));
    EXPECT_FALSE(nowhere.WriteSetting("运行环境", "正常启动次数", "1"));
    EXPECT_EQ(nowhere.ReadSetting("运行环境", "正常启动次数", "0"), "0");
}

TEST(ColumnWidths, TextForm) {
    EXPECT_EQ(ColumnWidthText(QList<int>{80, 120, 60}), "80；120；60；");
    EXPECT_EQ(ToGbk(ColumnWidthText(QList<int>{80})), QByteArray("80\xA3\xBB"));
    EXPECT_EQ(ColumnWidthText(QList<int>{}), "");
    ListFixture noColumns({});
    EXPECT_EQ(ColumnWidthText(&noColumns.view), "");
}

TEST(ColumnWidths, SavedWidthsComeBack) {
    test::RunDirectory dir;
    SettingsFile settings(dir.Path());
    ListFixture saved({120, 130, 70, 100, 100});
    SaveColumnWidths(settings, &saved.view, "表5");
    EXPECT_EQ(settings.ReadSetting("列表间距", "表5"), "120；130；70；100；100；");

    ListFixture restored({50, 50, 50, 50, 50});
    ApplySavedColumnWidths(settings, &restored.view, "表5");
    EXPECT_EQ(restored.Widths(), (QList<int>{120, 130, 70, 100, 100}));
}

TEST(ColumnWidths, StoredPiecesApplyOnlyToExistingColumns) {
    const struct {
        QString stored;
        QList<int> before;
        QList<int> after;
    } cases[] = {
        {"40；；60；", {50, 50, 50, 50}, {40, 0, 60, 50}},
        {"10；20；30；40；", {50, 50}, {10, 20}},
        {"", {50, 70}, {50, 70}},
        {"abc；90；", {50, 70}, {0, 90}},
    };
    for (const auto& c : cases) {
        test::RunDirectory dir;
        SettingsFile settings(dir.Path());
        if (!c.stored.isEmpty()) {
            ASSERT_TRUE(settings.WriteSetting("列表间距", "表6", c.stored));
        }
        ListFixture list(c.before);
        ApplySavedColumnWidths(settings, &list.view, "表6");
        EXPECT_EQ(list.Widths(), c.after) << c.stored.toStdString();
    }
}

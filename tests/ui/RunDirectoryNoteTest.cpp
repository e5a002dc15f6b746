/*
 * Starts a real main window on a given run directory and reads its status label once the window is
 * exposed. An existing directory is named after 提示, and a missing one gives an error instead.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

QString StatusAfterStartUp(const QString& runDirectory) {
    MainWindow window(runDirectory);
    window.UseScreenSize({1366, 768});
    window.NameRunDirectoryAtStartUp();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return test::Named<QLabel>(&window, "状态栏")->text();
}

TEST(RunDirectoryNoteTest, StartUpNamesARunDirectoryAwayFromTheProgramUnlessSomethingIsWrong) {
    const test::RunDirectory dir;
    EXPECT_EQ(StatusAfterStartUp(dir.Path()), QStringLiteral("提示：数据目录：") + dir.Path());
    // A path inside the run directory that was never created is the missing case.
    EXPECT_TRUE(StatusAfterStartUp(dir.File("没有这个目录"))
                    .startsWith(QStringLiteral("错误：运行目录不存在")));
}

}  // namespace
}  // namespace varnhold

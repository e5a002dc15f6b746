/*
 * Checks that once InstallChineseTranslations succeeds on the running application, a
 * QDialogButtonBox shows Chinese texts on its standard Ok and Cancel buttons.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "app/Translations.h"

using namespace varnhold;

TEST(Translations, StandardButtonsSpeakChinese) {
    ASSERT_TRUE(InstallChineseTranslations(*QCoreApplication::instance()));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
}

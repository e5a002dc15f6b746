#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/SettingsFile.h"
#include "common/Gbk.h"
#include "support/ModalHelper.h"
#include "support/StoreRecords.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainWindow.h"

namespace varnhold {
namespace {

using test::Named;

// The label-scale rule on the options page of the real main window.
class ScaleOptionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void Start() {
        window_ = std::make_unique<MainWindow>(dir_.Path());
        window_->UseScreenSize({1366, 768});
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void Restart() {
        window_.reset();
        Start();
    }
    template <class T>
    T* Control(const char* name) {
        return Named<T>(window_.get(), name);
    }
    QComboBox* Presets() { return Control<QComboBox>("电子秤预设"); }
    // Picks the preset of the drop-down as the user does, with the arrow keys.
    void ChoosePreset(const QString& name) {
        const int wanted = Presets()->findText(name);
        ASSERT_GE(wanted, 0) << name.toStdString();
        Presets()->setFocus();
        while (Presets()->currentIndex() != wanted) {
            const int before = Presets()->currentIndex();
            QTest::keyClick(Presets(), before < wanted ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(Presets()->currentIndex(), before);
        }
    }
    // What the test box says of a code typed into it.
    QString Meaning(const QString& code) {
        auto* box = Control<QLineEdit>("电子秤测试编辑框");
        box->clear();
        QTest::keyClicks(box, code);
        return Control<QLabel>("电子秤测试结果标签")->text();
    }
    void TypeInto(const char* box, const QString& text) {
        auto* edit = Control<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    }
    void Save() { QTest::mouseClick(Control<QPushButton>("电子秤保存按钮"), Qt::LeftButton); }
    QString Status() { return window_->Status().Text(); }
    QByteArray ConfigBytes() {
        QFile file(dir_.File("config.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::FixedClock clock_{2024, 3, 5, 9, 30};
    test::RunDirectory dir_;
    std::unique_ptr<MainWindow> window_;
    test::ModalAnswers modals_;
};

// A preset fills the rule, the test box reads codes by it before it is saved, and the saved
// rule is in config.ini (GBK) and on the page in the next run.
TEST_F(ScaleOptionsWindowTest, APresetIsTriedAndSaved) {
    window_->OpenOptionsPage();
    EXPECT_EQ(Presets()->currentText(), "不使用电子秤");
    EXPECT_EQ(Meaning("210012300524006280"), "没有电子秤规则");

    ChoosePreset("18位 重量+金额码 (FFPPPPPWWWWWEEEEEC)");
    EXPECT_EQ(Control<QLineEdit>("电子秤规则编辑框")->text(), "FFPPPPPWWWWWEEEEEC");
    EXPECT_EQ(Control<QLineEdit>("电子秤前缀编辑框")->text(), "21,22");
    EXPECT_EQ(Meaning("210012300524006280"), "商品码 00123　重量 0.524 kg　金额 6.28 元");
    EXPECT_EQ(Meaning("210012300524006281"), "条码210012300524006281校验位不正确");
    EXPECT_EQ(Meaning("2100123006281"), "不是电子秤条码：长度13位，规则为18位");
    EXPECT_EQ(ConfigBytes().contains(ToGbk("规则1")), false);

    Save();
    EXPECT_EQ(Status(), "提示：电子秤规则已保存。");
    EXPECT_TRUE(
        ConfigBytes().contains(ToGbk("[电子秤]\r\n规则1=FFPPPPPWWWWWEEEEEC\r\n前缀1=21,22\r\n")));

    Restart();
    window_->OpenOptionsPage();
    EXPECT_EQ(Presets()->currentText(), "18位 重量+金额码 (FFPPPPPWWWWWEEEEEC)");
    EXPECT_EQ(Meaning("220045625000010009"), "商品码 00456　重量 25.000 kg　金额 10.00 元");
}

// A rule that would take barcodes of the catalogue or the stock for scale codes is named beside
// the rule and asked about on saving; declined, nothing is stored.
TEST_F(ScaleOptionsWindowTest, ARuleCatchingKnownBarcodesIsAskedAbout) {
    for (const char* barcode : {"2100001000018", "2100003000014", "2200004000013"}) {
        ASSERT_TRUE(test::AppendRecord(window_->Store(), "商品基本信息", {"商品条码", "商品名称"},
                                       {barcode, "散装花生"}));
    }
    ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表", {"条码", "商品名称"},
                                   {"2200002000017", "散装瓜子"}));
    ASSERT_TRUE(test::AppendRecord(window_->Store(), "库存表", {"条码", "商品名称"},
                                   {"6901234567892", "矿泉水"}));
    window_->OpenOptionsPage();
    ChoosePreset("13位 金额码 (FFPPPPPEEEEEC)");
    EXPECT_EQ(Control<QLabel>("电子秤警告标签")->text(),
              "注意：有4个已有商品条码符合此规则（2100001000018、2100003000014、"
              "2200004000013…），"
              "收银时这些条码仍按普通商品查找。");

    QString question;
    modals_.Next([&question](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    Save();
    EXPECT_EQ(question,
              "有4个已有商品条码符合此规则（2100001000018、2100003000014、2200004000013…）。\n"
              "收银时这些条码仍按普通商品查找。是否仍然保存？");
    EXPECT_EQ(Status(), "提示：电子秤规则没有保存。");
    EXPECT_FALSE(ConfigBytes().contains(ToGbk("规则1")));

    // Another prefix catches none of them: saved without a question.
    TypeInto("电子秤前缀编辑框", "23");
    EXPECT_EQ(Presets()->currentText(), "自定义规则");
    EXPECT_EQ(Control<QLabel>("电子秤警告标签")->text(), "");
    const test::ModalAnswer unasked([](QWidget* modal) { modal->close(); });
    Save();
    EXPECT_FALSE(unasked.Answered());
    EXPECT_EQ(Status(), "提示：电子秤规则已保存。");
    EXPECT_TRUE(ConfigBytes().contains(ToGbk("规则1=FFPPPPPEEEEEC\r\n前缀1=23\r\n")));
}

// A rule typed by hand that cannot be used is refused with its reason; switching the scale off
// empties rule 1 and leaves the further rules of config.ini as they were.
TEST_F(ScaleOptionsWindowTest, ATypedRuleIsCheckedAndTheScaleSwitchedOff) {
    SettingsFile settings(dir_.Path());
    ASSERT_TRUE(settings.WriteSettings(
        "电子秤",
        {{"规则1", "FPPPPPPEEEEEC"}, {"前缀1", "2"}, {"规则2", "FFPPPPPWWWWWC"}, {"前缀2", "28"}}));
    window_->OpenOptionsPage();
    EXPECT_EQ(Presets()->currentText(), "13位 金额码 (FPPPPPPEEEEEC)");

    TypeInto("电子秤规则编辑框", "FPPPPPPC");
    EXPECT_EQ(Presets()->currentText(), "自定义规则");
    EXPECT_EQ(Control<QLabel>("电子秤警告标签")->text(), "规则1格式不正确：须有金额E或重量W");
    Save();
    EXPECT_EQ(Status(), "错误：规则1格式不正确：须有金额E或重量W");
    EXPECT_EQ(settings.ReadSetting("电子秤", "规则1"), "FPPPPPPEEEEEC");

    ChoosePreset("不使用电子秤");
    EXPECT_EQ(Control<QLineEdit>("电子秤规则编辑框")->text(), "");
    EXPECT_EQ(Control<QLabel>("电子秤警告标签")->text(), "");
    Save();
    EXPECT_EQ(Status(), "提示：已停用电子秤条码。");
    EXPECT_EQ(settings.ReadSetting("电子秤", "规则1"), "");
    EXPECT_EQ(settings.ReadSetting("电子秤", "规则2"), "FFPPPPPWWWWWC");
    EXPECT_EQ(settings.ReadSetting("电子秤", "前缀2"), "28");
}

}  // namespace
}  // namespace varnhold

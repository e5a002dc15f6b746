#include "options/OptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProgressBar>

#include "app/BarcodeLibrary.h"
#include "app/ReceiptKeys.h"
#include "app/SettingsFile.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"

namespace varnhold {

OptionsPage::OptionsPage(BarcodeLibrary& library, QWidget* parent)
    : WorkPage(parent), library_(library) {
    setObjectName(QStringLiteral("OptionsPage"));
    panel_ = AddControl<QFrame>(this, "图片框11", {8, 32, 776, 488});
    sellWithout_ =
        AddControl<QCheckBox>(panel_, "选择框3", {24, 24, 720, 24},
                              QStringLiteral("允许空库存销售（库存与销售脱勾时请选中）"));
    loadLibrary_ = AddControl<QCheckBox>(
        panel_, "选择框10", {24, 60, 720, 24},
        QStringLiteral("加载百万条码库（大幅减少搜索用时，有需要时请过来点击）"));
    libraryProgress_ = AddControl<QProgressBar>(panel_, "条码库进度", {48, 86, 400, 18});
    libraryProgress_->hide();
    hideEmptyStock_ = AddControl<QCheckBox>(panel_, "选择框12", {24, 112, 720, 24},
                                            QStringLiteral("在查看当前库存时，不显示空库存"));
    printReceipts_ = AddControl<QCheckBox>(panel_, "打印小票选择框", {24, 148, 720, 24},
                                           QStringLiteral("结算后打印小票（F9 重打上一张）"));
    AddControl<QLabel>(panel_, "透明标签小票打印机", {48, 180, 90, 26},
                       QStringLiteral("小票打印机："));
    receiptPrinter_ = AddControl<QComboBox>(panel_, "小票打印机组合框", {138, 180, 320, 26});
    receiptPrinter_->setEditable(true);
    receiptPrinter_->setToolTip(
        QStringLiteral("留空用默认打印机；填以“/”结尾的文件夹，则每张小票存为该文件夹中的PDF"));
    AddControl<QLabel>(panel_, "透明标签小票宽度", {476, 180, 70, 26},
                       QStringLiteral("小票宽度："));
    receiptWidth_ = AddControl<QComboBox>(panel_, "小票宽度组合框", {546, 180, 90, 26});
    receiptWidth_->addItem(QStringLiteral("58 mm"), kNarrowReceiptMm);
    receiptWidth_->addItem(QStringLiteral("80 mm"), kWideReceiptMm);
    // The head of every receipt.
    const auto addShopBox = [this](const char* label, const char* box, int top,
                                   const char16_t* caption) {
        AddControl<QLabel>(panel_, label, {48, top, 90, 26}, QString::fromUtf16(caption));
        auto* edit = AddControl<QLineEdit>(panel_, box, {138, top, 498, 26});
        connect(edit, &QLineEdit::textEdited, this, &OptionsPage::StoreShopDetails);
        return edit;
    };
    shopName_ = addShopBox("透明标签店名", "店名编辑框", 216, u"店名：");
    shopAddress_ = addShopBox("透明标签地址", "地址编辑框", 248, u"地址：");
    shopPhone_ = addShopBox("透明标签电话", "电话编辑框", 280, u"电话：");
    connect(hideEmptyStock_, &QCheckBox::clicked, this, &OptionsPage::StoreHideEmptyStock);
    connect(printReceipts_, &QCheckBox::clicked, this, &OptionsPage::StoreReceiptSettings);
    connect(receiptPrinter_, &QComboBox::currentTextChanged, this,
            &OptionsPage::StoreReceiptSettings);
    connect(receiptWidth_, &QComboBox::activated, this, &OptionsPage::StoreReceiptSettings);
    connect(loadLibrary_, &QCheckBox::clicked, this, &OptionsPage::StartBarcodeLibraryLoad);
    connect(&library_, &BarcodeLibrary::Progress, this, &OptionsPage::ShowLibraryProgress);
    connect(&library_, &BarcodeLibrary::Finished, this, &OptionsPage::FinishBarcodeLibraryLoad);
}

void OptionsPage::StoreHideEmptyStock(bool checked) {
    if (Settings() != nullptr) {
        Settings()->WriteSetting(QStringLiteral("选项"), QStringLiteral("是否显示空库存"),
                                 ToText(checked));
    }
}

void OptionsPage::PrepareOpening() {
    if (Settings() == nullptr) return;
    const SettingsFile& settings = *Settings();
    // Filling the controls is no change of the user's: nothing is written meanwhile.
    const QSignalBlocker blockPrinter(receiptPrinter_);
    printReceipts_->setChecked(ReadSetting(settings, kPrintReceiptsKey).trimmed() == ToText(true));
    receiptPrinter_->clear();
    receiptPrinter_->addItem(QString());  // the default printer
    receiptPrinter_->addItems(QPrinterInfo::availablePrinterNames());
    receiptPrinter_->setCurrentText(ReadSetting(settings, kReceiptPrinterKey).trimmed());
    // A width the page does not offer is printed narrow, and shown so.
    const int width = receiptWidth_->findData(ToInt(ReadSetting(settings, kReceiptWidthKey)));
    receiptWidth_->setCurrentIndex(width >= 0 ? width : receiptWidth_->findData(kNarrowReceiptMm));
    shopName_->setText(ReadSetting(settings, kShopNameKey).trimmed());
    shopAddress_->setText(ReadSetting(settings, kShopAddressKey).trimmed());
    shopPhone_->setText(ReadSetting(settings, kShopPhoneKey).trimmed());
}

void OptionsPage::StoreReceiptSettings() {
    if (Settings() == nullptr) return;
    SettingsFile& settings = *Settings();
    const bool stored =
        WriteSetting(settings, kPrintReceiptsKey, ToText(printReceipts_->isChecked())) &&
        WriteSetting(settings, kReceiptPrinterKey, receiptPrinter_->currentText().trimmed()) &&
        WriteSetting(settings, kReceiptWidthKey, ToText(receiptWidth_->currentData().toInt()));
    if (!stored) {
        Status().ShowError(QStringLiteral("小票设置未能保存到config.ini。"));
    }
}

void OptionsPage::StoreShopDetails() {
    if (Settings() == nullptr) return;
    SettingsFile& settings = *Settings();
    const bool stored = WriteSetting(settings, kShopNameKey, shopName_->text()) &&
                        WriteSetting(settings, kShopAddressKey, shopAddress_->text()) &&
                        WriteSetting(settings, kShopPhoneKey, shopPhone_->text());
    if (!stored) {
        Status().ShowError(QStringLiteral("店铺信息未能保存到config.ini。"));
    }
}

void OptionsPage::StartBarcodeLibraryLoad() {
    if (library_.CurrentState() != BarcodeLibrary::State::NotLoaded) return;
    // The worker reads through a connection of its own: the store's stays the user's.
    library_.StartLoading(Store() != nullptr ? Store()->FilePath() : QString());
    loadLibrary_->setEnabled(false);
    libraryProgress_->setRange(0, 100);
    libraryProgress_->setValue(0);
    libraryProgress_->setFormat(QStringLiteral("正在载入 %p%"));
    libraryProgress_->show();
    Status().Show(QStringLiteral(
        "提示：正在载入百万条码库，这大约需要几十秒至两三分钟（具体视CPU运算速度决定），在此期间"
        "请勿操作电脑，以免出现数据混乱。"));
}

void OptionsPage::ShowLibraryProgress(qsizetype read, qsizetype total) {
    libraryProgress_->setValue(static_cast<int>(read * 100 / std::max<qsizetype>(total, 1)));
}

void OptionsPage::FinishBarcodeLibraryLoad(const LibraryLoad& load) {
    // The box stays off for the rest of the run, whatever became of the load.
    switch (load.outcome) {
        case LibraryLoad::Outcome::Loaded:
            libraryProgress_->setValue(100);
            libraryProgress_->setFormat(QStringLiteral("已载入 %1 条").arg(load.records));
            Status().Show(
                QStringLiteral("提示：百万条码库载入完成，您现在可以正常使用查找功能了。"));
            return;
        case LibraryLoad::Outcome::Missing:
            libraryProgress_->hide();
            Status().Show(QStringLiteral(
                "提示：数据库中没有百万条码库（数据表“商品基本信息2”），条码库没有载入。"));
            return;
        case LibraryLoad::Outcome::Failed:
        case LibraryLoad::Outcome::Stopped:
            libraryProgress_->hide();
            Status().ShowError(QStringLiteral("百万条码库没有载入：") + load.errorText);
            return;
    }
}

}  // namespace varnhold

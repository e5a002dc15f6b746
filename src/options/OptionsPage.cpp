/*
 * Builds the options page and keeps config.ini in step with its controls. Each check box, receipt
 * box and shop box writes its setting as soon as the user changes it, while PrepareOpening fills
 * the controls from the file without writing anything back. The scale rule works differently:
 * edits only move the preset box and refresh the test result and warning, and nothing reaches the
 * file until SaveScaleRule checks the rule and asks when it would catch known barcodes.
 * knownBarcodes_ is the list those warnings compare against; PrepareOpening fills it and
 * SaveScaleRule refreshes it. The barcode library load starts from its check box and reports back
 * through the library's Progress and Finished signals.
 */
#include "options/OptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>

#include "app/BarcodeLibrary.h"
#include "app/ReceiptKeys.h"
#include "app/SettingsFile.h"
#include "common/Convert.h"
#include "store/StoreDatabase.h"
#include "store/Tables.h"

namespace varnhold {
namespace {

// The barcodes of the catalogue and of the stock, which the counter finds before any scale code.
Result<QStringList> KnownBarcodes(StoreDatabase& store) {
    // Catalogue barcodes come first, then stock barcodes. A barcode held in both tables is listed
    // twice. The first failed read returns its error and drops what was gathered so far.
    QStringList barcodes;
    const Status catalogue = CatalogueTable(store).ForEach(
        [&barcodes](const CatalogueRecord& record) {
            barcodes.append(record.barcode);
            return true;
        },
        {&CatalogueRecord::barcode});
    if (!catalogue) return catalogue.Error();
    const Status stock = StockTable(store).ForEach(
        [&barcodes](const StockRecord& record) {
            barcodes.append(record.barcode);
            return true;
        },
        {&StockRecord::barcode});
    if (!stock) return stock.Error();
    return barcodes;
}

// How many known barcodes a rule catches and the first few of them.
QString CaughtBarcodesText(const QStringList& caught) {
    // With five caught barcodes A to E this gives 有5个…（A、B、C…）; with two it lists both and adds no
    // ellipsis.
    constexpr int kShown = 3;
    return QStringLiteral("有%1个已有商品条码符合此规则（%2%3）")
        .arg(caught.size())
        .arg(caught.mid(0, kShown).join(u'、'))
        .arg(caught.size() > kShown ? QStringLiteral("…") : QString());
}

}  // namespace

OptionsPage::OptionsPage(BarcodeLibrary& library, QWidget* parent)
    : WorkPage(parent), library_(library) {
    setObjectName(QStringLiteral("OptionsPage"));
    // Every control sits at a fixed position inside the panel or the scale group; the connections
    // are made only after all controls exist.
    panel_ = AddControl<QFrame>(this, "图片框11", {8, 32, 776, 488});
    sellWithout_ =
        AddControl<QCheckBox>(panel_, "选择框3", {24, 24, 720, 24},
                              QStringLiteral("允许空库存销售（库存与销售脱勾时请选中）"));
    loadLibrary_ = AddControl<QCheckBox>(
        panel_, "选择框10", {24, 60, 720, 24},
        QStringLiteral("加载百万条码库（大幅减少搜索用时，有需要时请过来点击）"));
    // Hidden until StartBarcodeLibraryLoad shows it.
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
    // Each item carries its width in millimetres as item data. StoreReceiptSettings writes that
    // number, and PrepareOpening finds the item again with findData.
    receiptWidth_->addItem(QStringLiteral("58 mm"), kNarrowReceiptMm);
    receiptWidth_->addItem(QStringLiteral("80 mm"), kWideReceiptMm);
    // The head of every receipt.
    const auto addShopBox = [this](const char* label, const char* box, int top,
                                   const char16_t* caption) {
        AddControl<QLabel>(panel_, label, {48, top, 90, 26}, QString::fromUtf16(caption));
        auto* edit = AddControl<QLineEdit>(panel_, box, {138, top, 498, 26});
        // textEdited fires only on the user's typing, so setText in PrepareOpening stores nothing.
        // Each keystroke rewrites all three shop settings.
        connect(edit, &QLineEdit::textEdited, this, &OptionsPage::StoreShopDetails);
        return edit;
    };
    shopName_ = addShopBox("透明标签店名", "店名编辑框", 216, u"店名：");
    shopAddress_ = addShopBox("透明标签地址", "地址编辑框", 248, u"地址：");
    shopPhone_ = addShopBox("透明标签电话", "电话编辑框", 280, u"电话：");
    // Label scales: the codes they print and how the counter reads them.
    scaleGroup_ =
        AddControl<QGroupBox>(panel_, "电子秤分组", {24, 320, 728, 156}, QStringLiteral("电子秤"));
    AddControl<QLabel>(scaleGroup_, "透明标签电子秤预设", {16, 26, 70, 26},
                       QStringLiteral("条码格式："));
    scalePreset_ = AddControl<QComboBox>(scaleGroup_, "电子秤预设", {86, 26, 320, 26});
    // The index layout is 0 for no scale, 1 to n for the presets in ScalePresets order, and the
    // last index for a custom rule. ChooseScalePreset and FollowScaleRule both depend on this
    // mapping.
    scalePreset_->addItem(QStringLiteral("不使用电子秤"));
    for (const ScalePreset& preset : ScalePresets()) scalePreset_->addItem(preset.name);
    scalePreset_->addItem(QStringLiteral("自定义规则"));
    AddControl<QLabel>(scaleGroup_, "透明标签电子秤规则", {16, 60, 70, 26},
                       QStringLiteral("规则："));
    scalePattern_ = AddControl<QLineEdit>(scaleGroup_, "电子秤规则编辑框", {86, 60, 200, 26});
    scalePattern_->setToolTip(QStringLiteral(
        "每位一个字母：F 标志位（前缀），P 商品码，E 金额（分），W 重量（克），C 校验位"));
    AddControl<QLabel>(scaleGroup_, "透明标签电子秤前缀", {300, 60, 50, 26},
                       QStringLiteral("前缀："));
    scalePrefixes_ = AddControl<QLineEdit>(scaleGroup_, "电子秤前缀编辑框", {350, 60, 120, 26});
    scalePrefixes_->setToolTip(QStringLiteral("几个前缀用逗号隔开，如 21,22"));
    saveScaleRule_ = AddControl<QPushButton>(scaleGroup_, "电子秤保存按钮", {486, 60, 110, 26},
                                             QStringLiteral("保存规则"));
    scaleWarning_ = AddControl<QLabel>(scaleGroup_, "电子秤警告标签", {86, 88, 626, 22});
    scaleWarning_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    AddControl<QLabel>(scaleGroup_, "透明标签电子秤测试", {16, 116, 70, 26},
                       QStringLiteral("试扫条码："));
    scaleTest_ = AddControl<QLineEdit>(scaleGroup_, "电子秤测试编辑框", {86, 116, 200, 26});
    scaleTestResult_ = AddControl<QLabel>(scaleGroup_, "电子秤测试结果标签", {300, 116, 412, 26});
    // activated fires only on a user's choice, so FollowScaleRule setting the index does not loop
    // back into ChooseScalePreset and overwrite the typed rule.
    connect(scalePreset_, &QComboBox::activated, this, &OptionsPage::ChooseScalePreset);
    connect(scalePattern_, &QLineEdit::textEdited, this, &OptionsPage::FollowScaleRule);
    connect(scalePrefixes_, &QLineEdit::textEdited, this, &OptionsPage::FollowScaleRule);
    // textChanged also fires on changes made by code, so the test result follows every change of
    // the test box.
    connect(scaleTest_, &QLineEdit::textChanged, this, &OptionsPage::ShowScaleRuleEffects);
    connect(saveScaleRule_, &QPushButton::clicked, this, &OptionsPage::SaveScaleRule);
    connect(hideEmptyStock_, &QCheckBox::clicked, this, &OptionsPage::StoreHideEmptyStock);
    connect(printReceipts_, &QCheckBox::clicked, this, &OptionsPage::StoreReceiptSettings);
    // currentTextChanged also fires when code clears or fills the box, which is why PrepareOpening
    // blocks this box's signals.
    connect(receiptPrinter_, &QComboBox::currentTextChanged, this,
            &OptionsPage::StoreReceiptSettings);
    connect(receiptWidth_, &QComboBox::activated, this, &OptionsPage::StoreReceiptSettings);
    connect(loadLibrary_, &QCheckBox::clicked, this, &OptionsPage::StartBarcodeLibraryLoad);
    connect(&library_, &BarcodeLibrary::Progress, this, &OptionsPage::ShowLibraryProgress);
    connect(&library_, &BarcodeLibrary::Finished, this, &OptionsPage::FinishBarcodeLibraryLoad);
}

void OptionsPage::StoreHideEmptyStock(bool checked) {
    // Without a settings file the choice is silently not stored.
    if (Settings() != nullptr) {
        Settings()->WriteSetting(QStringLiteral("选项"), QStringLiteral("是否显示空库存"),
                                 ToText(checked));
    }
}

void OptionsPage::PrepareOpening() {
    // Without settings the controls keep whatever they showed before.
    if (Settings() == nullptr) return;
    const SettingsFile& settings = *Settings();
    // Filling the controls is no change of the user's: nothing is written meanwhile.
    const QSignalBlocker blockPrinter(receiptPrinter_);
    // The box is checked only when the trimmed stored text equals ToText(true). Any other text,
    // including an empty one, leaves it unchecked.
    printReceipts_->setChecked(ReadSetting(settings, kPrintReceiptsKey).trimmed() == ToText(true));
    receiptPrinter_->clear();
    receiptPrinter_->addItem(QString());  // the default printer
    receiptPrinter_->addItems(QPrinterInfo::availablePrinterNames());
    // The box is editable, so a stored folder path that matches no printer name is still shown as
    // typed.
    receiptPrinter_->setCurrentText(ReadSetting(settings, kReceiptPrinterKey).trimmed());
    // A width the page does not offer is printed narrow, and shown so.
    const int width = receiptWidth_->findData(ToInt(ReadSetting(settings, kReceiptWidthKey)));
    receiptWidth_->setCurrentIndex(width >= 0 ? width : receiptWidth_->findData(kNarrowReceiptMm));
    shopName_->setText(ReadSetting(settings, kShopNameKey).trimmed());
    shopAddress_->setText(ReadSetting(settings, kShopAddressKey).trimmed());
    shopPhone_->setText(ReadSetting(settings, kShopPhoneKey).trimmed());
    // Rule 1 as the file holds it, also one that cannot be used, so that it can be mended.
    const ScaleRule rule = ReadScaleRule(settings, 1);
    scalePattern_->setText(rule.pattern);
    // Prefixes are shown only alongside a pattern.
    scalePrefixes_->setText(rule.pattern.isEmpty() ? QString() : ScalePrefixesText(rule));
    // The list is cleared first, so with no store or a failed read it stays empty and no
    // caught-barcode warning can appear.
    knownBarcodes_.clear();
    if (Store() != nullptr) {
        Result<QStringList> barcodes = KnownBarcodes(*Store());
        if (barcodes) knownBarcodes_ = std::move(*barcodes);
    }
    // This sets the preset box to match the loaded rule and fills the test result and warning.
    FollowScaleRule();
}

ScaleRule OptionsPage::ScaleRuleOnPage() const {
    // The rule is rebuilt from the box texts on every call; nothing is cached.
    return ScaleRuleOf(scalePattern_->text(), scalePrefixes_->text());
}

void OptionsPage::ChooseScalePreset(int index) {
    const auto& presets = ScalePresets();
    // Index 0 empties the boxes. Indexes 1 to n copy presets[index-1]. With two presets the count
    // is 4, and index 3 (custom) matches neither branch. setText does not emit textEdited, so
    // FollowScaleRule is not triggered here, and nothing is saved until 保存规则 is pressed.
    if (index == 0) {
        scalePattern_->clear();
        scalePrefixes_->clear();
    } else if (index <= static_cast<int>(presets.size())) {
        const ScaleRule& rule = presets[index - 1].rule;
        scalePattern_->setText(rule.pattern);
        scalePrefixes_->setText(ScalePrefixesText(rule));
    }
    // 自定义规则 leaves the boxes to be typed into.
    ShowScaleRuleEffects();
}

void OptionsPage::FollowScaleRule() {
    const ScaleRule rule = ScaleRuleOnPage();
    const auto& presets = ScalePresets();
    // The index starts at the custom entry. An empty pattern changes it to 0. A rule equal to a
    // preset, as compared by ScaleRule's ==, takes that preset's position plus one: a rule equal
    // to the second preset gives index 2.
    int index = scalePreset_->count() - 1;  // 自定义规则
    if (rule.pattern.isEmpty()) {
        index = 0;
    } else {
        const auto preset = std::find_if(presets.begin(), presets.end(),
                                         [&rule](const ScalePreset& p) { return p.rule == rule; });
        if (preset != presets.end()) index = static_cast<int>(preset - presets.begin()) + 1;
    }
    scalePreset_->setCurrentIndex(index);
    ShowScaleRuleEffects();
}

void OptionsPage::ShowScaleRuleEffects() {
    const ScaleRule rule = ScaleRuleOnPage();
    std::vector<ScaleRule> rules;
    // With an empty pattern no rule is passed, so ScaleCodeMeaning reads the test code with no
    // scale rules at all.
    if (!rule.pattern.isEmpty()) rules.push_back(rule);
    scaleTestResult_->setText(ScaleCodeMeaning(rules, scaleTest_->text().trimmed()));
    QString warning;
    if (!rules.empty()) {
        // A rule that fails CheckScaleRule shows only its reason. Only a sound rule is then
        // checked against the known barcodes. An empty warning clears the label.
        if (const Result<void> sound = CheckScaleRule(rule, 1); !sound) {
            warning = sound.Reason();
        } else if (const QStringList caught = BarcodesCaughtByScaleRules(rules, knownBarcodes_);
                   !caught.isEmpty()) {
            warning = QStringLiteral("注意：") + CaughtBarcodesText(caught) +
                      QStringLiteral("，收银时这些条码仍按普通商品查找。");
        }
    }
    scaleWarning_->setText(warning);
}

void OptionsPage::SaveScaleRule() {
    if (Settings() == nullptr) return;
    const ScaleRule rule = ScaleRuleOnPage();
    // An empty pattern skips every check and is written as it is, which the final message reports
    // as scale codes switched off.
    if (!rule.pattern.isEmpty()) {
        if (const Result<void> sound = CheckScaleRule(rule, 1); !sound) {
            Status().ShowError(sound.Reason());
            return;
        }
        // The barcodes as they are now: goods may have come in since the page opened.
        if (Store() != nullptr) {
            Result<QStringList> barcodes = KnownBarcodes(*Store());
            // When the barcodes cannot be read, the rule is not saved and the old list is kept.
            if (!barcodes) {
                Status().ShowError(barcodes.Reason());
                return;
            }
            knownBarcodes_ = std::move(*barcodes);
        }
        // Refreshes the warning label against the newly read list before asking.
        ShowScaleRuleEffects();
        const QStringList caught = BarcodesCaughtByScaleRules({rule}, knownBarcodes_);
        // No is the default button, so Enter leaves the rule unsaved. Any answer other than Yes,
        // including closing the box, also leaves it unsaved.
        if (!caught.isEmpty() &&
            QMessageBox::question(
                window(), QStringLiteral("电子秤规则"),
                CaughtBarcodesText(caught) +
                    QStringLiteral("。\n收银时这些条码仍按普通商品查找。是否仍然保存？"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            Status().Show(QStringLiteral("提示：电子秤规则没有保存。"));
            return;
        }
    }
    if (const Result<void> stored = WriteScaleRule(*Settings(), 1, rule); !stored) {
        Status().ShowError(stored.Reason());
        return;
    }
    Status().Show(rule.pattern.isEmpty() ? QStringLiteral("提示：已停用电子秤条码。")
                                         : QStringLiteral("提示：电子秤规则已保存。"));
}

void OptionsPage::StoreReceiptSettings() {
    if (Settings() == nullptr) return;
    SettingsFile& settings = *Settings();
    // && stops at the first failed write, so later keys keep their old values. Any failure gives
    // one shared message.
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
    // The texts are written untrimmed; PrepareOpening trims them when it reads them back.
    const bool stored = WriteSetting(settings, kShopNameKey, shopName_->text()) &&
                        WriteSetting(settings, kShopAddressKey, shopAddress_->text()) &&
                        WriteSetting(settings, kShopPhoneKey, shopPhone_->text());
    if (!stored) {
        Status().ShowError(QStringLiteral("店铺信息未能保存到config.ini。"));
    }
}

void OptionsPage::StartBarcodeLibraryLoad() {
    // A load starts only from NotLoaded. A click during a load or after one ends does nothing.
    if (library_.CurrentState() != BarcodeLibrary::State::NotLoaded) return;
    // The worker reads through a connection of its own: the store's stays the user's.
    library_.StartLoading(Store() != nullptr ? Store()->FilePath() : QString());
    // Nothing re-enables the box, so it stays off for the rest of the run.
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
    // Percentage of records read. Dividing by at least 1 avoids division by zero when total is 0.
    // For example, 250 of 1000 gives 25.
    libraryProgress_->setValue(static_cast<int>(read * 100 / std::max<qsizetype>(total, 1)));
}

void OptionsPage::FinishBarcodeLibraryLoad(const LibraryLoad& load) {
    // The box stays off for the rest of the run, whatever became of the load.
    switch (load.outcome) {
        // On success the bar stays visible at 100 and shows the record count. Every other outcome
        // hides the bar.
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

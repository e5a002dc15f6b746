#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "analysis/BusinessChartPage.h"
#include "analysis/DocumentQueryPage.h"
#include "analysis/ReportPage.h"
#include "analysis/SharePage.h"
#include "app/FileWriting.h"
#include "catalogue/GoodsEntryPage.h"
#include "catalogue/PricingPage.h"
#include "catalogue/SplitPage.h"
#include "checkout/RetailPage.h"
#include "common/Convert.h"
#include "common/Gbk.h"
#include "memo/MemoPage.h"
#include "purchasing/PurchasePage.h"
#include "purchasing/SupplierPage.h"
#include "stock/PriceAdjustPage.h"
#include "stock/StockPage.h"
#include "store/DocumentNumbers.h"
#include "ui/AccessImportAtStartUp.h"
#include "ui/ButtonIcons.h"
#include "ui/ListView.h"
#include "ui/LoginPanel.h"
#include "ui/MemberPage.h"
#include "ui/Navigation.h"
#include "ui/OptionsPage.h"
#include "ui/PopupMenus.h"
#include "ui/PromotionPage.h"
#include "ui/WindowLayout.h"

namespace varnhold {
namespace {

// The lists whose column widths outlive a run, with their keys in section 列表间距.
const std::pair<const char*, const char*> kSavedLists[] = {
    {"超表5", "表5"},       {"超表6", "表6"},         {"超级列表框7", "表7"},
    {"超级列表框8", "表8"}, {"超级列表框11", "表11"}, {"超级列表框1", "表1"}};

// Lists that show rows as high as 超表5, in the order they take its height.
const char* const kRowHeightTakers[] = {"超级列表框2",  "超表6",        "超级列表框8",
                                        "超级列表框1",  "超级列表框7",  "超级列表框9",
                                        "超级列表框11", "超级列表框10", "超表3"};

// Tile colours of the button pictures, one per upper tab.
const QColor kTabColours[] = {QColor(214, 92, 40), QColor(40, 140, 70), QColor(170, 60, 140),
                              QColor(30, 110, 190), QColor(110, 110, 120)};

template <class T>
T* FindNamed(const QObject* root, const char* name) {
    return root->findChild<T*>(QString::fromUtf8(name));
}

}  // namespace

MainWindow::MainWindow(const QString& runDirectory, QWidget* parent)
    : QWidget(parent),
      runDirectory_(runDirectory),
      runLock_(runDirectory),
      settings_(runDirectory) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Varnhold"));
    setGeometry(50, 50, 963, 699);
    setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
    background_ = BackgroundColour();

    BuildLowerTabs();
    BuildUpperTabs();
    caption_ = AddControl<QLabel>(this, "标签8", {560, 40, 24, 24}, QStringLiteral("地址"));
    statusLabel_ = AddControl<QLabel>(this, "状态栏", {-8, 624, 784, kStatusLineHeight});
    status_ = StatusLine(statusLabel_);
    status_.SetTextColour(StatusLine::kDesignColour);
    // Both labels lie over the lower tab control.
    caption_->raise();
    statusLabel_->raise();
    CreateWindowPopupMenus(this);

    const PageServices services = Services();
    for (QWidget* page : pages_) {
        if (auto* workPage = qobject_cast<WorkPage*>(page)) {
            workPage->Attach(services);
        }
    }
}

MainWindow::~MainWindow() {
    // Destroying the window without closing it still saves what the shutdown saves.
    if (Running()) {
        ShutDown();
    }
}

PageServices MainWindow::Services() {
    return PageServices{&store_, &settings_, status_, runDirectory_};
}

void MainWindow::BuildUpperTabs() {
    upperTabs_ = AddControl<QTabWidget>(this, "高级选择夹1", {0, 0, 784, kUpperTabsHeight});
    for (const QString& caption : UpperTabCaptions()) {
        upperTabs_->addTab(new QWidget(), caption);
    }
    for (const PageButtonDesign& design : PageButtons()) {
        QWidget* tab = upperTabs_->widget(design.tab);
        auto* button = new QToolButton(tab);
        button->setObjectName(design.control);
        button->setText(design.caption);
        button->setIcon(PageButtonIcon(design.glyph, kTabColours[design.tab]));
        button->setIconSize(QSize(36, 36));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setGeometry(design.left, 0, 70, 64);
    }
    const std::pair<const char*, void (MainWindow::*)()> handlers[] = {
        {"图形按钮1", &MainWindow::OpenRetailPage}, {"按钮3", &MainWindow::OpenSupplierPage},
        {"按钮4", &MainWindow::OpenPurchasePage},   {"按钮17", &MainWindow::OpenGoodsEntryPage},
        {"按钮13", &MainWindow::OpenSplitPage},     {"按钮21", &MainWindow::OpenPriceAdjustPage},
        {"按钮5", &MainWindow::OpenPricingPage},    {"按钮11", &MainWindow::OpenMemberPage},
        {"按钮6", &MainWindow::OpenStockPage},      {"按钮8", &MainWindow::OpenDocumentQueryPage},
        {"按钮9", &MainWindow::OpenReportPage},     {"按钮7", &MainWindow::OpenBusinessChartPage},
        {"按钮15", &MainWindow::OpenSharePage},     {"按钮12", &MainWindow::OpenPromotionPage},
        {"按钮10", &MainWindow::OpenOptionsPage},   {"按钮19", &MainWindow::OpenMemoPage}};
    for (const auto& [name, handler] : handlers) {
        connect(FindNamed<QToolButton>(upperTabs_, name), &QToolButton::clicked, this, handler);
    }
}

void MainWindow::BuildLowerTabs() {
    lowerTabs_ = AddControl<QTabWidget>(this, "高级选择夹8", {-1, 93, 889, 554});
    // Pages change only through the page buttons.
    lowerTabs_->tabBar()->hide();
    pages_ = {new RetailPage,  new SupplierPage,      new PurchasePage,      new GoodsEntryPage,
              new StockPage,   new BusinessChartPage, new DocumentQueryPage, new ReportPage,
              new OptionsPage, new SplitPage,         new SharePage,         new PromotionPage,
              new MemberPage,  new MemoPage,          new PriceAdjustPage,   new LoginPanel,
              new PricingPage};
    for (int page = 0; page < kPageCount; ++page) {
        lowerTabs_->addTab(Page(page), LowerPageTitles()[page]);
    }
    connect(static_cast<LoginPanel*>(Page(kLoginPanel)), &LoginPanel::LoginConfirmed, this,
            &MainWindow::ConfirmLogin);
}

void MainWindow::setVisible(bool visible) {
    if (visible && !startedUp_) {
        startedUp_ = true;
        StartUp();
    }
    if (visible && secondCopy_) {
        return;
    }
    QWidget::setVisible(visible);
}

void MainWindow::StartUp() {
    // Before the store and the settings are touched: two copies on one store would give two
    // sales one document number.
    if (!runLock_.TryLock()) {
        secondCopy_ = true;
        QMessageBox::critical(nullptr, windowTitle(), QStringLiteral("错误：程序已经在运行。"));
        return;
    }
    PlaceMainWindow();
    LayoutMainWindow();
    QCoreApplication::processEvents();
    // An old shop's Access store beside the program comes over before the store opens.
    const QString importNote = ImportAccessStoreAtStartUp(runDirectory_, this);
    // The program goes on without a store; the status line tells why.
    const bool storeReady = store_.Prepare(runDirectory_);

    const int starts = ToInt(settings_.ReadSetting(
        QStringLiteral("运行环境"), QStringLiteral("正常启动次数"), QStringLiteral("0")));
    // The count is summed as a real, as the stored text has always been written.
    settings_.WriteSetting(QStringLiteral("运行环境"), QStringLiteral("正常启动次数"),
                           ToText(static_cast<double>(starts) + 1));
    settings_.WriteSetting(QStringLiteral("运行环境"), QStringLiteral("最后启动时间"),
                           DateTimeText(Now()));

    // The counter page sets up its basket grid and the memo board loads its notes here.
    if (storeReady) {
        ShowSalesDocumentNumber();
        // A store that opened may still fail to read (a damaged page).
        if (!store_.LastError().isEmpty()) {
            status_.Show(QStringLiteral("错误：") + store_.LastError());
        } else if (!importNote.isEmpty()) {
            status_.Show(importNote);
        } else if (nameRunDirectory_) {
            status_.Show(QStringLiteral("提示：数据目录：") +
                         QDir::toNativeSeparators(runDirectory_));
        } else {
            status_.Show(QStringLiteral("程序启动完成。"));
        }
    } else {
        status_.Show(QStringLiteral("错误：") + store_.ErrorText());
    }
    if (FrontPage() == kRetailPage) {
        FocusBarcodeBox();
    }
    // Once a day a checked copy of the store, made on a worker thread while the counter works.
    if (storeReady) {
        dailyBackup_.Start(store_.FilePath(), DailyBackupFolder(settings_, runDirectory_), Now(),
                           this, [this](const DailyBackupOutcome& outcome) {
                               const QString text = DailyBackupStatusText(outcome, status_.Text());
                               if (text.isEmpty()) return;
                               if (outcome.kind == DailyBackupOutcome::Kind::Failed) {
                                   status_.ShowError(text);
                               } else {
                                   status_.Show(text);
                               }
                           });
    }
}

QSize MainWindow::ScreenSize() const {
    if (screenOverride_.isValid()) {
        return screenOverride_;
    }
    return screen() != nullptr ? screen()->size() : QSize(1024, 768);
}

void MainWindow::PlaceMainWindow() {
    const QRect place = MainWindowPlace(ScreenSize());
    resize(place.size());
    OnMainWindowResized();
    move(place.topLeft());
    upperTabs_->setCurrentIndex(0);
    lowerTabs_->setCurrentIndex(kRetailPage);
    const auto* model = FindNamed<ListView>(this, "超表5");
    for (const char* name : kRowHeightTakers) {
        FindNamed<ListView>(this, name)->TakeRowHeightFrom(*model);
    }
}

void MainWindow::LayoutMainWindow() {
    background_ = BackgroundColour();
    update();
    const MainWindowPlaces places = LayoutMainWindowPlaces(size());
    upperTabs_->setGeometry(places.upperTabs);
    lowerTabs_->setGeometry(places.lowerTabs);
    caption_->setGeometry(places.caption);
    statusLabel_->setGeometry(places.statusLine);
    for (const auto& [list, key] : kSavedLists) {
        ApplySavedColumnWidths(settings_, FindNamed<ListView>(this, list), QString::fromUtf8(key));
    }
}

void MainWindow::OnMainWindowResized() {
    if (isMinimized()) {
        return;
    }
    const QSize allowed = ClampWindowSize(size());
    if (allowed != size()) {
        resize(allowed);
    }
    LayoutMainWindow();
    PageSwitcher();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnMainWindowResized();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Restoring a minimised window may keep its size, so no resize event would lay it out.
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized()) {
            OnMainWindowResized();
        }
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter(this).fillRect(rect(), background_);
}

void MainWindow::SelectPage(int page) { lowerTabs_->setCurrentIndex(page); }

int MainWindow::FrontPage() const { return lowerTabs_->currentIndex(); }

void MainWindow::PageSwitcher() {
    const int page = FrontPage();
    caption_->setText(PageCaption(upperTabs_->tabText(upperTabs_->currentIndex()), page));
    if (page == kRetailPage) {
        FocusBarcodeBox();
    }
    QWidget* front = Page(page);
    ControlPlaces places;
    QHash<QString, QWidget*> controls;
    for (const QString& name : PageLayoutControls(page)) {
        if (auto* control = front->findChild<QWidget*>(name)) {
            controls.insert(name, control);
            places.insert(name, control->geometry());
        }
    }
    LayoutPage(page, lowerTabs_->size(), places);
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        it.value()->setGeometry(places.value(it.key()));
    }
    if (auto* workPage = qobject_cast<WorkPage*>(front)) {
        workPage->AfterLayout();
    }
    QCoreApplication::processEvents();
}

void MainWindow::OpenPage(int page) {
    const PageButtonDesign* button = ButtonOfPage(page);
    if (button != nullptr && button->clearsStatus) {
        status_.Clear();
    }
    SelectPage(page);
    auto* workPage = qobject_cast<WorkPage*>(Page(page));
    if (workPage != nullptr) {
        workPage->PrepareOpening();
    }
    PageSwitcher();
    if (workPage != nullptr) {
        workPage->FinishOpening();
    }
}

void MainWindow::OpenRetailPage() {
    status_.Clear();
    SelectPage(kRetailPage);
    FocusBarcodeBox();
    PageSwitcher();
    QCoreApplication::processEvents();
    ShowSalesDocumentNumber();
}

void MainWindow::OpenSupplierPage() { OpenPage(kSupplierPage); }
void MainWindow::OpenPurchasePage() { OpenPage(kPurchasePage); }
void MainWindow::OpenGoodsEntryPage() { OpenPage(kGoodsEntryPage); }
void MainWindow::OpenSplitPage() { OpenPage(kSplitPage); }
void MainWindow::OpenPriceAdjustPage() { OpenPage(kPriceAdjustPage); }
void MainWindow::OpenPricingPage() { OpenPage(kPricingPage); }
void MainWindow::OpenMemberPage() { OpenPage(kMemberPage); }
void MainWindow::OpenStockPage() { OpenPage(kStockPage); }
void MainWindow::OpenDocumentQueryPage() { OpenPage(kDocumentQueryPage); }
void MainWindow::OpenReportPage() { OpenPage(kReportPage); }
void MainWindow::OpenBusinessChartPage() { OpenPage(kBusinessChartPage); }
void MainWindow::OpenSharePage() { OpenPage(kSharePage); }
void MainWindow::OpenPromotionPage() { OpenPage(kPromotionPage); }
void MainWindow::OpenOptionsPage() { OpenPage(kOptionsPage); }
void MainWindow::OpenMemoPage() { OpenPage(kMemoPage); }

void MainWindow::ConfirmLogin() {
    SelectPage(kRetailPage);
    upperTabs_->setVisible(true);
}

void MainWindow::FocusBarcodeBox() {
    if (auto* barcode = FindNamed<QLineEdit>(Page(kRetailPage), "编辑框1")) {
        barcode->setFocus();
    }
}

void MainWindow::ShowSalesDocumentNumber() {
    if (store_.IsOpen()) {
        FindNamed<QLabel>(Page(kRetailPage), "透明标签2")->setText(SalesDocumentNumber(store_));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (Running()) {
        ShutDown();
    }
    event->accept();
}

void MainWindow::ShutDown() {
    shutDown_ = true;
    // A copy cut short is deleted; the next start makes it again.
    dailyBackup_.Stop();
    for (const auto& [list, key] : kSavedLists) {
        SaveColumnWidths(settings_, FindNamed<ListView>(this, list), QString::fromUtf8(key));
    }
    SaveDocumentListWidths();
    SaveReportListWidths();
    SaveMemoText();
    // The next copy may start now.
    runLock_.Unlock();
}

void MainWindow::SaveDocumentListWidths() {
    // 标签4 names the kind of document 超级列表框9 shows; each kind keeps its own widths.
    const QString kind = FindNamed<QLabel>(this, "标签4")->text();
    const std::pair<const char*, const char*> keys[] = {{"销售单", "表91"},
                                                        {"进货单", "表92"},
                                                        {"销售详单", "表93"},
                                                        {"进货详单", "表94"},
                                                        {"调价单", "表95"}};
    const auto* list = FindNamed<ListView>(this, "超级列表框9");
    for (const auto& [caption, key] : keys) {
        if (kind == QString::fromUtf8(caption) && list->ColumnCount() > 0) {
            SaveColumnWidths(settings_, list, QString::fromUtf8(key));
        }
    }
}

void MainWindow::SaveReportListWidths() {
    const int kind = static_cast<ReportPage*>(Page(kReportPage))->LastReportKind();
    const auto* list = FindNamed<ListView>(this, "超级列表框10");
    if (kind == 3 || kind == 4) {
        SaveColumnWidths(settings_, list, QStringLiteral("表102"));
    } else if (kind == 1 || kind == 2) {
        SaveColumnWidths(settings_, list, QStringLiteral("表101"));
    }
}

void MainWindow::SaveMemoText() {
    const auto* memo = FindNamed<QPlainTextEdit>(this, "编辑框9");
    const QString path = runDirectory_ + QStringLiteral("/备忘录.txt");
    // The file is written only when this run changed its text, so that bytes the GBK decoder
    // cannot read and the file's own line ends survive a run that merely showed it, and a run
    // that never showed it does not wipe it.
    if (QFile::exists(path) && !static_cast<MemoPage*>(Page(kMemoPage))->MemoTextChanged()) {
        return;
    }
    // Lines end as in a Windows edit box. All or nothing: a failed write (a full disk, a kill)
    // leaves the old text; there is no one left to tell at shutdown.
    ReplaceFileContents(
        path, ToGbk(memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
}

}  // namespace varnhold

#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "common/Convert.h"
#include "ui/AccessImportAtStartUp.h"
#include "ui/ButtonIcons.h"
#include "ui/WindowLayout.h"

namespace varnhold {
namespace {

// Tile colours of the button pictures, one per upper tab.
const QColor kTabColours[] = {QColor(214, 92, 40), QColor(40, 140, 70), QColor(170, 60, 140),
                              QColor(30, 110, 190), QColor(110, 110, 120)};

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

    // Only the counter, in front from the start, is built with the window; every other page is
    // built when it is first opened (or asked for), so that the window opens quickly.
    BuildPage(kRetailPage);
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
    // Each tab's buttons from left to right, so that the keyboard visits them in that order:
    // those of the pages and those that open a window.
    struct Placed {
        const PageButtonDesign* design;
        std::function<void()> press;
    };
    std::vector<Placed> buttoned;
    for (const PageDesign& page : PageTable()) {
        if (page.button) {
            buttoned.push_back({&*page.button, [this, number = page.number] { OpenPage(number); }});
        }
    }
    for (const WindowButtonDesign& opens : WindowButtons()) {
        buttoned.push_back({&opens.button, [this, open = opens.open] { open(*this); }});
    }
    std::ranges::sort(buttoned, {}, [](const Placed& placed) {
        return std::pair(placed.design->tab, placed.design->left);
    });
    for (const Placed& placed : buttoned) {
        const PageButtonDesign& design = *placed.design;
        auto* button = new QToolButton(upperTabs_->widget(design.tab));
        button->setObjectName(design.control);
        button->setText(design.caption);
        button->setIcon(PageButtonIcon(design.glyph, kTabColours[design.tab]));
        button->setIconSize(QSize(36, 36));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setGeometry(design.left, 0, 70, 64);
        connect(button, &QToolButton::clicked, this, placed.press);
    }
}

void MainWindow::BuildLowerTabs() {
    lowerTabs_ = AddControl<QTabWidget>(this, "高级选择夹8", {-1, 93, 889, 554});
    // Pages change only through the page buttons.
    lowerTabs_->tabBar()->hide();
    for (const PageDesign& design : PageTable()) {
        lowerTabs_->insertTab(design.number, new QWidget(), design.title);
    }
    pages_.assign(PageTable().size(), nullptr);
}

WorkPage* MainWindow::Page(int page) {
    WorkPage* built = pages_.at(static_cast<size_t>(page));
    return built != nullptr ? built : BuildPage(page);
}

WorkPage* MainWindow::BuildPage(int number) {
    const PageDesign& design = PageTable()[static_cast<size_t>(number)];
    WorkPage* page = design.make(*this);
    pages_[static_cast<size_t>(number)] = page;
    QWidget* placeholder = lowerTabs_->widget(number);
    {
        // The page takes its place without the front page changing.
        const QSignalBlocker quiet(lowerTabs_);
        const int front = lowerTabs_->currentIndex();
        lowerTabs_->removeTab(number);
        lowerTabs_->insertTab(number, page, design.title);
        lowerTabs_->setCurrentIndex(front);
    }
    // In its place at once, not only at the tab control's next layout.
    page->setGeometry(placeholder->geometry());
    delete placeholder;
    page->Attach(Services());
    // Built after start-up: it catches up with what start-up gave the pages.
    if (startedUp_) page->ApplyKeptColumnWidths();
    if (storeReady_) {
        const varnhold::Status started = page->StartUp();
        if (!started) status_.ShowError(started.Reason());
    }
    return page;
}

std::vector<WorkPage*> MainWindow::BuiltPages() const {
    std::vector<WorkPage*> built;
    for (WorkPage* page : pages_) {
        if (page != nullptr) built.push_back(page);
    }
    return built;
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
    const std::optional<StatusNote> importNote = ImportAccessStoreAtStartUp(runDirectory_, this);
    // The program goes on without a store; the status line tells why.
    const varnhold::Status storeReady = store_.Prepare(runDirectory_);
    storeReady_ = storeReady.Ok();

    const int starts = ToInt(settings_.ReadSetting(
        QStringLiteral("运行环境"), QStringLiteral("正常启动次数"), QStringLiteral("0")));
    // Summed as a real, the count cannot overflow whatever the file holds; whole counts are
    // written without decimals. Both keys go in one write of the file: each write waits for the
    // disk.
    settings_.WriteSettings(
        QStringLiteral("运行环境"),
        {{QStringLiteral("正常启动次数"), ToText(static_cast<double>(starts) + 1)},
         {QStringLiteral("最后启动时间"), DateTimeText(Now())}});

    if (storeReady) {
        // A store that opened may still fail to read (a damaged page): the first failure shows.
        varnhold::Status started = varnhold::Done();
        for (WorkPage* page : BuiltPages()) {
            const varnhold::Status pageStarted = page->StartUp();
            if (started && !pageStarted) started = pageStarted;
        }
        if (!started) {
            status_.ShowError(started.Reason());
        } else if (importNote) {
            status_.ShowNote(*importNote);
        } else if (nameRunDirectory_) {
            status_.Show(QStringLiteral("提示：数据目录：") +
                         QDir::toNativeSeparators(runDirectory_));
        } else {
            status_.Show(QStringLiteral("程序启动完成。"));
        }
    } else {
        status_.ShowError(storeReady.Reason());
    }
    // The page in front takes the keyboard where its layout puts it.
    PageSwitcher();
    // Once a day a checked copy of the store, made on a worker thread while the counter works.
    // The store is checked there too; a damaged one is told in a window, with the way back.
    if (storeReady) {
        const BackupFolder folder = DailyBackupFolder(settings_, runDirectory_);
        dailyBackup_.Start(
            store_.FilePath(), folder, Now(), this,
            [this, folder](const DailyBackupResult& result) {
                if (const std::optional<StatusNote> note =
                        DailyBackupStatus(result, status_.Text(), status_.ShowsError())) {
                    status_.ShowNote(*note);
                }
                if (result && result->kind == DailyBackupOutcome::Kind::StoreDamaged) {
                    ShowDamagedStoreNotice(result->soundCopy, folder.path);
                }
            });
    } else if (QuickCheckStore(store_.FilePath(), true) == StoreCheck::Damaged) {
        // A store too damaged to open at all.
        const BackupFolder folder = DailyBackupFolder(settings_, runDirectory_);
        ShowDamagedStoreNotice(NewestSoundDailyCopy(folder.path), folder.path);
    }
}

void MainWindow::ShowDamagedStoreNotice(const QString& soundCopy, const QString& backupFolder) {
    QMessageBox notice(QMessageBox::Critical, QStringLiteral("数据库已损坏"),
                       DamagedStoreNotice(soundCopy, runDirectory_, backupFolder), QMessageBox::Ok,
                       this);
    // The command can be copied from the box.
    notice.setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice.exec();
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
}

void MainWindow::LayoutMainWindow() {
    background_ = BackgroundColour();
    update();
    const MainWindowPlaces places = LayoutMainWindowPlaces(size());
    upperTabs_->setGeometry(places.upperTabs);
    lowerTabs_->setGeometry(places.lowerTabs);
    caption_->setGeometry(places.caption);
    statusLabel_->setGeometry(places.statusLine);
    for (WorkPage* page : BuiltPages()) page->ApplyKeptColumnWidths();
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

void MainWindow::SelectPage(int page) {
    Page(page);
    lowerTabs_->setCurrentIndex(page);
}

int MainWindow::FrontPage() const { return lowerTabs_->currentIndex(); }

void MainWindow::PageSwitcher() {
    const int page = FrontPage();
    caption_->setText(PageCaption(upperTabs_->tabText(upperTabs_->currentIndex()),
                                  PageTable()[static_cast<size_t>(page)].name));
    Page(page)->LayOut(lowerTabs_->size());
}

void MainWindow::OpenPage(int page) {
    const PageDesign& design = PageTable()[static_cast<size_t>(page)];
    if (design.button && design.button->clearsStatus) {
        status_.Clear();
    }
    SelectPage(page);
    Page(page)->PrepareOpening();
    PageSwitcher();
    // The page shows laid out before its opening work, which may take a while.
    QCoreApplication::processEvents();
    Page(page)->FinishOpening();
}

void MainWindow::ConfirmLogin() {
    SelectPage(kRetailPage);
    upperTabs_->setVisible(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (Running()) {
        for (WorkPage* page : BuiltPages()) {
            if (!page->MayClose()) {
                event->ignore();
                return;
            }
        }
        ShutDown();
    }
    event->accept();
}

void MainWindow::ShutDown() {
    shutDown_ = true;
    // A copy cut short is deleted; the next start makes it again.
    dailyBackup_.Stop();
    // A library still loading stops; its entries are freed.
    library_.Release();
    // A page never built has nothing of this run to save: what it keeps stays as stored.
    for (WorkPage* page : BuiltPages()) page->ShutDown();
    // The next copy may start now.
    runLock_.Unlock();
}

}  // namespace varnhold

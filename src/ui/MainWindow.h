#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

#include "app/BarcodeLibrary.h"
#include "app/DailyBackup.h"
#include "app/RunDirectoryLock.h"
#include "app/SettingsFile.h"
#include "store/StoreDatabase.h"
#include "ui/Navigation.h"
#include "widgets/StatusLine.h"
#include "widgets/WorkPage.h"

class QLabel;
class QTabWidget;

namespace varnhold {

// The program's only lasting window. Showing it the first time runs StartUp before it appears;
// closing or destroying it runs ShutDown once. Only one window at a time runs in a run
// directory: a second one only says so in a message box and stays hidden.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    static QColor BackgroundColour() { return {0, 96, 192}; }

    explicit MainWindow(const QString& runDirectory, QWidget* parent = nullptr);
    ~MainWindow() override;

    QString RunDirectory() const { return runDirectory_; }
    // The screen size PlaceMainWindow fits the window to, instead of the real screen's.
    void UseScreenSize(QSize screen) { screenOverride_ = screen; }
    // A start-up without trouble then names the run directory in the status line: the shop's
    // files are not beside the program, and the user should learn where they are.
    void NameRunDirectoryAtStartUp() { nameRunDirectory_ = true; }

    // What pages use: the store, the settings file, the status line.
    PageServices Services();
    StoreDatabase& Store() { return store_; }
    SettingsFile& Settings() { return settings_; }
    StatusLine Status() const { return status_; }
    // The run's million-barcode library, handed to the pages that load or consult it.
    BarcodeLibrary& Library() { return library_; }

    void setVisible(bool visible) override;
    // True when start-up found another copy of the program running in the run directory: the
    // window then touched neither the store nor the settings, and the process should end.
    bool RefusedAsSecondCopy() const { return secondCopy_; }

    void StartUp();
    void PlaceMainWindow();
    void LayoutMainWindow();
    void OnMainWindowResized();
    void ShutDown();

    // Brings page n of the lower tab control to the front.
    void SelectPage(int page);
    // Lays out the front page and writes the page caption.
    void PageSwitcher();
    int FrontPage() const;
    // Page n, built when first asked for: a page costs start-up time only once it is used.
    WorkPage* Page(int page);

    // What a page button does: the status line emptied where the button says so, the page
    // brought to the front and laid out, and the page's own opening work before and after.
    void OpenPage(int page);
    // The handlers of the page buttons.
    void OpenRetailPage() { OpenPage(kRetailPage); }
    void OpenSupplierPage() { OpenPage(kSupplierPage); }
    void OpenPurchasePage() { OpenPage(kPurchasePage); }
    void OpenGoodsEntryPage() { OpenPage(kGoodsEntryPage); }
    void OpenSplitPage() { OpenPage(kSplitPage); }
    void OpenPriceAdjustPage() { OpenPage(kPriceAdjustPage); }
    void OpenPricingPage() { OpenPage(kPricingPage); }
    void OpenMemberPage() { OpenPage(kMemberPage); }
    void OpenStockPage() { OpenPage(kStockPage); }
    void OpenDocumentQueryPage() { OpenPage(kDocumentQueryPage); }
    void OpenReportPage() { OpenPage(kReportPage); }
    void OpenBusinessChartPage() { OpenPage(kBusinessChartPage); }
    void OpenSharePage() { OpenPage(kSharePage); }
    void OpenPromotionPage() { OpenPage(kPromotionPage); }
    void OpenOptionsPage() { OpenPage(kOptionsPage); }
    void OpenMemoPage() { OpenPage(kMemoPage); }
    // 登陆按钮 of the login panel.
    void ConfirmLogin();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildUpperTabs();
    void BuildLowerTabs();
    WorkPage* BuildPage(int page);
    // The pages built so far, in page order.
    std::vector<WorkPage*> BuiltPages() const;
    QSize ScreenSize() const;
    // Says in a window that the store failed its check, and which copy and command bring it
    // back (or that there is no sound copy in the folder).
    void ShowDamagedStoreNotice(const QString& soundCopy, const QString& backupFolder);
    bool Running() const { return startedUp_ && !secondCopy_ && !shutDown_; }

    QString runDirectory_;
    RunDirectoryLock runLock_;
    SettingsFile settings_;
    StoreDatabase store_;
    QTabWidget* upperTabs_ = nullptr;
    QTabWidget* lowerTabs_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    StatusLine status_;
    // In page order, owned by the lower tab control; null until the page is built, while an
    // empty widget holds its place in the lower tab control.
    std::vector<WorkPage*> pages_;
    QColor background_;
    QSize screenOverride_;
    bool startedUp_ = false;
    bool storeReady_ = false;
    bool secondCopy_ = false;
    bool shutDown_ = false;
    bool nameRunDirectory_ = false;
    BarcodeLibrary library_;
    // Declared last: destroyed first, it stops its worker before anything it reports to goes.
    DailyBackup dailyBackup_;
};

}  // namespace varnhold

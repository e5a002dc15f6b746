/*
 * Lays out the share chart page and draws the chart on demand. The page has a left panel with
 * three kind buttons, a draw button and a period panel, and a pie chart view beside that panel.
 * Pressing the draw button reads the chosen kind and period and has the free DrawShareChart fill
 * settings_. The view then shows settings_, and the status line gets the text or the failure.
 * settings_ is the state shared between drawing, the view and Chart().
 */
#include "analysis/SharePage.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/ChartViews.h"
#include "analysis/ShareData.h"
#include "widgets/PageLayout.h"

namespace varnhold {

SharePage::SharePage(QWidget* parent) : WorkPage(parent) {
    setObjectName(QStringLiteral("SharePage"));
    panel_ = AddControl<QFrame>(this, "图片框4", {8, 32, 184, 484});

    AddControl<QLabel>(panel_, "透明标签7", {8, 6, 168, 20}, QStringLiteral("图表类型"));
    supplierPurchases_ = AddControl<QRadioButton>(panel_, "单选框4", {8, 30, 168, 24},
                                                  QStringLiteral("供货商供货金额占比"));
    categorySales_ = AddControl<QRadioButton>(panel_, "单选框8", {8, 56, 168, 24},
                                              QStringLiteral("品类销售占比"));
    categoryPurchases_ = AddControl<QRadioButton>(panel_, "单选框11", {8, 82, 168, 24},
                                                  QStringLiteral("品类进货占比"));
    MakeOneChoice({supplierPurchases_, categorySales_, categoryPurchases_});
    supplierPurchases_->setChecked(true);
    drawButton_ =
        AddControl<QPushButton>(panel_, "按钮1", {8, 114, 168, 36}, QStringLiteral("绘制图表"));

    // The period panel sits at 160 within the panel, just below the draw button, which ends at
    // 150.
    period_ = AddPeriodPanel(
        panel_, {"图片框5", "月历3", "透明标签11", "单选框7", "单选框6", "单选框5"}, {0, 160});
    // The month span is preset, so a first draw covers the month of the calendar's date.
    period_.month->setChecked(true);

    chart_ = AddControl<PieChartView>(this, "饼形图控件1", {192, 32, 625, 488});
    connect(drawButton_, &QPushButton::clicked, this, &SharePage::DrawShareChart);
}

void SharePage::LayOut(QSize area) { LayOutPanelAndList(panel_, chart_, area); }

void SharePage::DrawShareChart() {
    // The first chosen of each group of buttons; none chosen leaves the kind or the span open.
    const ShareKind kind = supplierPurchases_->isChecked()   ? ShareKind::SupplierPurchases
                           : categorySales_->isChecked()     ? ShareKind::CategorySales
                           : categoryPurchases_->isChecked() ? ShareKind::CategoryPurchases
                                                             : ShareKind::None;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // PeriodSpan::None is the span used when no span button is chosen; the collectors then yield
    // no groups.
    const Result<std::optional<QString>> drawn =
        varnhold::DrawShareChart(*Store(), kind, period_.ChosenPeriod(PeriodSpan::None), settings_);
    // The view is shown even on failure, because the draw left settings_ with no slices when an
    // amount was beyond range.
    chart_->Show(settings_);
    QGuiApplication::restoreOverrideCursor();
    if (!drawn) {
        Status().ShowError(drawn.Reason());
    } else if (*drawn) {
        Status().Show(**drawn);
    }
}

}  // namespace varnhold

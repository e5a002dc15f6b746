#include "ui/Navigation.h"

namespace varnhold {

const QStringList& UpperTabCaptions() {
    static const QStringList captions = {QStringLiteral("商品销售"), QStringLiteral("进货管理"),
                                         QStringLiteral("会员业务"), QStringLiteral("数据查询"),
                                         QStringLiteral("其它")};
    return captions;
}

const QStringList& LowerPageTitles() {
    static const QStringList titles = {
        QStringLiteral("销售"),     QStringLiteral("添加供货商"), QStringLiteral("进货"),
        QStringLiteral("信息补全"), QStringLiteral("库存"),       QStringLiteral("柱图"),
        QStringLiteral("单据"),     QStringLiteral("报表"),       QStringLiteral("界面"),
        QStringLiteral("拆分"),     QStringLiteral("占比"),       QStringLiteral("活动"),
        QStringLiteral("会员"),     QStringLiteral("记事板"),     QStringLiteral("调价"),
        QStringLiteral("登陆"),     QStringLiteral("定价")};
    return titles;
}

QString PageNameText(int page) {
    static const QStringList names = {QStringLiteral("前台零售"), QStringLiteral("供货商设置"),
                                      QStringLiteral("进货"),     QStringLiteral("商品信息增补"),
                                      QStringLiteral("当前库存"), QStringLiteral("经营图表"),
                                      QStringLiteral("单据查询"), QStringLiteral("报表"),
                                      QStringLiteral("选项"),     QStringLiteral("商品拆分"),
                                      QStringLiteral("占比分析"), QStringLiteral("举办活动"),
                                      QStringLiteral("新增会员"), QStringLiteral("备忘录"),
                                      QStringLiteral("价格调整"), QString(),
                                      QStringLiteral("补充定价")};
    const QString name = names.value(page);
    return name.isEmpty() ? QString() : QStringLiteral(" ＞ ") + name;
}

QString PageCaption(const QString& upperTabCaption, int page) {
    const QString name = PageNameText(page);
    return name.isEmpty() ? QString() : QStringLiteral("当前页：") + upperTabCaption + name;
}

const QList<PageButtonDesign>& PageButtons() {
    static const QList<PageButtonDesign> buttons = {
        {QStringLiteral("图形按钮1"), QStringLiteral("零售"), QStringLiteral("售"), 0, 2,
         kRetailPage, true},
        {QStringLiteral("按钮3"), QStringLiteral("供货商设置"), QStringLiteral("供"), 1, 2,
         kSupplierPage, true},
        {QStringLiteral("按钮4"), QStringLiteral("进货"), QStringLiteral("进"), 1, 73,
         kPurchasePage, true},
        {QStringLiteral("按钮17"), QStringLiteral("商品增补"), QStringLiteral("增"), 1, 144,
         kGoodsEntryPage, true},
        {QStringLiteral("按钮13"), QStringLiteral("商品拆分"), QStringLiteral("拆"), 1, 215,
         kSplitPage, true},
        {QStringLiteral("按钮21"), QStringLiteral("价格调整"), QStringLiteral("调"), 1, 286,
         kPriceAdjustPage, false},
        {QStringLiteral("按钮5"), QStringLiteral("补充定价"), QStringLiteral("定"), 1, 357,
         kPricingPage, false},
        {QStringLiteral("按钮11"), QStringLiteral("新增会员"), QStringLiteral("会"), 2, 2,
         kMemberPage, false},
        {QStringLiteral("按钮6"), QStringLiteral("当前库存"), QStringLiteral("库"), 3, 2,
         kStockPage, true},
        {QStringLiteral("按钮8"), QStringLiteral("单据查询"), QStringLiteral("单"), 3, 73,
         kDocumentQueryPage, true},
        {QStringLiteral("按钮9"), QStringLiteral("报表"), QStringLiteral("表"), 3, 144, kReportPage,
         true},
        {QStringLiteral("按钮7"), QStringLiteral("经营图表"), QStringLiteral("图"), 3, 215,
         kBusinessChartPage, true},
        {QStringLiteral("按钮15"), QStringLiteral("占比分析"), QStringLiteral("占"), 3, 286,
         kSharePage, true},
        {QStringLiteral("按钮12"), QStringLiteral("举办活动"), QStringLiteral("活"), 4, 2,
         kPromotionPage, false},
        {QStringLiteral("按钮10"), QStringLiteral("选项"), QStringLiteral("选"), 4, 74,
         kOptionsPage, true},
        {QStringLiteral("按钮19"), QStringLiteral("备忘录"), QStringLiteral("记"), 4, 145,
         kMemoPage, false},
    };
    return buttons;
}

const PageButtonDesign* ButtonOfPage(int page) {
    for (const PageButtonDesign& button : PageButtons()) {
        if (button.page == page) {
            return &button;
        }
    }
    return nullptr;
}

}  // namespace varnhold

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "app/SettingsFile.h"
#include "ui/CatalogueWindowTest.h"

namespace varnhold {
namespace {

// The barcode column of the goods entry, split and pricing lists.
class CatalogueColumnWidthsWindowTest : public test::CatalogueWindowTest {
protected:
    void SetUp() override {
        CatalogueWindowTest::SetUp();
        AddCatalogue({"商品类别", "商品条码", "商品名称"}, {"饮料", kBarcode, "康师傅红茶"});
    }
    int BarcodeWidth(ListView* list) {
        return QFontMetrics(list->font()).horizontalAdvance(kBarcode);
    }

    static constexpr const char* kBarcode = "6901234567892";
    static constexpr int kBarcodeColumn = 2;
    // Page button and list of the three pages.
    const std::tuple<const char*, const char*> pages_[3] = {
        {"按钮17", "超级列表框7"}, {"按钮13", "超级列表框11"}, {"按钮5", "超表3"}};
};

// Without widths of an earlier run, 13-digit barcodes show whole on every catalogue page.
TEST_F(CatalogueColumnWidthsWindowTest, ThirteenDigitBarcodesShowWhole) {
    for (const auto& [button, name] : pages_) {
        Press(button, 1);
        ListView* list = Control<ListView>(name);
        ASSERT_EQ(list->CellText(0, kBarcodeColumn), kBarcode) << name;
        EXPECT_GT(list->ColumnWidth(kBarcodeColumn), BarcodeWidth(list)) << name;
        // The other columns keep their design widths.
        EXPECT_EQ(list->ColumnWidth(3), 150) << name;
    }
}

// Widths the user stored are kept exactly, a barcode column too narrow for the codes as well;
// a width set during the run stays through the next opening.
TEST_F(CatalogueColumnWidthsWindowTest, StoredAndUserSetWidthsAreKept) {
    ASSERT_TRUE(SettingsFile(dir.Path()).WriteSetting("列表间距", "表7", "70；60；40；"));
    window.resize(window.width() + 10, window.height());  // the layout applies stored widths
    ListView* entry = Control<ListView>("超级列表框7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry->ColumnWidth(kBarcodeColumn) == 40; }));
    Press("按钮17", 1);
    EXPECT_EQ(entry->RowCount(), 1);
    EXPECT_EQ(entry->ColumnWidth(kBarcodeColumn), 40);

    Press("按钮13", 1);
    ListView* split = Control<ListView>("超级列表框11");
    split->SetColumnWidth(kBarcodeColumn, 55);
    Press("按钮5", 1);
    Press("按钮13", 1);
    EXPECT_EQ(split->RowCount(), 1);
    EXPECT_EQ(split->ColumnWidth(kBarcodeColumn), 55);
}

}  // namespace
}  // namespace varnhold

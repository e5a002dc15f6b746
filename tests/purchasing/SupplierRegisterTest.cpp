#include <gtest/gtest.h>

#include "purchasing/SupplierRegister.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

class SupplierRegisterTest : public test::StoreTest {};

// A position that no record has (none chosen, or a list older than the table) changes
// nothing; at the position of a record, at most two fields change at a time.
TEST_F(SupplierRegisterTest, ModificationsNeedARecordAndKeepFiveFields) {
    Add("供货商信息", {{"名称", "宏达商行"}, {"地址", "东街1号"}, {"电话", "111"}});
    SupplierRecord changed = ListSuppliers(store_).Value().at(0);
    changed.phone = QStringLiteral("222");
    changed.mainBusiness = QStringLiteral("日用百货");
    for (const int position : {-1, 1, 1000}) {
        EXPECT_FALSE(ModifySupplierRecord(store_, position, changed)) << position;
    }
    EXPECT_EQ(ListSuppliers(store_).Value().at(0).phone, "111");

    SupplierRecord tooMuch = changed;
    tooMuch.address = QStringLiteral("西街2号");
    EXPECT_FALSE(ModifySupplierRecord(store_, 0, tooMuch));
    EXPECT_TRUE(ModifySupplierRecord(store_, 0, changed));
    EXPECT_EQ(Records("供货商信息").size(), 1u);
    EXPECT_EQ(Records("供货商信息").at(0)["电话"], "222");
    EXPECT_EQ(Records("供货商信息").at(0)["主业务"], "日用百货");
}

}  // namespace
}  // namespace varnhold

/*
 * Tests member cards and card types against the stored tables, using the shared store fixture.
 * Helpers read 会员卡类型, 会员表 and 会员充值记录 back as plain text rows, so each check sees what was actually
 * written. The tests cover the default card types, the naming and discount rules for types,
 * registering with a hashed password, changing a member, cent-exact top-ups and search. Refusals
 * are checked by their exact message, and also by showing that nothing was stored.
 */
#include <gtest/gtest.h>

#include "common/PasswordHash.h"
#include "store/Members.h"
#include "support/StoreFiles.h"
#include "support/StoreFixture.h"

namespace varnhold {
namespace {

class MembersTest : public test::StoreTest {
protected:
    // Each card type as 卡类型/折扣, in table order.
    QStringList CardTypes() {
        QStringList types;
        for (const test::Fields& r : Records("会员卡类型")) types << r["卡类型"] + '/' + r["折扣"];
        return types;
    }
    // Returns 0 when the type is missing, after marking the test failed; passing 0 to SaveCardType
    // adds a new type.
    long long CardTypeId(const QString& name) {
        const Result<std::vector<CardType>> types = ListCardTypes(store_);
        for (const CardType& type : types.ValueOr({})) {
            if (type.name == name) return type.rowId;
        }
        ADD_FAILURE() << "no card type " << name.toStdString();
        return 0;
    }
    // Defaults to 9折卡 with an empty password. On refusal it marks the test failed and returns an
    // empty record, so the test can go on.
    MemberRecord Register(const QString& account, const QString& type = "9折卡",
                          const QString& password = "") {
        const Result<MemberRecord> member =
            RegisterMember(store_, {"张三", "13912345678", account, type, password});
        EXPECT_TRUE(member) << member.Reason().toStdString();
        return member.ValueOr({});
    }
    // Reads the stored row by account, so a test sees the fields as written, hashed password
    // included.
    test::Fields Member(const QString& account) {
        for (const test::Fields& r : Records("会员表")) {
            if (r["账号"] == account) return r;
        }
        ADD_FAILURE() << "no member " << account.toStdString();
        return {};
    }
    // Each top-up as 账号/金额/充值后余额/录入时间.
    QStringList TopUps() {
        QStringList rows;
        for (const test::Fields& r : Records("会员充值记录")) {
            rows << QStringList{r["账号"], r["金额"], r["充值后余额"], r["录入时间"]}.join('/');
        }
        return rows;
    }
    // A trigger that aborts every insert into the table, so the store itself refuses the write,
    // whatever code makes it.
    void Refuse(const QString& table) {
        ASSERT_TRUE(store_.Connection().Execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"%1\" "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table)));
    }
};

// A new store starts with the usual card types; a shop that removes some keeps its choice when
// the program starts again, and an older store that gets the table gets them too.
TEST_F(MembersTest, DefaultCardTypesComeOnceWithTheirTable) {
    // The discount is a percentage of the price: 100 is no discount and 90 is 9折.
    const QStringList defaults = {"普通卡/100", "95折卡/95", "9折卡/90", "85折卡/85", "8折卡/80"};
    EXPECT_EQ(CardTypes(), defaults);

    for (const QString& name : {"普通卡", "95折卡", "9折卡", "85折卡", "8折卡"}) {
        ASSERT_TRUE(RemoveCardType(store_, CardTypeId(name)));
    }
    // Preparing again over a table that exists, even an empty one, must not bring back the removed
    // defaults.
    ASSERT_TRUE(store_.Prepare(dir_.Path()));
    EXPECT_EQ(CardTypes(), QStringList());

    ASSERT_TRUE(store_.Connection().Execute("DROP TABLE 会员卡类型"));
    // Once the table is gone, Prepare creates it and fills it with the defaults again.
    ASSERT_TRUE(store_.Prepare(dir_.Path()));
    EXPECT_EQ(CardTypes(), defaults);
}

TEST_F(MembersTest, CardTypesAreAddedChangedAndRemovedWithinTheirRules) {
    // The name is trimmed, and the full-width digits "７５" are read as the discount 75.
    ASSERT_TRUE(SaveCardType(store_, 0, " 金卡 ", "７５"));
    EXPECT_EQ(CardTypes().last(), "金卡/75");

    const struct {
        const char* name;
        const char* percent;
        const char* reason;
    } refused[] = {
        {"", "90", "请输入会员卡类型的名称。"},
        {"9折卡", "90", "会员卡类型“9折卡”已经存在。"},
        {"钻石贵宾卡片", "90", "会员卡类型的名称不能超过10个字节。"},
        {"银卡", "0", "折扣须是1到100之间的整数（100为不打折，90为9折）。"},
        {"银卡", "101", "折扣须是1到100之间的整数（100为不打折，90为9折）。"},
        {"银卡", "8.5", "折扣须是1到100之间的整数（100为不打折，90为9折）。"},
        {"银卡", "", "折扣须是1到100之间的整数（100为不打折，90为9折）。"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(SaveCardType(store_, 0, QString::fromUtf8(c.name), c.percent).Reason(),
                  QString::fromUtf8(c.reason))
            << c.name << ' ' << c.percent;
    }
    // Five defaults plus 金卡: none of the refused saves added a row.
    EXPECT_EQ(CardTypes().size(), 6);

    // Renaming a type carries its members along; a type held by members stays.
    Register("A1", "金卡");
    Register("A2", "金卡");
    Register("B1", "9折卡");
    // Renaming onto an existing name is refused even for the type's own id.
    EXPECT_EQ(SaveCardType(store_, CardTypeId("金卡"), "9折卡", "75").Reason(),
              "会员卡类型“9折卡”已经存在。");
    ASSERT_TRUE(SaveCardType(store_, CardTypeId("金卡"), "白金卡", "70"));
    EXPECT_EQ(CardTypes().last(), "白金卡/70");
    EXPECT_EQ(Member("A1")["会员类别"], "白金卡");
    EXPECT_EQ(Member("A2")["会员类别"], "白金卡");
    EXPECT_EQ(Member("B1")["会员类别"], "9折卡");

    // The refusal counts the holders: A1 and A2 make 2.
    EXPECT_EQ(RemoveCardType(store_, CardTypeId("白金卡")).Reason(),
              "还有2位会员持有“白金卡”，不能删除这种会员卡类型。");
    // 8折卡 has no members, so it can go; the renamed 白金卡 keeps its place at the end.
    ASSERT_TRUE(RemoveCardType(store_, CardTypeId("8折卡")));
    EXPECT_EQ(CardTypes(),
              QStringList({"普通卡/100", "95折卡/95", "9折卡/90", "85折卡/85", "白金卡/70"}));
}

// The name and the card number are trimmed before they are stored and returned.
TEST_F(MembersTest, RegisteringStoresAFreshCardWithItsPasswordHashed) {
    const Result<MemberRecord> member =
        RegisterMember(store_, {" 李四 ", "13912345678", " 8001 ", "9折卡", "abc123"});
    ASSERT_TRUE(member) << member.Reason().toStdString();
    EXPECT_EQ(member->account, "8001");
    const test::Fields stored = Member("8001");
    EXPECT_EQ(stored["姓名"], "李四");
    EXPECT_EQ(stored["联系电话"], "13912345678");  // a mobile number is longer than declared
    EXPECT_EQ(stored["会员类别"], "9折卡");
    // The time is written as year, month, day, hour and minute in Chinese units, with no zero
    // padding.
    EXPECT_EQ(stored["注册时间"], "2024年3月5日9时30分");
    for (const char* field : {"充值总额", "消费总额", "现金余额"}) EXPECT_EQ(stored[field], "0.00");
    for (const char* field : {"使用次数", "拥有积分", "已使用积分"}) EXPECT_EQ(stored[field], "0");
    EXPECT_EQ(stored["有效性"], "是");
    EXPECT_EQ(stored["最后使用日期"], "");
    // Only a hash is stored: it does not contain the password text, yet it matches the password
    // and not the empty one.
    EXPECT_FALSE(stored["密码"].contains("abc123"));
    EXPECT_TRUE(PasswordMatches(stored["密码"], "abc123"));
    EXPECT_FALSE(PasswordMatches(stored["密码"], ""));

    // Without a password the member still has a hash, of the empty one.
    Register("8002");
    EXPECT_TRUE(PasswordMatches(Member("8002")["密码"], ""));
}

TEST_F(MembersTest, RegisteringRefusesATakenOrMissingCardAndUnknownTypes) {
    Register("8001");
    // A lost card still holds its number, as the first refusal shows.
    ASSERT_TRUE(SetCardLost(store_, "8001", true));
    const struct {
        MemberForm form;
        const char* reason;
    } refused[] = {
        {{"王五", "", "8001", "9折卡", ""},
         "卡号“8001”已被使用，请换一个卡号。"},  // lost, yet taken
        {{"王五", "", " 8001", "9折卡", ""}, "卡号“8001”已被使用，请换一个卡号。"},
        {{"王五", "", "  ", "9折卡", ""}, "请输入会员卡号。"},
        {{"王五", "", "8002", "", ""}, "请选择会员卡类型。"},
        {{"王五", "", "8002", "金卡", ""}, "没有“金卡”这种会员卡类型。"},
        {{"欧阳王五六七", "", "8002", "9折卡", ""}, "会员姓名不能超过10个字节（5个汉字）。"},
        {{"", "123456789012345678901", "8002", "9折卡", ""}, "联系电话不能超过20个字符。"},
        {{"", "", "123456789012345678901", "9折卡", ""}, "会员卡号不能超过20个字节。"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(RegisterMember(store_, c.form).Reason(), QString::fromUtf8(c.reason)) << c.reason;
    }
    // Only the member from the start is stored; each refusal left the table as it was.
    EXPECT_EQ(Records("会员表").size(), 1u);
}

TEST_F(MembersTest, ChangingAMemberKeepsThePasswordUnlessANewOneIsTyped) {
    Register("8001", "9折卡", "old");
    // std::nullopt for the password means keep the stored hash, while a given text, as below,
    // replaces it.
    ASSERT_TRUE(ChangeMember(store_, "8001", {"赵六", "021-1234567", "普通卡", std::nullopt}));
    test::Fields stored = Member("8001");
    EXPECT_EQ(QStringList({stored["姓名"], stored["联系电话"], stored["会员类别"]}),
              QStringList({"赵六", "021-1234567", "普通卡"}));
    EXPECT_TRUE(PasswordMatches(stored["密码"], "old"));

    ASSERT_TRUE(ChangeMember(store_, "8001", {"赵六", "", "普通卡", QString("new")}));
    EXPECT_TRUE(PasswordMatches(Member("8001")["密码"], "new"));

    EXPECT_EQ(ChangeMember(store_, "8001", {"赵六", "", "金卡", std::nullopt}).Reason(),
              "没有“金卡”这种会员卡类型。");
    EXPECT_EQ(ChangeMember(store_, "9999", {"赵六", "", "普通卡", std::nullopt}).Reason(),
              "没有卡号为“9999”的会员。");
    // A member brought over with a type no longer listed keeps it through a change of name.
    ASSERT_TRUE(test::UpdateRecord(store_, "会员表", 1, {"会员类别"}, {"老会员卡"}));
    ASSERT_TRUE(ChangeMember(store_, "8001", {"赵六六", "", "老会员卡", std::nullopt}));
    EXPECT_EQ(Member("8001")["姓名"], "赵六六");
}

// Worked sum: 0.10 + 0.20 + 100.05 (typed in full-width digits) + 999999.99 = 1000100.34, or
// 100010034 cents. Each record holds the amount with two decimals and the balance after that
// top-up.
TEST_F(MembersTest, TopUpIsExactToTheCentAndRecordedWithTheBalance) {
    Register("8001");
    for (const char* amount : {"0.10", "0.2", "１００.０５"}) {
        ASSERT_TRUE(TopUpMember(store_, "8001", amount)) << amount;
    }
    const Result<Money> balance = TopUpMember(store_, "8001", "999999.99");
    ASSERT_TRUE(balance) << balance.Reason().toStdString();
    EXPECT_EQ(balance->Cents(), 100010034);
    const test::Fields stored = Member("8001");
    EXPECT_EQ(stored["现金余额"], "1000100.34");
    EXPECT_EQ(stored["充值总额"], "1000100.34");
    EXPECT_EQ(TopUps(), QStringList({"8001/0.10/0.10/2024年3月5日9时30分",
                                     "8001/0.20/0.30/2024年3月5日9时30分",
                                     "8001/100.05/100.35/2024年3月5日9时30分",
                                     "8001/999999.99/1000100.34/2024年3月5日9时30分"}));
}

// The refusals cover zero, a negative, a third decimal, words, empty text, more than 999999.99 at
// once, and an unknown card.
TEST_F(MembersTest, RefusedTopUpsChangeNothing) {
    Register("8001");
    ASSERT_TRUE(TopUpMember(store_, "8001", "50"));
    const struct {
        const char* account;
        const char* amount;
        const char* reason;
    } refused[] = {
        {"8001", "0", "充值金额须大于0。"},
        {"8001", "-5", "充值金额“-5”不是正确的金额（最多两位小数）。"},
        {"8001", "1.005", "充值金额“1.005”不是正确的金额（最多两位小数）。"},
        {"8001", "十元", "充值金额“十元”不是正确的金额（最多两位小数）。"},
        {"8001", "", "充值金额“”不是正确的金额（最多两位小数）。"},
        {"8001", "1000000", "一次充值不能超过999999.99元。"},
        {"9999", "10", "没有卡号为“9999”的会员。"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(TopUpMember(store_, c.account, c.amount).Reason(), QString::fromUtf8(c.reason))
            << c.amount;
    }
    // A lost card shows 有效性 否 and refuses top-ups; clearing the loss sets 是 again.
    ASSERT_TRUE(SetCardLost(store_, "8001", true));
    EXPECT_EQ(Member("8001")["有效性"], "否");
    EXPECT_EQ(TopUpMember(store_, "8001", "10").Reason(), "卡号“8001”已挂失，不能充值。");
    ASSERT_TRUE(SetCardLost(store_, "8001", false));
    EXPECT_EQ(Member("8001")["有效性"], "是");

    // A top-up whose record the store refuses leaves the balance as it was.
    Refuse("会员充值记录");
    // The balance change and the record insert stand or fall together: the refused record leaves
    // both totals at 50.00 and only the first record stored.
    EXPECT_FALSE(TopUpMember(store_, "8001", "10"));
    EXPECT_EQ(Member("8001")["现金余额"], "50.00");
    EXPECT_EQ(Member("8001")["充值总额"], "50.00");
    EXPECT_EQ(TopUps().size(), 1);
}

TEST_F(MembersTest, SearchFindsACardByNumberNameOrPhoneOnce) {
    ASSERT_TRUE(RegisterMember(store_, {"张三", "13900000001", "A100", "9折卡", ""}));
    ASSERT_TRUE(RegisterMember(store_, {"李四", "13900000100", "B200", "普通卡", ""}));
    ASSERT_TRUE(RegisterMember(store_, {"张小100", "", "C300", "普通卡", ""}));
    const auto accounts = [this](const QString& text) {
        QStringList found;
        const Result<std::vector<MemberRecord>> members = SearchMembers(store_, text);
        EXPECT_TRUE(members) << members.Reason().toStdString();
        for (const MemberRecord& member : members.ValueOr({})) found << member.account;
        return found;
    };
    EXPECT_EQ(accounts(""), QStringList({"A100", "B200", "C300"}));
    // "100" is found in A100's card number, in B200's phone number and in C300's name, and each
    // member is listed only once.
    EXPECT_EQ(accounts("100"), QStringList({"A100", "B200", "C300"}));  // card, phone, name
    // The search text is trimmed, so " 张 " finds both names with 张.
    EXPECT_EQ(accounts(" 张 "), QStringList({"A100", "C300"}));
    EXPECT_EQ(accounts("B2"), QStringList({"B200"}));
    EXPECT_EQ(accounts("无此人"), QStringList());

    // A search by the full card number gives that member first, with the list fields filled as
    // stored.
    const MemberRecord listed = SearchMembers(store_, "B200")->front();
    EXPECT_EQ(QStringList({listed.account, listed.name, listed.phone, listed.kind,
                           listed.cashBalance, listed.valid}),
              QStringList({"B200", "李四", "13900000100", "普通卡", "0.00", "是"}));
    EXPECT_EQ(listed.password, "");  // a list never reads the hashes
}

}  // namespace
}  // namespace varnhold

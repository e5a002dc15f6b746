#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "common/Money.h"
#include "common/Result.h"
#include "store/Tables.h"

namespace varnhold {

class StoreDatabase;

// ---- card types (会员卡类型) ----

// The card types a shop starts with: 普通卡 at the full price, then 95折卡, 9折卡, 85折卡 and
// 8折卡 (name, percentage paid). Written once, when the table is made: a shop that removed some
// keeps its choice.
std::vector<std::pair<QString, QString>> DefaultCardTypes();
Status WriteDefaultCardTypes(StoreDatabase& store);

// Every card type in table order.
Result<std::vector<CardType>> ListCardTypes(StoreDatabase& store);

// Adds a card type (rowId 0) or changes the one stored at rowId. The name is trimmed, not empty,
// at most 10 bytes (it goes into 会员表.会员类别) and unique; the percentage paid is a whole
// number from 1 to 100. Members holding a type that is renamed keep it under its new name, in
// the same transaction.
Status SaveCardType(StoreDatabase& store, long long rowId, const QString& name,
                    const QString& percent);

// Removes a card type; refused while members hold it.
Status RemoveCardType(StoreDatabase& store, long long rowId);

// ---- members (会员表) ----

// Byte limits of the member fields as the store declares them (GBK bytes).
inline constexpr int kMemberAccountBytes = 20;
inline constexpr int kMemberNameBytes = 10;
// 联系电话 is declared 10 wide, one digit short of a mobile number; the engine does not hold a
// text to its declared width, so the field takes up to 20 characters.
inline constexpr int kMemberPhoneLength = 20;
inline constexpr int kMemberPasswordBytes = 20;

// What the form registers.
struct MemberForm {
    QString name;      // 姓名, may be empty
    QString phone;     // 联系电话, may be empty
    QString account;   // 卡号
    QString cardType;  // a listed card type
    QString password;  // may be empty
};

// Registers a new member: the card number trimmed, not empty and not held by any member (lost
// cards included); the card type one of the listed ones; the password kept only as a salted
// hash. The record starts unused: 使用次数 and the points 0, the amounts 0.00, 有效性 是. Answers
// the stored record.
Result<MemberRecord> RegisterMember(StoreDatabase& store, const MemberForm& form);

// What a change of a member stores: its name, phone and card type, and a new password when one
// was typed (nothing keeps the old one).
struct MemberChange {
    QString name;
    QString phone;
    QString cardType;
    std::optional<QString> newPassword;
};

// Changes the member of this card number. A card type other than the member's own must be a
// listed one (a member brought over with a type no longer listed may keep it).
Status ChangeMember(StoreDatabase& store, const QString& account, const MemberChange& change);

// Reports the card lost (有效性 否) or takes it back into use (有效性 是).
Status SetCardLost(StoreDatabase& store, const QString& account, bool lost);

// The amount a top-up takes as typed: an amount above 0 with at most two decimals and not above
// 999999.99 (full-width digits and blanks around it are fine); the reason otherwise.
Result<Money> ReadTopUpAmount(const QString& text);

// Pays `amountText` into the stored value of the member of this card number: raises 现金余额 and
// 充值总额 and writes the 会员充值记录 row, all in one transaction. A lost card takes no top-up.
// Answers the new balance.
Result<Money> TopUpMember(StoreDatabase& store, const QString& account, const QString& amountText);

// The member of this card number, if any.
Result<std::optional<MemberRecord>> FindMember(StoreDatabase& store, const QString& account);

// The members whose card number, name or phone holds the text (every member for an empty text),
// in table order. Only the fields a member list shows are read (卡号, 姓名, 电话, 卡类型, the
// amounts, points, 最后使用日期 and 有效性); the others stay empty.
Result<std::vector<MemberRecord>> SearchMembers(StoreDatabase& store, const QString& text);

// An amount as the member fields hold it: exactly two decimals ("12.50", "0.00").
QString MemberAmountText(Money amount);

}  // namespace varnhold

/*
 * Keeps the member card types and the member records: each call first checks what was typed, then
 * reads and writes the card type, member and top-up tables through their table classes. Changes
 * run either inside RunInTransaction, where a commit that is refused after every step succeeded
 * gets a message of its own, or through BookDocument with a write step and a count step. Amounts
 * are stored as texts with exactly two decimals from MemberAmountText, and card state as the 有效性
 * texts from InUse and Lost. Searches read only the fields a list shows and merge the hits from
 * several fields by rowId.
 */
#include "store/Members.h"

#include <algorithm>
#include <cstdint>

#include "common/Convert.h"
#include "common/Gbk.h"
#include "common/PasswordHash.h"
#include "store/DocumentBooking.h"
#include "store/StoreDatabase.h"

namespace varnhold {
namespace {

// A card type's name goes into 会员表.会员类别, which is 10 wide.
constexpr int kCardTypeBytes = 10;
// The percentage paid that means no discount, and the highest one ReadPercent accepts.
constexpr int kFullPrice = 100;
// ReadTopUpAmount's message names this same figure, so the two change together.
const Money kMostTopUp = Money::FromCents(99999999);  // 999999.99

// The two 有效性 texts: SetCardLost writes them, and a card holding Lost() takes no top-up.
QString InUse() { return QStringLiteral("是"); }
QString Lost() { return QStringLiteral("否"); }

// A whole percentage from 1 to 100 as typed (full-width digits and blanks around it are fine).
std::optional<int> ReadPercent(const QString& text) {
    const QString folded = FoldFullWidth(text).trimmed();
    // After trimming, a valid value has at most three characters, "100" being the longest; the
    // digit loop then rejects signs, points and inner blanks, so toInt always reads a number.
    // Example: " 095 " trims to "095", passes and reads 95.
    if (folded.isEmpty() || folded.size() > 3) return std::nullopt;
    for (QChar c : folded) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    const int percent = folded.toInt();
    // "0" and "000" pass the digit check and are refused only here.
    if (percent < 1 || percent > kFullPrice) return std::nullopt;
    return percent;
}

// Whether a card type of this name is listed; the reason when the store could not tell.
Result<bool> IsListedCardType(CardTypeTable& types, const QString& name) {
    // A failed lookup passes the store's reason up rather than answering false.
    const Result<std::optional<CardType>> found = types.FindFirst({{&CardType::name, name}});
    if (!found) return found.Error();
    return found->has_value();
}

// The fields a member list shows.
const std::vector<QString MemberRecord::*>& ListedFields() {
    // Built once and handed to ForEach and ForEachContaining, so a member list reads only these
    // fields.
    static const std::vector<QString MemberRecord::*> fields = {
        &MemberRecord::account,    &MemberRecord::name,        &MemberRecord::phone,
        &MemberRecord::kind,       &MemberRecord::cashBalance, &MemberRecord::points,
        &MemberRecord::spendTotal, &MemberRecord::lastUsed,    &MemberRecord::valid,
    };
    return fields;
}

// The member of a card number, as a failure when there is none.
Result<MemberRecord> ExistingMember(MemberTable& members, const QString& account) {
    // Distinguishes a store failure, passed up as is, from a card number no member holds, which
    // becomes its own message.
    Result<std::optional<MemberRecord>> found =
        members.FindFirst({{&MemberRecord::account, account}});
    if (!found) return found.Error();
    if (!found->has_value()) return Fail(QStringLiteral("没有卡号为“%1”的会员。").arg(account));
    return std::move(**found);
}

}  // namespace

QString MemberAmountText(Money amount) {
    // The magnitude is taken in unsigned arithmetic so negating even the most negative cents value
    // cannot overflow. Example: -1250 cents gives "-", 12 and 50, so "-12.50"; 5 cents gives
    // "0.05" through the two-digit zero padding.
    const std::int64_t cents = amount.Cents();
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// The percentages are texts because CardType keeps its percentage as a string, as SaveCardType
// also writes it.
std::vector<std::pair<QString, QString>> DefaultCardTypes() {
    return {
        {QStringLiteral("普通卡"), QStringLiteral("100")},
        {QStringLiteral("95折卡"), QStringLiteral("95")},
        {QStringLiteral("9折卡"), QStringLiteral("90")},
        {QStringLiteral("85折卡"), QStringLiteral("85")},
        {QStringLiteral("8折卡"), QStringLiteral("80")},
    };
}

Status WriteDefaultCardTypes(StoreDatabase& store) {
    CardTypeTable types(store);
    Status written;
    // All defaults go in one transaction; the first Append that fails keeps its reason in
    // `written` and ends the loop with false.
    const bool stored = store.RunInTransaction([&] {
        for (const auto& [name, percent] : DefaultCardTypes()) {
            written = types.Append({0, name, percent});
            if (!written) return false;
        }
        return true;
    });
    // A refused commit after every Append succeeded leaves no reason behind, so it gets this
    // message; otherwise the failing Append's reason is answered.
    if (!stored && written) return Fail(QStringLiteral("会员卡类型没有存入数据库。"));
    return written;
}

Result<std::vector<CardType>> ListCardTypes(StoreDatabase& store) {
    return CardTypeTable(store).ScanAll();
}

Status SaveCardType(StoreDatabase& store, long long rowId, const QString& name,
                    const QString& percent) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return Fail(QStringLiteral("请输入会员卡类型的名称。"));
    if (GbkLength(trimmed) > kCardTypeBytes) {
        return Fail(QStringLiteral("会员卡类型的名称不能超过%1个字节。").arg(kCardTypeBytes));
    }
    const std::optional<int> paid = ReadPercent(percent);
    if (!paid) return Fail(QStringLiteral("折扣须是1到100之间的整数（100为不打折，90为9折）。"));

    CardTypeTable types(store);
    MemberTable members(store);
    Status saved;
    const bool stored = store.RunInTransaction([&] {
        // One pass over every type both finds the row being changed and checks the name is unique;
        // the row itself is skipped in the check, so saving a type under its unchanged name is
        // allowed.
        const Result<std::vector<CardType>> all = types.ScanAll();
        if (!all) {
            saved = all.Error();
            return false;
        }
        const CardType* current = nullptr;
        for (const CardType& type : *all) {
            if (type.rowId == rowId) current = &type;
            if (type.rowId != rowId && type.name == trimmed) {
                saved = Fail(QStringLiteral("会员卡类型“%1”已经存在。").arg(trimmed));
                return false;
            }
        }
        const CardType changed{rowId, trimmed, QString::number(*paid)};
        // rowId 0 asks for a new record.
        if (rowId == 0) {
            saved = types.Append(changed);
            return saved.Ok();
        }
        // A nonzero rowId that no stored type carries means the row was removed.
        if (current == nullptr) {
            saved = Fail(QStringLiteral("这种会员卡类型已被删除。"));
            return false;
        }
        // Members hold their type by name in 会员类别, so a rename also rewrites every member holding
        // the old name, in this transaction. Example: renaming 9折卡 to 九折卡 sets 九折卡 on every member
        // whose kind was 9折卡.
        const QString oldName = current->name;
        saved = types.Update(changed);
        if (saved && oldName != trimmed) {
            saved = members.SetEvery({{&MemberRecord::kind, oldName}},
                                     {{&MemberRecord::kind, trimmed}});
        }
        return saved.Ok();
    });
    // Same rule as in WriteDefaultCardTypes: only a refused commit with a successful step gets
    // this message.
    if (!stored && saved) return Fail(QStringLiteral("会员卡类型没有存入数据库。"));
    return saved;
}

Status RemoveCardType(StoreDatabase& store, long long rowId) {
    CardTypeTable types(store);
    MemberTable members(store);
    Status removed;
    const bool stored = store.RunInTransaction([&] {
        const Result<std::vector<CardType>> all = types.ScanAll();
        if (!all) {
            removed = all.Error();
            return false;
        }
        const auto type = std::find_if(all->begin(), all->end(),
                                       [rowId](const CardType& t) { return t.rowId == rowId; });
        // Removing a type that is no longer there is taken as done: the transaction answers true
        // without deleting anything.
        if (type == all->end()) return true;  // gone already
        long long holders = 0;
        // Holders are counted by name, reading only the kind field of each member.
        removed = members.ForEach(
            [&](const MemberRecord& member) {
                if (member.kind == type->name) ++holders;
                return true;
            },
            {&MemberRecord::kind});
        if (!removed) return false;
        // Example: three members holding 9折卡 give "还有3位会员持有“9折卡”…" and the type stays.
        if (holders > 0) {
            removed = Fail(QStringLiteral("还有%1位会员持有“%2”，不能删除这种会员卡类型。")
                               .arg(holders)
                               .arg(type->name));
            return false;
        }
        removed = types.Delete(rowId);
        return removed.Ok();
    });
    if (!stored && removed) return Fail(QStringLiteral("会员卡类型没有从数据库中删除。"));
    return removed;
}

Result<MemberRecord> RegisterMember(StoreDatabase& store, const MemberForm& form) {
    // Only the card number must be non-empty; name and phone may stay empty.
    const QString account = form.account.trimmed();
    const QString name = form.name.trimmed();
    const QString phone = form.phone.trimmed();
    if (account.isEmpty()) return Fail(QStringLiteral("请输入会员卡号。"));
    // Account and name are limited in GBK bytes, where a Chinese character takes two, so 10 bytes
    // hold 5 characters; the phone is limited in characters instead.
    if (GbkLength(account) > kMemberAccountBytes) {
        return Fail(QStringLiteral("会员卡号不能超过%1个字节。").arg(kMemberAccountBytes));
    }
    if (GbkLength(name) > kMemberNameBytes) {
        return Fail(QStringLiteral("会员姓名不能超过%1个字节（5个汉字）。").arg(kMemberNameBytes));
    }
    if (phone.size() > kMemberPhoneLength) {
        return Fail(QStringLiteral("联系电话不能超过%1个字符。").arg(kMemberPhoneLength));
    }
    if (form.cardType.isEmpty()) return Fail(QStringLiteral("请选择会员卡类型。"));

    MemberTable members(store);
    CardTypeTable types(store);
    // Every amount field starts as "0.00".
    const QString zero = MemberAmountText(Money());
    MemberRecord record;
    record.kind = form.cardType;
    record.account = account;
    record.name = name;
    record.phone = phone;
    record.password = HashPassword(form.password);
    record.registered = DateTimeText(Now());
    record.useCount = QStringLiteral("0");
    record.topUpTotal = zero;
    record.spendTotal = zero;
    record.cashBalance = zero;
    record.points = QStringLiteral("0");
    record.pointsUsed = QStringLiteral("0");
    record.valid = InUse();

    DocumentBooking registration;
    // The card type and the free card number are checked inside the write step, together with the
    // Append; FindMember matches the card number whatever its 有效性, so a lost card's number stays
    // taken.
    registration.write = [&]() -> Status {
        const Result<bool> listed = IsListedCardType(types, form.cardType);
        if (!listed) return listed.Error();
        if (!*listed) return Fail(QStringLiteral("没有“%1”这种会员卡类型。").arg(form.cardType));
        const Result<std::optional<MemberRecord>> taken = FindMember(store, account);
        if (!taken) return taken.Error();
        if (taken->has_value()) {
            return Fail(QStringLiteral("卡号“%1”已被使用，请换一个卡号。").arg(account));
        }
        return members.Append(record);
    };
    // The records holding this card number: none before, one once this registration is in.
    registration.count = [&]() -> Result<std::size_t> {
        const Result<std::vector<MemberRecord>> held =
            members.FindEvery({{&MemberRecord::account, account}});
        if (!held) return held.Error();
        return held->size();
    };
    registration.notStored = QStringLiteral("会员没有存入数据库。");
    registration.unknown =
        QStringLiteral("无法确认会员是否已存入数据库，请重新打开程序后查看会员列表。");
    const Status booked = BookDocument(store, registration);
    if (!booked) return booked.Error();
    // The record is read back so the answer carries the stored rowId and texts; if it cannot be
    // found after a successful booking, the registration is reported as not stored.
    Result<std::optional<MemberRecord>> found = FindMember(store, account);
    if (!found) return found.Error();
    if (!found->has_value()) return Fail(registration.notStored);
    return std::move(**found);
}

Status ChangeMember(StoreDatabase& store, const QString& account, const MemberChange& change) {
    const QString name = change.name.trimmed();
    const QString phone = change.phone.trimmed();
    if (GbkLength(name) > kMemberNameBytes) {
        return Fail(QStringLiteral("会员姓名不能超过%1个字节（5个汉字）。").arg(kMemberNameBytes));
    }
    if (phone.size() > kMemberPhoneLength) {
        return Fail(QStringLiteral("联系电话不能超过%1个字符。").arg(kMemberPhoneLength));
    }
    MemberTable members(store);
    CardTypeTable types(store);
    Status changed;
    const bool stored = store.RunInTransaction([&] {
        const Result<MemberRecord> member = ExistingMember(members, account);
        if (!member) {
            changed = member.Error();
            return false;
        }
        // The type is checked only when it changes, so a member keeping an unlisted type passes.
        if (change.cardType != member->kind) {
            const Result<bool> listed = IsListedCardType(types, change.cardType);
            if (!listed || !*listed) {
                changed =
                    listed ? Fail(QStringLiteral("没有“%1”这种会员卡类型。").arg(change.cardType))
                           : listed.Error();
                return false;
            }
        }
        MemberTable::Values values = {{&MemberRecord::name, name},
                                      {&MemberRecord::phone, phone},
                                      {&MemberRecord::kind, change.cardType}};
        // Without a new password the stored hash is left out of the values and stays as it is.
        if (change.newPassword) {
            values.push_back({&MemberRecord::password, HashPassword(*change.newPassword)});
        }
        // The member is written by the rowId found in this same transaction.
        changed = members.Set(member->rowId, values);
        return changed.Ok();
    });
    if (!stored && changed) return Fail(QStringLiteral("会员资料的修改没有存入数据库。"));
    return changed;
}

Status SetCardLost(StoreDatabase& store, const QString& account, bool lost) {
    MemberTable members(store);
    Status set;
    const bool stored = store.RunInTransaction([&] {
        const Result<MemberRecord> member = ExistingMember(members, account);
        if (!member) {
            set = member.Error();
            return false;
        }
        // `lost` true writes 否, false writes 是; the card's current state is not checked, so
        // repeating a call is harmless.
        set = members.Set(member->rowId, {{&MemberRecord::valid, lost ? Lost() : InUse()}});
        return set.Ok();
    });
    if (!stored && set) return Fail(QStringLiteral("会员卡的状态没有存入数据库。"));
    return set;
}

Result<Money> ReadTopUpAmount(const QString& text) {
    // ReadPriceEntry gives nothing for text that is no amount with at most two decimals; the range
    // checks follow.
    const std::optional<Money> amount = ReadPriceEntry(text);
    if (!amount) {
        return Fail(
            QStringLiteral("充值金额“%1”不是正确的金额（最多两位小数）。").arg(text.trimmed()));
    }
    // Zero and negative amounts are refused.
    if (*amount <= Money()) return Fail(QStringLiteral("充值金额须大于0。"));
    if (*amount > kMostTopUp) return Fail(QStringLiteral("一次充值不能超过999999.99元。"));
    return *amount;
}

Result<Money> TopUpMember(StoreDatabase& store, const QString& account, const QString& amountText) {
    const Result<Money> amount = ReadTopUpAmount(amountText);
    if (!amount) return amount.Error();
    MemberTable members(store);
    TopUpTable topUps(store);
    Money balance;
    DocumentBooking topUp;
    topUp.write = [&]() -> Status {
        const Result<MemberRecord> member = ExistingMember(members, account);
        if (!member) return member.Error();
        if (member->valid == Lost()) {
            return Fail(QStringLiteral("卡号“%1”已挂失，不能充值。").arg(account));
        }
        // Both the new balance and the new total come from the stored texts; if either sum comes
        // out empty the top-up is refused before anything is written.
        const std::optional<Money> newBalance =
            Money::FromText(member->cashBalance) + std::optional<Money>(*amount);
        const std::optional<Money> newTotal =
            Money::FromText(member->topUpTotal) + std::optional<Money>(*amount);
        if (!newBalance || !newTotal) return Fail(QStringLiteral("会员余额超出了金额的范围。"));
        // Kept outside the step so the call can answer the new balance once the booking succeeds.
        balance = *newBalance;
        const Status set =
            members.Set(member->rowId, {{&MemberRecord::cashBalance, MemberAmountText(*newBalance)},
                                        {&MemberRecord::topUpTotal, MemberAmountText(*newTotal)}});
        if (!set) return set;
        // The 会员充值记录 row holds the card number, the amount, the balance after it and the time; its
        // last field stays empty.
        return topUps.Append({0, account, MemberAmountText(*amount), MemberAmountText(*newBalance),
                              DateTimeText(Now()), QString()});
    };
    // The top-ups of the card: one more once this one is in.
    topUp.count = [&]() -> Result<std::size_t> {
        const Result<std::vector<TopUpRecord>> records =
            topUps.FindEvery({{&TopUpRecord::account, account}});
        if (!records) return records.Error();
        return records->size();
    };
    topUp.notStored = QStringLiteral("充值没有存入数据库，会员余额没有变。");
    topUp.unknown = QStringLiteral("无法确认充值是否已存入数据库，请重新打开程序后查看会员余额。");
    const Status booked = BookDocument(store, topUp);
    if (!booked) return booked.Error();
    return balance;
}

Result<std::optional<MemberRecord>> FindMember(StoreDatabase& store, const QString& account) {
    return MemberTable(store).FindFirst({{&MemberRecord::account, account}});
}

Result<std::vector<MemberRecord>> SearchMembers(StoreDatabase& store, const QString& text) {
    MemberTable members(store);
    std::vector<MemberRecord> found;
    const QString part = text.trimmed();
    // Moves each hit into the list; used by the per-field searches below.
    const auto keep = [&found](MemberRecord&& member) {
        found.push_back(std::move(member));
        return true;
    };
    // An empty text lists every member without filtering by any field.
    if (part.isEmpty()) {
        const Status read = members.ForEach(
            [&found](const MemberRecord& member) {
                found.push_back(member);
                return true;
            },
            ListedFields());
        if (!read) return read.Error();
        return found;
    }
    // One search per field, so a member whose number and name both hold the text is found twice
    // until the merge below.
    for (QString MemberRecord::*field :
         {&MemberRecord::account, &MemberRecord::name, &MemberRecord::phone}) {
        const Status read = members.ForEachContaining(field, part, keep, ListedFields());
        if (!read) return read.Error();
    }
    // A member found by two of its fields is listed once, in table order.
    std::stable_sort(found.begin(), found.end(), [](const MemberRecord& a, const MemberRecord& b) {
        return a.rowId < b.rowId;
    });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const MemberRecord& a, const MemberRecord& b) {
                                return a.rowId == b.rowId;
                            }),
                found.end());
    return found;
}

}  // namespace varnhold

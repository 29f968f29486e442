/*
 * Checks a slip record for what a shop would catch before printing, and names each box in the
 * user's words. CheckSlip runs the party checks, the wished-date check, the amount checks for the
 * slip's kind and the character check in that order, all into one list. Numbers are read after
 * ToHalfWidth, so full-width digits count.
 */
#include "core/SlipChecks.h"

#include "core/Cp932Text.h"

#include "core/CharacterWidth.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"

#include <QDate>
#include <QRegularExpression>

namespace sorano {

using namespace SlipField;

namespace {

const QString PartyName[2] = {QStringLiteral("お届け先"), QStringLiteral("ご依頼主")};

// The digits of a text typed in any width, without hyphens, blanks or brackets; empty when
// anything else stands in it.
QString DigitsOnly(const QString& text) {
    // Any character other than a digit or one of the separators -, blank, (, ) and ー empties the
    // result, so "100-0005" gives "1000005" but "100-000A" gives "", which fails every length
    // test.
    QString digits;
    for (const QChar c : ToHalfWidth(text)) {
        if (c.isDigit())
            digits += c;
        else if (c != u'-' && c != u' ' && c != u'(' && c != u')' && c != u'ー')
            return QString();
    }
    return digits;
}

void CheckParty(const SlipRecord& record, int party, QList<SlipProblem>& problems) {
    const QString& postal = record.field(PostalCode(party));
    // A blank postal code is reported only for the recipient; the sender's may stay empty, but a
    // filled-in one must still have seven digits.
    if (postal.trimmed().isEmpty()) {
        if (party == Recipient)
            problems.append({PostalCode(party), FieldItemName(PostalCode(party)),
                             QStringLiteral("入力されていません")});
    } else if (DigitsOnly(postal).size() != 7) {
        problems.append({PostalCode(party), FieldItemName(PostalCode(party)),
                         QStringLiteral("7桁の数字ではありません（%1）").arg(postal)});
    }
    const QString& phone = record.field(Telephone(party));
    // A telephone number is optional for both parties; a given one must have 10 or 11 digits, so
    // "03-1234-5678", with 10, passes.
    if (!phone.trimmed().isEmpty()) {
        const qsizetype digits = DigitsOnly(phone).size();
        if (digits != 10 && digits != 11)
            problems.append({Telephone(party), FieldItemName(Telephone(party)),
                             QStringLiteral("10桁か11桁の数字ではありません（%1）").arg(phone)});
    }
    if (party != Recipient)
        return;
    if (record.field(AddressLine(party, 0)).trimmed().isEmpty())
        problems.append({AddressLine(party, 0), FieldItemName(AddressLine(party, 0)),
                         QStringLiteral("入力されていません")});
    if (record.field(Name(party)).trimmed().isEmpty())
        problems.append({Name(party), FieldItemName(Name(party)),
                         QStringLiteral("入力されていません")});
}

int Number(const SlipRecord& record, int field, bool* ok) {
    // ok is false for blank or non-numeric text, and the date check relies on that.
    return ToHalfWidth(record.field(field)).trimmed().toInt(ok);
}

void CheckWishedDate(const SlipRecord& record, QList<SlipProblem>& problems) {
    const bool monthGiven = !record.field(WishedMonth).trimmed().isEmpty();
    const bool dayGiven = !record.field(WishedDay).trimmed().isEmpty();
    // With no wished date there is nothing to check; a month without a day, or a day without a
    // month, is reported below as not a date.
    if (!monthGiven && !dayGiven)
        return;
    bool monthOk = false;
    bool dayOk = false;
    const int month = Number(record, WishedMonth, &monthOk);
    const int day = Number(record, WishedDay, &dayOk);
    bool yearOk = false;
    bool receivedMonthOk = false;
    bool receivedDayOk = false;
    const int year = 2000 + Number(record, ReceptionYear, &yearOk);
    const QDate received(year, Number(record, ReceptionMonth, &receivedMonthOk),
                         Number(record, ReceptionDay, &receivedDayOk));
    // The reception date counts only when all three parts parse into a real date; otherwise the
    // wish is placed in the current year and is not compared.
    const bool receivedKnown = yearOk && receivedMonthOk && receivedDayOk && received.isValid();
    const int wishedYear = receivedKnown ? year : QDate::currentDate().year();
    QDate wished(wishedYear, month, day);
    const QString item = QStringLiteral("お届け希望日");
    if (!monthOk || !dayOk || !wished.isValid()) {
        // The problem points at the day when the month parsed, and at the month otherwise; 2/30
        // fails here, and 2/29 passes only in a leap year.
        problems.append({monthOk ? WishedDay : WishedMonth, item,
                         QStringLiteral("日付になっていません（%1月%2日）")
                             .arg(record.field(WishedMonth), record.field(WishedDay))});
        return;
    }
    // A wish for a month earlier in the year than the reception's falls into the next year.
    if (receivedKnown && wished.month() < received.month())
        wished = wished.addYears(1);
    // For example, with reception on 24/12/20, a wish of 1/5 moves to 2025-01-05 and passes, while
    // 12/10 stays in 2024 and is ten days early.
    if (receivedKnown && wished.isValid() && wished.daysTo(received) > 0)
        problems.append({WishedMonth, item, QStringLiteral("受付日より前です")});
}

void CheckAmount(const SlipRecord& record, int field, const QString& item,
                 QList<SlipProblem>& problems) {
    const QString text = record.field(field).trimmed();
    if (text.isEmpty())
        return;
    // Checked on the half-width text: "1000" and "-2.5" pass, while "1,000" does not; the
    // expression is built once.
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!plain.match(ToHalfWidth(text)).hasMatch())
        problems.append({field, item,
                         QStringLiteral("数字だけで入力してください（%1 は合計に正しく入りません）")
                             .arg(text)});
}

} // namespace

QString FieldItemName(int field) {
    // For party fields 0 to 11, field 8 gives party 8/6 = 1 and place 8%6 = 2, which is "ご依頼主
    // 住所1".
    if (field >= PartyFirst(Recipient) && field <= PartyLast(Sender)) {
        const int party = field / PartyFieldCount;
        const int place = field % PartyFieldCount;
        const QString parts[PartyFieldCount] = {QStringLiteral("郵便番号"), QStringLiteral("電話番号"),
                                                QStringLiteral("住所1"),    QStringLiteral("住所2"),
                                                QStringLiteral("住所3"),    QStringLiteral("氏名")};
        return PartyName[party] + u' ' + parts[place];
    }
    if (IsGiftCell(field)) {
        const QString columns[GiftColumnCount] = {QStringLiteral("品名"), QStringLiteral("数量"),
                                                  QStringLiteral("単価"), QStringLiteral("金額")};
        // Rows count from one: field 45 is 7 cells past the first gift cell, so its column is 7%4
        // = 3 and its row is 7/4+1 = 2, giving "金額 2行目".
        return QStringLiteral("%1 %2行目")
            .arg(columns[GiftColumnOf(field)])
            .arg((field - GiftFirst) / GiftColumnCount + 1);
    }
    if (field >= Amount1 && field <= Amount4)
        return QStringLiteral("金額 %1段目").arg(field - Amount1 + 1);
    switch (field) {
    case ItemLine(0):
    case ItemLine(1):
        return QStringLiteral("品名");
    case ShopLine1:
    case ShopLine2:
    case GiftShop:
        return QStringLiteral("取扱店");
    case PersonInCharge:
    case GiftPersonInCharge:
        return QStringLiteral("担当者");
    case CustomerCode:
        return QStringLiteral("お客様コード");
    case GiftSalesFloor:
        return QStringLiteral("売場");
    default:
        return QStringLiteral("欄 %1").arg(field);
    }
}

QList<SlipProblem> CheckSlip(const SlipRecord& record) {
    QList<SlipProblem> problems;
    CheckParty(record, Recipient, problems);
    CheckParty(record, Sender, problems);
    CheckWishedDate(record, problems);
    const SlipKind kind = record.currentKind();
    if (kind == SlipKind::Gift) {
        // Only the quantity and unit price columns are checked as numbers; item names are free
        // text and the row amount column is skipped.
        for (int row = 0; row < GiftRowCount; ++row) {
            for (const int column : {Quantity, UnitPrice})
                CheckAmount(record, GiftCell(row, column), FieldItemName(GiftCell(row, column)),
                            problems);
        }
        CheckAmount(record, GiftTax, QStringLiteral("消費税"), problems);
        CheckAmount(record, GiftCarriage, QStringLiteral("送料"), problems);
    } else {
        for (int field = Amount1; field <= Amount4; ++field)
            CheckAmount(record, field, FieldItemName(field), problems);
    }
    // A character the slip file cannot keep is lost from the saved slip and its hand-offs.
    for (int field = 0; field < SlipRecord::FieldCount; ++field) {
        // Every field is scanned whatever the kind, and only the first unstorable character of a
        // field is named, so each field yields at most one entry.
        const QStringList characters = UnstorableCharacters(record.field(field));
        if (!characters.isEmpty())
            problems.append({field, FieldItemName(field),
                             QStringLiteral("%1は送り状のファイルに残せない文字です。似た字に置き換えてください")
                                 .arg(CharacterWithCodePoint(characters.first()))});
    }
    return problems;
}

} // namespace sorano

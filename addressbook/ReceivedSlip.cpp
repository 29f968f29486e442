/*
 * Reads the slip that Sorano left in mem5r.sys as two contacts and offers to store them.
 * ReadReceivedSlip takes the recipient from fixed lines after the "[SendData]" header. It takes
 * the sender from labelled lines between the 送状情報 marker and the next one. OfferReceivedSlip
 * handles each party with a name: it looks the party up by name and postal code and skips one
 * whose address and phone are unchanged. Otherwise it asks the user, then adds the party or
 * updates the stored contact.
 */
#include "addressbook/ReceivedSlip.h"

#include "addressbook/AddressBook.h"
#include "companions/AddressBookFiles.h"
#include "core/Dialogs.h"

namespace sorano {

namespace {

// The longest "mem5r.sys" read: its fixed part and six goods lines, with room to spare.
constexpr qsizetype MaxReceivedLines = 200;

bool SameAddress(const Contact& a, const Contact& b) {
    // Only the address lines and phone are compared, because the caller found the stored contact
    // by the same name and postal code.
    return a.address1 == b.address1 && a.address2 == b.address2 && a.address3 == b.address3 &&
           a.phone == b.phone;
}

} // namespace

std::optional<ReceivedSlip> ReadReceivedSlip(const QString& dataFolder) {
    // value() gives an empty text for a missing line, so a short file gives empty fields rather
    // than nothing. Only the first line is checked.
    const QStringList lines = ReadExchangeLines(dataFolder + QStringLiteral("/mem5r.sys"), MaxReceivedLines);
    if (lines.value(0) != QStringLiteral("[SendData]"))
        return std::nullopt;
    ReceivedSlip slip;
    Contact& r = slip.recipient;
    r.postalCode = UnescapeCommas(lines.value(1));
    r.address1 = UnescapeCommas(lines.value(2));
    r.address2 = UnescapeCommas(lines.value(3));
    r.address3 = UnescapeCommas(lines.value(4));
    r.name = UnescapeCommas(lines.value(5));
    r.phone = UnescapeCommas(lines.value(7));
    const QString marker = QStringLiteral("-----送状情報-----");
    const qsizetype opened = lines.indexOf(marker);
    Contact& s = slip.sender;
    const QList<QPair<QString, QString*>> labelled = {
        {QStringLiteral("(送元)郵便番号:"), &s.postalCode}, {QStringLiteral("(送元)住所１　:"), &s.address1},
        {QStringLiteral("(送元)住所２　:"), &s.address2},   {QStringLiteral("(送元)住所３　:"), &s.address3},
        {QStringLiteral("(送元)お名前　:"), &s.name},       {QStringLiteral("(送元)電話番号:"), &s.phone}};
    // Nothing is read when the marker is missing (opened is -1). The sender then has no name, and
    // OfferReceivedSlip skips it. A later line with the same label overwrites an earlier one.
    for (qsizetype i = opened + 1; opened >= 0 && i < lines.size() && lines[i] != marker; ++i)
        for (const auto& [label, value] : labelled)
            if (lines[i].startsWith(label))
                *value = UnescapeCommas(lines[i].mid(label.size()));
    return slip;
}

int OfferReceivedSlip(AddressBook& book, const ReceivedSlip& slip, Dialogs& dialogs) {
    int kept = 0;
    const QString title = QStringLiteral("住所録");
    const QList<QPair<QString, Contact>> parties = {{QStringLiteral("お届け先"), slip.recipient},
                                                    {QStringLiteral("ご依頼主"), slip.sender}};
    for (const auto& [role, contact] : parties) {
        // A party with a blank name is neither offered nor counted.
        if (contact.name.trimmed().isEmpty())
            continue;
        const QString where = contact.address1 + contact.address2 + contact.address3;
        const std::optional<Contact> known = book.findDuplicate(contact.name, contact.postalCode);
        if (known && SameAddress(*known, contact))
            continue; // already kept as it is
        const QString question =
            known ? QStringLiteral("送り状の%1「%2」は住所録にあります。\n%3 %4\nに更新しますか？")
                        .arg(role, contact.name, contact.postalCode, where)
                  : QStringLiteral("送り状の%1「%2」を住所録に追加しますか？\n%3 %4")
                        .arg(role, contact.name, contact.postalCode, where);
        if (dialogs.ask({MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::Yes, title,
                         question}) != MessageAnswer::Yes)
            continue;
        // An update keeps everything else of the stored contact and replaces only its address
        // lines and phone.
        Contact stored = contact;
        if (known) {
            stored = *known;
            stored.address1 = contact.address1;
            stored.address2 = contact.address2;
            stored.address3 = contact.address3;
            stored.phone = contact.phone;
            if (book.updateContact(stored))
                ++kept;
        } else if (book.addContact(stored) != 0) {
            ++kept;
        }
    }
    return kept;
}

} // namespace sorano

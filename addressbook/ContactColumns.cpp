/*
 * Reads what a CSV column holds from its header, and picks the contact field of each column of an
 * import. MeaningOfHeader normalises a header, takes off a leading ship-to or orderer word and an
 * optional の, then looks the rest up in KnownHeaders: whole first, then, for non-ASCII text, by
 * its longest known ending. MapColumns runs this over every header the user did not choose,
 * settles which party is the recipient and leaves the other party's columns unused. FieldNamed,
 * FieldCaption and AllContactFields all read FieldNames, so that table's order is the order
 * AllContactFields returns.
 */
#include "addressbook/ContactColumns.h"

#include <algorithm>

namespace sorano {

namespace {

// One known header, spelt as Normalised returns it, so full-width or upper-case spellings in a
// file still match.
struct KnownHeader {
    const char16_t* header;
    ContactField field;
};

// What a header says after its party's word, normalised (width folded, no blanks or
// separators, lower case). "名" alone is a given name when the file has a surname column of
// the same party, else the whole name.
const KnownHeader KnownHeaders[] = {
    {u"氏名", ContactField::Name}, {u"名前", ContactField::Name}, {u"お名前", ContactField::Name},
    {u"名", ContactField::Name}, {u"氏名漢字", ContactField::Name}, {u"届け先名", ContactField::Name},
    {u"宛名", ContactField::Name}, {u"宛先", ContactField::Name}, {u"受取人名", ContactField::Name},
    {u"name", ContactField::Name}, {u"fullname", ContactField::Name},
    {u"姓", ContactField::Surname}, {u"苗字", ContactField::Surname}, {u"名字", ContactField::Surname},
    {u"氏名姓", ContactField::Surname}, {u"lastname", ContactField::Surname},
    {u"familyname", ContactField::Surname}, {u"surname", ContactField::Surname},
    {u"氏名名", ContactField::GivenName}, {u"firstname", ContactField::GivenName},
    {u"givenname", ContactField::GivenName},
    {u"フリガナ", ContactField::Furigana}, {u"ふりがな", ContactField::Furigana},
    {u"カナ", ContactField::Furigana}, {u"氏名カナ", ContactField::Furigana},
    {u"氏名(カナ)", ContactField::Furigana}, {u"名カナ", ContactField::Furigana},
    {u"名前カナ", ContactField::Furigana}, {u"姓カナ", ContactField::Furigana},
    {u"セイ", ContactField::Furigana}, {u"メイ", ContactField::Furigana},
    {u"よみ", ContactField::Furigana}, {u"kana", ContactField::Furigana},
    {u"会社名", ContactField::Company}, {u"会社", ContactField::Company},
    {u"法人名", ContactField::Company}, {u"企業名", ContactField::Company},
    {u"勤務先", ContactField::Company}, {u"屋号", ContactField::Company},
    {u"company", ContactField::Company}, {u"companyname", ContactField::Company},
    {u"部署", ContactField::Department}, {u"部署名", ContactField::Department},
    {u"部門", ContactField::Department}, {u"department", ContactField::Department},
    {u"郵便番号", ContactField::PostalCode}, {u"〒", ContactField::PostalCode},
    {u"郵便", ContactField::PostalCode}, {u"郵便番号1", ContactField::PostalCode},
    {u"郵便番号2", ContactField::PostalCode}, {u"zip", ContactField::PostalCode},
    {u"zipcode", ContactField::PostalCode}, {u"postalcode", ContactField::PostalCode},
    {u"postcode", ContactField::PostalCode},
    {u"都道府県", ContactField::Prefecture}, {u"住所都道府県", ContactField::Prefecture},
    {u"province", ContactField::Prefecture}, {u"provincename", ContactField::Prefecture},
    {u"provincecode", ContactField::Prefecture}, {u"state", ContactField::Prefecture},
    {u"prefecture", ContactField::Prefecture},
    {u"市区町村", ContactField::City}, {u"住所都市区", ContactField::City},
    {u"都市区", ContactField::City}, {u"住所市区町村", ContactField::City},
    {u"city", ContactField::City},
    {u"住所", ContactField::Address}, {u"所在地", ContactField::Address},
    {u"住所町以降", ContactField::Address}, {u"町以降", ContactField::Address},
    {u"番地", ContactField::Address}, {u"address", ContactField::Address},
    {u"street", ContactField::Address},
    {u"住所1", ContactField::Address1}, {u"address1", ContactField::Address1},
    {u"addressline1", ContactField::Address1},
    {u"住所2", ContactField::Address2}, {u"address2", ContactField::Address2},
    {u"addressline2", ContactField::Address2},
    {u"住所3", ContactField::Address3}, {u"建物名", ContactField::Address3},
    {u"マンション名", ContactField::Address3}, {u"ビル名", ContactField::Address3},
    {u"address3", ContactField::Address3}, {u"building", ContactField::Address3},
    {u"電話番号", ContactField::Phone}, {u"電話", ContactField::Phone},
    {u"電話番号1", ContactField::Phone}, {u"電話番号2", ContactField::Phone},
    {u"電話番号3", ContactField::Phone}, {u"tel", ContactField::Phone},
    {u"携帯電話", ContactField::Phone}, {u"携帯番号", ContactField::Phone},
    {u"phone", ContactField::Phone}, {u"phonenumber", ContactField::Phone},
    {u"備考", ContactField::Note}, {u"メモ", ContactField::Note}, {u"note", ContactField::Note},
    {u"敬称", ContactField::Honorific}, {u"敬称区分", ContactField::Honorific},
    {u"honorific", ContactField::Honorific},
};

// A word that may open a header to say whose column it is; the rest of the header, after an
// optional の, is then looked up as a field.
struct PartyWord {
    const char16_t* word; // normalised, at the start of a header
    ColumnParty party;
    bool standsForName;   // the word alone names the party's name column
};

// Longer words first, so that "shipping" is not read as "ship" + "ping".
const PartyWord PartyWords[] = {
    {u"お届け先", ColumnParty::ShipTo, true},  {u"届け先", ColumnParty::ShipTo, true},
    {u"送付先", ColumnParty::ShipTo, true},    {u"配送先", ColumnParty::ShipTo, true},
    {u"配達先", ColumnParty::ShipTo, true},    {u"受取人", ColumnParty::ShipTo, true},
    {u"shipping", ColumnParty::ShipTo, false}, {u"recipient", ColumnParty::ShipTo, false},
    {u"delivery", ColumnParty::ShipTo, false}, {u"shipto", ColumnParty::ShipTo, false},
    {u"ship", ColumnParty::ShipTo, false},
    {u"注文者", ColumnParty::Orderer, true},   {u"購入者", ColumnParty::Orderer, true},
    {u"ご依頼主", ColumnParty::Orderer, true}, {u"依頼主", ColumnParty::Orderer, true},
    {u"請求先", ColumnParty::Orderer, true},   {u"billing", ColumnParty::Orderer, false},
    {u"billto", ColumnParty::Orderer, false},  {u"bill", ColumnParty::Orderer, false},
    {u"buyer", ColumnParty::Orderer, false},   {u"orderer", ColumnParty::Orderer, false},
};

// A field as a user names it: key is matched ignoring case and caption exactly, and caption is
// also what FieldCaption gives back.
struct FieldName {
    const char* key;
    const char16_t* caption;
    ContactField field;
};

// Each of the 17 fields appears exactly once, so FieldCaption finds a caption for any field and
// AllContactFields lists every field once, in this order.
const FieldName FieldNames[] = {
    {"name", u"氏名", ContactField::Name},
    {"surname", u"姓", ContactField::Surname},
    {"given_name", u"名", ContactField::GivenName},
    {"furigana", u"フリガナ", ContactField::Furigana},
    {"company", u"会社名", ContactField::Company},
    {"department", u"部署", ContactField::Department},
    {"postal_code", u"郵便番号", ContactField::PostalCode},
    {"prefecture", u"都道府県", ContactField::Prefecture},
    {"city", u"市区町村", ContactField::City},
    {"address", u"住所（全体）", ContactField::Address},
    {"address1", u"住所1", ContactField::Address1},
    {"address2", u"住所2", ContactField::Address2},
    {"address3", u"住所3", ContactField::Address3},
    {"phone", u"電話番号", ContactField::Phone},
    {"note", u"備考", ContactField::Note},
    {"honorific", u"敬称（使わない）", ContactField::Honorific},
    {"ignore", u"使わない", ContactField::Ignored},
};

// Normalisation form KC folds full-width letters and digits to ASCII, then the text is
// lower-cased. The byte-order mark a file may leave on its first header is dropped, and so are
// blanks and the listed separators. Example: "Ship-To Name" becomes "shiptoname" and "郵便番号１"
// becomes "郵便番号1". Parentheses are kept, which is why the table spells "氏名(カナ)".
QString Normalised(const QString& header) {
    QString text = header.normalized(QString::NormalizationForm_KC).toLower();
    text.remove(QChar(0xFEFF));
    QString plain;
    for (const QChar c : text)
        if (!c.isSpace() && c != u'・' && c != u'_' && c != u'-' && c != u':' && c != u'/' &&
            c != u'.' && c != u'[' && c != u']')
            plain += c;
    return plain;
}

bool IsAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Exact match first; the search by ending below runs only when no known header equals the whole
// text.
std::optional<ContactField> KnownField(const QString& normalised) {
    if (normalised.isEmpty())
        return std::nullopt;
    for (const KnownHeader& known : KnownHeaders)
        if (normalised == QString::fromUtf16(known.header))
            return known.field;
    // A longer Japanese header that ends with a known one ("配送先の郵便番号"), the longest
    // first. English headers are taken only whole: "product-name" is no name.
    if (IsAscii(normalised))
        return std::nullopt;
    std::optional<ContactField> found;
    qsizetype longest = 0;
    for (const KnownHeader& known : KnownHeaders) {
        const QString name = QString::fromUtf16(known.header);
        // One-character known headers are never taken as endings, so "商品名" is not read as a name
        // through "名". Because the test is strictly longer, on equal length the earlier table
        // entry wins.
        if (name.size() > longest && name.size() >= 2 && normalised.endsWith(name)) {
            found = known.field;
            longest = name.size();
        }
    }
    return found;
}

} // namespace

// Party words are tried in table order, and a word whose rest is unknown does not end the search:
// later words, and finally the whole header with no party, are still tried. Example: "お届け先の郵便番号"
// gives PostalCode for ShipTo, "Shipping Name" gives Name for ShipTo and "お届け先" alone gives Name
// for ShipTo. "Shipping" alone gives nothing, because its standsForName is false.
std::optional<ColumnMeaning> MeaningOfHeader(const QString& header) {
    const QString normalised = Normalised(header);
    if (normalised.isEmpty())
        return std::nullopt;
    for (const PartyWord& party : PartyWords) {
        const QString word = QString::fromUtf16(party.word);
        if (!normalised.startsWith(word))
            continue;
        QString rest = normalised.mid(word.size());
        // Lets "お届け先の住所" read the same as "お届け先住所".
        if (rest.startsWith(u'の'))
            rest.remove(0, 1);
        if (rest.isEmpty())
            return party.standsForName
                       ? std::optional<ColumnMeaning>({ContactField::Name, party.party})
                       : std::nullopt;
        if (const auto field = KnownField(rest))
            return ColumnMeaning{*field, party.party};
    }
    if (const auto field = KnownField(normalised))
        return ColumnMeaning{*field, ColumnParty::Neither};
    return std::nullopt;
}

// The same reading with the party dropped, for callers that need only the field.
std::optional<ContactField> FieldOfHeader(const QString& header) {
    const auto meaning = MeaningOfHeader(header);
    return meaning ? std::optional<ContactField>(meaning->field) : std::nullopt;
}

// The text is trimmed first. A key such as "Postal_Code" or a caption such as "郵便番号" is found in
// FieldNames; anything else is read as a header, so "配送先電話番号" also names Phone.
std::optional<ContactField> FieldNamed(const QString& name) {
    const QString wanted = name.trimmed();
    for (const FieldName& f : FieldNames)
        if (wanted.compare(QLatin1String(f.key), Qt::CaseInsensitive) == 0 ||
            wanted == QString::fromUtf16(f.caption))
            return f.field;
    return FieldOfHeader(wanted);
}

QString FieldCaption(ContactField field) {
    for (const FieldName& f : FieldNames)
        if (f.field == field)
            return QString::fromUtf16(f.caption);
    return {};
}

QList<ContactField> AllContactFields() {
    QList<ContactField> fields;
    for (const FieldName& f : FieldNames)
        fields << f.field;
    return fields;
}

// chosen is keyed by trimmed header, so a header with blanks around it still takes the user's
// field. A chosen column gets no meaning here, so it plays no part in picking the recipient or in
// the given-name rule below.
QList<std::optional<ContactField>> MapColumns(const QStringList& headers,
                                              const QHash<QString, ContactField>& chosen) {
    QList<std::optional<ColumnMeaning>> meanings;
    for (const QString& header : headers)
        meanings << (chosen.contains(header.trimmed()) ? std::nullopt : MeaningOfHeader(header));
    // Whether any read column belongs to the party and, when a field is given, also holds that
    // field.
    const auto any = [&](ColumnParty party, std::optional<ContactField> field = std::nullopt) {
        return std::any_of(meanings.cbegin(), meanings.cend(), [&](const auto& m) {
            return m && m->party == party && (!field || m->field == *field);
        });
    };
    // The party whose columns make the recipient.
    const ColumnParty recipient = any(ColumnParty::ShipTo) ? ColumnParty::ShipTo : ColumnParty::Orderer;
    QList<std::optional<ContactField>> fields;
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const auto choice = chosen.constFind(headers[i].trimmed());
        if (choice != chosen.cend()) { // the user's word stands
            fields << *choice;
            continue;
        }
        const std::optional<ColumnMeaning>& meaning = meanings[i];
        // A column is left unused when its header is unknown, when it belongs to the other party,
        // or when it names no party but the recipient has a column of the same field. Example:
        // given "お届け先住所", "住所" and "注文者住所", only the first gives Address.
        if (!meaning || (meaning->party != ColumnParty::Neither && meaning->party != recipient) ||
            (meaning->party == ColumnParty::Neither && any(recipient, meaning->field))) {
            fields << std::nullopt;
            continue;
        }
        // Example: headers "姓" and "名" read as Surname and Name of no party, and the surname
        // column turns "名" into GivenName so ContactFromCsv joins the two; a file that already has
        // a given-name column keeps "名" as Name.
        ContactField field = meaning->field;
        // "名" beside a surname column of its party is the given name.
        if (field == ContactField::Name && any(meaning->party, ContactField::Surname) &&
            !any(meaning->party, ContactField::GivenName))
            field = ContactField::GivenName;
        fields << field;
    }
    return fields;
}

} // namespace sorano

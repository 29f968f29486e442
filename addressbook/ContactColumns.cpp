#include "addressbook/ContactColumns.h"

#include <algorithm>

namespace sorano {

namespace {

struct KnownHeader {
    const char16_t* header;
    ContactField field;
};

// Normalised (width folded, no blanks, lower case).
const KnownHeader KnownHeaders[] = {
    {u"氏名", ContactField::Name}, {u"名前", ContactField::Name}, {u"お名前", ContactField::Name},
    {u"お届け先名", ContactField::Name}, {u"お届け先氏名", ContactField::Name},
    {u"お届け先", ContactField::Name}, {u"届け先名", ContactField::Name},
    {u"宛名", ContactField::Name}, {u"宛先", ContactField::Name}, {u"送付先名", ContactField::Name},
    {u"送付先氏名", ContactField::Name}, {u"配送先氏名", ContactField::Name},
    {u"配送先名", ContactField::Name}, {u"受取人名", ContactField::Name},
    {u"受取人", ContactField::Name}, {u"name", ContactField::Name}, {u"fullname", ContactField::Name},
    {u"フリガナ", ContactField::Furigana}, {u"ふりがな", ContactField::Furigana},
    {u"カナ", ContactField::Furigana}, {u"氏名カナ", ContactField::Furigana},
    {u"氏名(カナ)", ContactField::Furigana}, {u"お届け先名カナ", ContactField::Furigana},
    {u"よみ", ContactField::Furigana}, {u"kana", ContactField::Furigana},
    {u"会社名", ContactField::Company}, {u"会社", ContactField::Company},
    {u"法人名", ContactField::Company}, {u"企業名", ContactField::Company},
    {u"勤務先", ContactField::Company}, {u"company", ContactField::Company},
    {u"郵便番号", ContactField::PostalCode}, {u"〒", ContactField::PostalCode},
    {u"お届け先郵便番号", ContactField::PostalCode}, {u"郵便", ContactField::PostalCode},
    {u"zip", ContactField::PostalCode}, {u"zipcode", ContactField::PostalCode},
    {u"postalcode", ContactField::PostalCode},
    {u"都道府県", ContactField::Prefecture}, {u"お届け先都道府県", ContactField::Prefecture},
    {u"住所", ContactField::Address}, {u"お届け先住所", ContactField::Address},
    {u"所在地", ContactField::Address}, {u"送付先住所", ContactField::Address},
    {u"配送先住所", ContactField::Address}, {u"address", ContactField::Address},
    {u"住所1", ContactField::Address1}, {u"お届け先住所1", ContactField::Address1},
    {u"市区町村", ContactField::Address1}, {u"address1", ContactField::Address1},
    {u"住所2", ContactField::Address2}, {u"お届け先住所2", ContactField::Address2},
    {u"番地", ContactField::Address2}, {u"address2", ContactField::Address2},
    {u"住所3", ContactField::Address3}, {u"お届け先住所3", ContactField::Address3},
    {u"建物名", ContactField::Address3}, {u"マンション名", ContactField::Address3},
    {u"ビル名", ContactField::Address3}, {u"address3", ContactField::Address3},
    {u"電話番号", ContactField::Phone}, {u"電話", ContactField::Phone},
    {u"tel", ContactField::Phone}, {u"お届け先電話番号", ContactField::Phone},
    {u"携帯電話", ContactField::Phone}, {u"携帯番号", ContactField::Phone},
    {u"phone", ContactField::Phone},
    {u"備考", ContactField::Note}, {u"メモ", ContactField::Note}, {u"note", ContactField::Note},
};

struct FieldName {
    const char* key;
    const char16_t* caption;
    ContactField field;
};

const FieldName FieldNames[] = {
    {"name", u"氏名", ContactField::Name},
    {"furigana", u"フリガナ", ContactField::Furigana},
    {"company", u"会社名", ContactField::Company},
    {"postal_code", u"郵便番号", ContactField::PostalCode},
    {"prefecture", u"都道府県", ContactField::Prefecture},
    {"address", u"住所（全体）", ContactField::Address},
    {"address1", u"住所1", ContactField::Address1},
    {"address2", u"住所2", ContactField::Address2},
    {"address3", u"住所3", ContactField::Address3},
    {"phone", u"電話番号", ContactField::Phone},
    {"note", u"備考", ContactField::Note},
    {"ignore", u"使わない", ContactField::Ignored},
};

QString Normalised(const QString& header) {
    QString text = header.normalized(QString::NormalizationForm_KC).toLower();
    text.remove(QChar(0xFEFF));
    QString plain;
    for (const QChar c : text)
        if (!c.isSpace() && c != u'・' && c != u'_' && c != u'-')
            plain += c;
    return plain;
}

} // namespace

std::optional<ContactField> FieldOfHeader(const QString& header) {
    const QString normalised = Normalised(header);
    if (normalised.isEmpty())
        return std::nullopt;
    for (const KnownHeader& known : KnownHeaders)
        if (normalised == QString::fromUtf16(known.header))
            return known.field;
    // A longer header that ends with a known one ("配送先の郵便番号"), the longest first.
    std::optional<ContactField> found;
    qsizetype longest = 0;
    for (const KnownHeader& known : KnownHeaders) {
        const QString name = QString::fromUtf16(known.header);
        if (name.size() > longest && name.size() >= 2 && normalised.endsWith(name)) {
            found = known.field;
            longest = name.size();
        }
    }
    return found;
}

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

QList<std::optional<ContactField>> MapColumns(const QStringList& headers,
                                              const QHash<QString, ContactField>& chosen) {
    QList<std::optional<ContactField>> fields;
    for (const QString& header : headers) {
        const auto choice = chosen.constFind(header.trimmed());
        fields << (choice != chosen.cend() ? std::optional<ContactField>(*choice) : FieldOfHeader(header));
    }
    return fields;
}

} // namespace sorano

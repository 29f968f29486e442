/*
 * Recognises the 47 prefectures, kept in one table in the order of their codes. PrefectureNamed
 * folds the text's width and case and drops a "JP-" prefix. It then reads the text as a code from
 * 1 to 47, or strips one English suffix and compares it with each entry's kanji name, short name
 * and romaji. The answer is always the full kanji name. PrefectureAtStart returns the first full
 * name, in table order, that an address starts with.
 */
#include "addressbook/Prefectures.h"

#include <QStringList>

namespace sorano {

namespace {

struct Prefecture {
    const char16_t* name;  // as an address writes it
    const char* romaji;    // as English exports write it, without -to/-fu/-ken
};

// In the order of their codes (JIS X 0401): the code of entry i is i + 1.
constexpr Prefecture Prefectures[] = {
    {u"北海道", "hokkaido"},  {u"青森県", "aomori"},     {u"岩手県", "iwate"},
    {u"宮城県", "miyagi"},    {u"秋田県", "akita"},      {u"山形県", "yamagata"},
    {u"福島県", "fukushima"}, {u"茨城県", "ibaraki"},    {u"栃木県", "tochigi"},
    {u"群馬県", "gunma"},     {u"埼玉県", "saitama"},    {u"千葉県", "chiba"},
    {u"東京都", "tokyo"},     {u"神奈川県", "kanagawa"}, {u"新潟県", "niigata"},
    {u"富山県", "toyama"},    {u"石川県", "ishikawa"},   {u"福井県", "fukui"},
    {u"山梨県", "yamanashi"}, {u"長野県", "nagano"},     {u"岐阜県", "gifu"},
    {u"静岡県", "shizuoka"},  {u"愛知県", "aichi"},      {u"三重県", "mie"},
    {u"滋賀県", "shiga"},     {u"京都府", "kyoto"},      {u"大阪府", "osaka"},
    {u"兵庫県", "hyogo"},     {u"奈良県", "nara"},       {u"和歌山県", "wakayama"},
    {u"鳥取県", "tottori"},   {u"島根県", "shimane"},    {u"岡山県", "okayama"},
    {u"広島県", "hiroshima"}, {u"山口県", "yamaguchi"},  {u"徳島県", "tokushima"},
    {u"香川県", "kagawa"},    {u"愛媛県", "ehime"},      {u"高知県", "kochi"},
    {u"福岡県", "fukuoka"},   {u"佐賀県", "saga"},       {u"長崎県", "nagasaki"},
    {u"熊本県", "kumamoto"},  {u"大分県", "oita"},       {u"宮崎県", "miyazaki"},
    {u"鹿児島県", "kagoshima"}, {u"沖縄県", "okinawa"},
};

// The name without its 都/府/県 (北海道 keeps its name).
QString ShortName(const QString& name) {
    // chopped(1) drops the last character: 東京都 gives 東京 and 神奈川県 gives 神奈川. 北海道 is kept whole.
    return name == QStringLiteral("北海道") ? name : name.chopped(1);
}

} // namespace

std::optional<QString> PrefectureNamed(const QString& text) {
    // NFKC folds full-width digits and letters, so "１３" reads as 13 and "ＴＯＫＹＯ" as tokyo. Lowering
    // the case lets "JP-13" match "jp-".
    QString wanted = text.normalized(QString::NormalizationForm_KC).trimmed().toLower();
    if (wanted.isEmpty())
        return std::nullopt;
    if (wanted.startsWith(QStringLiteral("jp-")))
        wanted = wanted.mid(3);
    bool number = false;
    // The whole text must be a number. "13" or "013" gives 東京都. "0" or "48" gives nothing, with no
    // fall back to names.
    const int code = wanted.toInt(&number);
    if (number)
        return code >= 1 && code <= int(std::size(Prefectures))
                   ? std::optional<QString>(QString::fromUtf16(Prefectures[code - 1].name))
                   : std::nullopt;
    // English forms: "Tokyo", "Tokyo-to", "Osaka Prefecture", "Hokkaidō".
    wanted.replace(QStringLiteral("ō"), QStringLiteral("o")).replace(QStringLiteral("ū"), QStringLiteral("u"));
    // Only the first suffix found, in this order, is removed: "osaka prefecture" gives osaka and
    // "tokyo-to" gives tokyo.
    for (const QString& suffix : {QStringLiteral(" prefecture"), QStringLiteral("-ken"),
                                  QStringLiteral("-fu"), QStringLiteral("-to"), QStringLiteral(" ken"),
                                  QStringLiteral(" fu"), QStringLiteral(" to")}) {
        if (wanted.endsWith(suffix)) {
            wanted.chop(suffix.size());
            break;
        }
    }
    for (const Prefecture& prefecture : Prefectures) {
        const QString name = QString::fromUtf16(prefecture.name);
        // Lowering the case leaves kanji as they are, so kanji text compares directly with the
        // full and short names.
        if (wanted == name || wanted == ShortName(name) || wanted == QLatin1String(prefecture.romaji))
            return name;
    }
    return std::nullopt;
}

QString PrefectureAtStart(const QString& address) {
    for (const Prefecture& prefecture : Prefectures) {
        const QString name = QString::fromUtf16(prefecture.name);
        if (address.startsWith(name))
            return name;
    }
    return {};
}

} // namespace sorano

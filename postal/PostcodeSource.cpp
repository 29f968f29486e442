#include "postal/PostcodeSource.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace sorano {

QString CleanTownName(const QString& town) {
    static const QRegularExpression note(QStringLiteral("[（(][^（）()]*[）)]"));
    QString name = town;
    if (name == QStringLiteral("以下に掲載がない場合") ||
        name.endsWith(QStringLiteral("の次に番地がくる場合")))
        return {};
    // Nested notes close from the inside out.
    for (qsizetype before = -1; before != name.size();) {
        before = name.size();
        name.remove(note);
    }
    // A note the source left unclosed.
    const qsizetype open = name.indexOf(QRegularExpression(QStringLiteral("[（(]")));
    if (open >= 0)
        name.truncate(open);
    return name.trimmed();
}

QStringList JoinSplitTowns(const QStringList& towns) {
    QStringList joined;
    int depth = 0;
    for (const QString& town : towns) {
        if (depth > 0)
            joined.last() += town;
        else
            joined << town;
        depth += int(town.count(u'（') + town.count(u'(')) - int(town.count(u'）') + town.count(u')'));
        if (depth < 0)
            depth = 0;
    }
    return joined;
}

namespace {

QJsonObject ReadTable(const QString& folder, const QString& name, QString* error) {
    QFile file(folder + u'/' + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file.fileName());
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    const QJsonObject table = document.object().value(name).toObject();
    if (parse.error != QJsonParseError::NoError || table.isEmpty())
        *error = QStringLiteral("%1 holds no \"%2\" table").arg(file.fileName(), name);
    return table;
}

QString CityCode(const QJsonValue& value) {
    return QStringLiteral("%1").arg(value.toInt(), 5, 10, QLatin1Char('0'));
}

} // namespace

QList<PostcodeRow> ReadPostcodeSource(const QString& masterFolder, QString* error) {
    QString problem;
    const QJsonObject prefectures = ReadTable(masterFolder, QStringLiteral("pref"), &problem);
    const QJsonObject cities = ReadTable(masterFolder, QStringLiteral("city"), &problem);
    const QJsonObject zip5 = ReadTable(masterFolder, QStringLiteral("zip5"), &problem);
    const QJsonObject zip7 = ReadTable(masterFolder, QStringLiteral("zip7"), &problem);
    QList<PostcodeRow> rows;
    if (!problem.isEmpty()) {
        *error = problem;
        return rows;
    }
    // A city code's first two digits are its prefecture's.
    const auto rowOf = [&](const QString& code, const QString& city, const QString& town) {
        return PostcodeRow{code, prefectures.value(city.left(2)).toArray().at(0).toString(),
                           cities.value(city).toArray().at(0).toString(), CleanTownName(town)};
    };
    for (auto it = zip7.begin(); it != zip7.end(); ++it) {
        const QString code = it.key();
        const QJsonValue prefixCity = zip5.value(code.left(5));
        QString city = CityCode(prefixCity.isArray() ? prefixCity.toArray().at(0) : prefixCity);
        // A plain name belongs to the five-digit prefix's city; a list holds city codes, each
        // followed by the names of that city.
        QList<QPair<QString, QStringList>> towns;
        const QJsonArray items =
            it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
        for (const QJsonValue& item : items) {
            if (item.isDouble()) {
                city = CityCode(item);
            } else if (towns.isEmpty() || towns.last().first != city) {
                towns.append({city, {item.toString()}});
            } else {
                towns.last().second << item.toString();
            }
        }
        for (const auto& [townCity, names] : towns)
            for (const QString& town : JoinSplitTowns(names))
                rows << rowOf(code, townCity, town);
    }
    // Large buildings: every code that begins with the five digits.
    for (auto it = zip5.begin(); it != zip5.end(); ++it)
        if (it.value().isArray())
            rows << rowOf(it.key(), CityCode(it.value().toArray().at(0)),
                          it.value().toArray().at(1).toString());
    if (rows.isEmpty())
        *error = QStringLiteral("%1 holds no postal codes").arg(masterFolder);
    return rows;
}

} // namespace sorano

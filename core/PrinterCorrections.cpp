/*
 * Reads and writes per-printer print corrections and the check-before-printing flag in an INI file
 * under the data folder. Each call opens a fresh QSettings, so nothing is cached between calls.
 * Values are held to ±20 mm both when read and when written, and a failed write is reported with
 * the file's name.
 */
#include "core/PrinterCorrections.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace sorano {

QString SignedMmText(double mm) {
    // Formatting the magnitude first means a value that rounds to zero, such as -0.04, shows "0.0"
    // without a sign, while 2 gives "+2.0" and -1.5 gives "−1.5".
    const QString magnitude = QString::number(std::abs(mm), 'f', 1);
    if (magnitude == u"0.0")
        return magnitude;
    return (mm < 0 ? QStringLiteral("\u2212") : QStringLiteral("+")) + magnitude;
}

namespace {

const QString CheckKey = QStringLiteral("check_before_printing");

double Held(double value) {
    // NaN or infinity read from a hand-edited file becomes 0, and anything else is clamped, so 25
    // becomes 20 and -30 becomes -20.
    if (!std::isfinite(value))
        return 0;
    return std::clamp(value, -PrinterCorrection::Limit, PrinterCorrection::Limit);
}

WriteResult Written(QSettings& file) {
    // sync writes now, so that status reports the outcome of this write.
    file.sync();
    if (file.status() == QSettings::NoError)
        return {true, {}};
    return {false, QStringLiteral("%1 に書き込めませんでした。").arg(file.fileName())};
}

} // namespace

QString PrinterCorrections::path() const {
    return dataFolder_.isEmpty() ? QString() : dataFolder_ + QStringLiteral("/printers.ini");
}

PrinterCorrection PrinterCorrections::of(const QString& printer) const {
    if (dataFolder_.isEmpty() || printer.isEmpty())
        return {};
    QSettings file(path(), QSettings::IniFormat);
    file.beginGroup(printer);
    return {Held(file.value(QStringLiteral("offset_x_mm"), 0).toDouble()),
            Held(file.value(QStringLiteral("offset_y_mm"), 0).toDouble())};
}

WriteResult PrinterCorrections::set(const QString& printer, PrinterCorrection correction) {
    if (dataFolder_.isEmpty() || printer.isEmpty())
        return {false, QStringLiteral("プリンタが選ばれていません")};
    QSettings file(path(), QSettings::IniFormat);
    file.beginGroup(printer);
    file.setValue(QStringLiteral("offset_x_mm"), Held(correction.xMm));
    file.setValue(QStringLiteral("offset_y_mm"), Held(correction.yMm));
    file.endGroup();
    return Written(file);
}

bool PrinterCorrections::checkBeforePrinting() const {
    if (dataFolder_.isEmpty())
        return true;
    return QSettings(path(), QSettings::IniFormat).value(CheckKey, true).toBool();
}

WriteResult PrinterCorrections::setCheckBeforePrinting(bool check) {
    if (dataFolder_.isEmpty())
        return {false, QStringLiteral("データフォルダがありません")};
    QSettings file(path(), QSettings::IniFormat);
    file.setValue(CheckKey, check);
    return Written(file);
}

} // namespace sorano

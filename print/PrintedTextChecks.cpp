/*
 * Prints the slip onto a ProofSurface that records each text with its size and font, then checks
 * the record in two passes. The first pass finds, for each size below the readable limit, the
 * widest text drawn at that size. The second pass reports that widest text as shrunk, and reports
 * the first character of each distinct text that its font lacks.
 */
#include "print/PrintedTextChecks.h"

#include "print/LabelBuff.h"

#include "core/SlipRecord.h"
#include "print/PrintSlip.h"
#include "print/ProofSurface.h"

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QSet>

namespace sorano {

namespace {

// The field whose text this is, or -1 (a mark, a padded number, a postal-code box).
int FieldOfText(const SlipRecord& record, const QString& text) {
    const QString trimmed = text.trimmed();
    // The first field whose trimmed text equals the printed one wins; blank texts match no field.
    for (int n = 0; n < SlipRecord::FieldCount && !trimmed.isEmpty(); ++n) {
        if (record.field(n).trimmed() == trimmed)
            return n;
    }
    return -1;
}

QString ItemOf(int field) {
    return field < 0 ? QStringLiteral("印字") : FieldItemName(field);
}

} // namespace

QList<SlipProblem> CheckPrintedTexts(const SlipRecord& record, const PrintSettings& settings,
                                     const LabelBuff& labelBuff, const QString& programFolder) {
    ProofSurface proof;
    PrintSlip(record, settings, proof, labelBuff, programFolder);
    QList<SlipProblem> problems;
    QSet<QString> seen;
    QHash<QString, QRawFont> fonts;
    // Lines fitted together (an address's three) shrink together: only the widest of them,
    // the one that made them shrink, is the problem.
    QHash<double, QString> widestAtSize;
    for (const ProofSurface::Placed& placed : proof.texts) {
        // Grouped by size alone, so texts from different places that shrank to the same size count
        // as one group.
        if (placed.points >= SmallestReadablePoints || placed.text.trimmed().isEmpty())
            continue;
        QString& widest = widestAtSize[placed.points];
        if (widest.isEmpty() || labelBuff.measure(placed.points, placed.text).widthMm >
                                    labelBuff.measure(placed.points, widest).widthMm)
            widest = placed.text;
    }
    for (const ProofSurface::Placed& placed : proof.texts) {
        // Each distinct text is checked once, even if it prints in several places or copies.
        if (placed.text.trimmed().isEmpty() || seen.contains(placed.text))
            continue;
        seen.insert(placed.text);
        const int field = FieldOfText(record, placed.text);
        if (placed.points < SmallestReadablePoints && widestAtSize.value(placed.points) == placed.text) {
            problems.append({field, ItemOf(field),
                             QStringLiteral("長すぎて %1 ポイントまで小さくなります（%2）")
                                 .arg(placed.points, 0, 'f', 1)
                                 .arg(placed.text)});
        }
        auto font = fonts.find(placed.fontName);
        if (font == fonts.end()) {
            QFont wanted(placed.fontName);
            // One raw font per family name is loaded once at 48 px and reused for every text in
            // that font.
            wanted.setPixelSize(48);
            font = fonts.insert(placed.fontName, QRawFont::fromFont(wanted));
        }
        if (!font->isValid())
            continue;
        for (const uint code : placed.text.toUcs4()) {
            // Control characters and blanks are skipped. Only the first missing character of a
            // text is reported, written as U+ with at least four upper-case hex digits, for
            // example U+2460.
            if (code > u' ' && !font->supportsCharacter(code)) {
                problems.append(
                    {field, ItemOf(field),
                     QStringLiteral("「%1」（U+%2）は印刷の字体にない文字です")
                         .arg(QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1))
                         .arg(QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper())});
                break;
            }
        }
    }
    return problems;
}

} // namespace sorano

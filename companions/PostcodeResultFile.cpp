/*
 * Serves the search side of the postal-code link. It splits the argument the slip passes and
 * writes the chosen result to lumC.sys. HandBackPostcode then nudges the window that asked with a
 * remote key.
 */
#include "companions/PostcodeResultFile.h"

namespace sorano {

PostcodeSearchRequest ParsePostcodeSearchArgument(const QString& argument) {
    const qsizetype mark = argument.indexOf(QStringLiteral(">>>"));
    if (mark < 0)
        return {argument.trimmed(), {}};
    // Example: "Slip>>>1000005" gives the caption "Slip" and the code "1000005"; the 3 skips the
    // marker.
    return {argument.left(mark).trimmed(), argument.mid(mark + 3).trimmed()};
}

WriteResult WritePostcodeResult(const QString& dataFolder, const QString& postalCode,
                                const QString& address) {
    QString item = address;
    // Double quotes inside the address are dropped, not doubled; a quote only forces the quoting.
    if (item.contains(u',') || item.contains(u'"'))
        item = u'"' + item.remove(u'"') + u'"';
    return WriteCp932Lines(dataFolder + u'/' + QLatin1String(PostcodeResultFileName),
                           {postalCode + u',' + item});
}

} // namespace sorano

#include "companions/RemoteKeySender.h"
#include "core/Dialogs.h"

namespace sorano {

bool HandBackPostcode(const QString& dataFolder, const QString& caption, const QString& postalCode,
                      const QString& address, Dialogs& dialogs) {
    const QString title = QString::fromUtf8(PostcodeSearchTitle);
    const WriteResult written = WritePostcodeResult(dataFolder, postalCode, address);
    if (!written) {
        dialogs.ask(Warning(title, QStringLiteral("結果を %1 に書けませんでした。\n%2")
                                       .arg(dataFolder + u'/' + QLatin1String(PostcodeResultFileName),
                                            written.error)));
        return false;
    }
    // Without a caption there is no window to nudge, so the file alone counts as success.
    if (caption.isEmpty())
        return true;
    const SendOutcome sent = SendRemoteKey(caption, QStringLiteral("120_1"));
    // Any outcome other than Handled keeps the file and tells the user how to pick it up by hand.
    if (sent == SendOutcome::Handled)
        return true;
    dialogs.ask(Warning(
        title, QStringLiteral("送り状の画面（%1）が応答しませんでした。\n"
                              "選んだ住所は残してあります。送り状の 〒 を Shift キーを押しながら"
                              "クリックすると取り込めます。")
                   .arg(caption)));
    return false;
}

} // namespace sorano

/*
 * Builds a failure message of newline-joined lines: a fixed heading, then the reason or a default
 * hint, then the group member where the run stopped, then the printer line, then the system detail
 * in brackets.
 */
#include "print/PrintFailureText.h"

namespace sorano {

QString PrintFailureText(const QString& printer, const DeliveryFailure& failure,
                         const QString& stoppedAtMember, int printedBefore) {
    QStringList lines{QStringLiteral("印刷できませんでした。")};
    lines << (failure.reason.isEmpty() ? QStringLiteral("プリンタの設定を確認して下さい。")
                                       : failure.reason);
    if (!stoppedAtMember.isEmpty()) {
        lines << QStringLiteral("連続印刷は「%1」で止まりました（それまでに%2件を印刷しました）。")
                     .arg(stoppedAtMember)
                     .arg(printedBefore);
    }
    if (!printer.isEmpty())
        lines << QStringLiteral("プリンタ：%1").arg(printer);
    else if (!failure.reason.startsWith(QStringLiteral("プリンタが選ばれていません")))
        lines << QStringLiteral("プリンタが選ばれていません");
    if (!failure.detail.isEmpty())
        lines << QStringLiteral("（%1）").arg(failure.detail);
    return lines.join(u'\n');
}

} // namespace sorano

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
    lines << (printer.isEmpty() ? QStringLiteral("プリンタが選ばれていません")
                                : QStringLiteral("プリンタ：%1").arg(printer));
    if (!failure.detail.isEmpty())
        lines << QStringLiteral("（%1）").arg(failure.detail);
    return lines.join(u'\n');
}

} // namespace sorano

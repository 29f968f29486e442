#include "core/NumberText.h"

#include <cmath>

namespace sorano {

QString NumberText(double value) {
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0"); // also turns a negative zero into "0"
    QString text = QString::number(value, 'g', 15);
    text.replace(u'e', u'E');
    return text;
}

} // namespace sorano

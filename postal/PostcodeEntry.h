#pragma once

#include <QString>

namespace sorano {

// One line of the national postal-code table: a seven-digit code and the address it stands
// for, split as the table keeps it. A code can stand for several towns, or a town for several
// codes; each pair is an entry of its own.
struct PostcodeEntry {
    QString code; // seven digits, "1000005"
    QString prefecture;
    QString city;
    QString town; // empty when the code covers the whole city

    // "100-0005"
    QString hyphenatedCode() const { return code.left(3) + u'-' + code.mid(3); }
    // "東京都千代田区丸の内"
    QString address() const { return prefecture + city + town; }

    bool operator==(const PostcodeEntry&) const = default;
};

} // namespace sorano

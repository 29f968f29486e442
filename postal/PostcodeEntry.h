#pragma once

#include <QString>

namespace sorano {

// One line of the national postal-code table: a seven-digit code and the address it stands
// for, split as the table keeps it. A code can stand for several towns, or a town for several
// codes; each pair is an entry of its own. A business's own code (事業所の個別郵便番号, a
// large office or a PO box) has the business's street address and its name.
struct PostcodeEntry {
    QString code; // seven digits, "1000005"
    QString prefecture;
    QString city;
    QString town;     // empty when the code covers the whole city
    QString street;   // a business's: "２丁目７－２"
    QString business; // a business's name: "東京中央郵便局"

    // "100-0005"
    QString hyphenatedCode() const { return code.left(3) + u'-' + code.mid(3); }
    // "東京都千代田区丸の内", a business's with its street: "東京都千代田区丸の内２丁目７－２"
    QString address() const { return prefecture + city + town + street; }
    bool isBusiness() const { return !business.isEmpty(); }

    bool operator==(const PostcodeEntry&) const = default;
};

} // namespace sorano

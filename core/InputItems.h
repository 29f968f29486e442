#pragma once

#include <QString>
#include <QStringList>

namespace sorano {

// Reads the first `count` items of a text whose items are separated by commas or line ends,
// the form of the small setting and result files that the program shares with its companions
// ("pwpath.txt", "lumC.sys"):
// - blanks and tabs around an item are removed;
// - an item that begins with a double quote runs to the next double quote, may hold commas,
//   and is taken without its quotes; anything after the closing quote up to the next
//   separator is passed over;
// - items that the text does not hold are empty.
// The result always has `count` items.
QStringList ReadInputItems(const QString& text, int count);

} // namespace sorano

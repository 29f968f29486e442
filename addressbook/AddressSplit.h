#pragma once

#include <QString>
#include <QStringList>

namespace sorano {

// How wide a slip's address line is, in half-width characters (a full-width one counts two).
inline constexpr int SlipAddressLineWidth = 40;

// The width of a text in half-width characters.
int HalfWidthUnits(const QString& text);

// An address laid over the slip's three address lines: it stays whole when it fits one line;
// otherwise it breaks at a blank, before a building after the block number (after 番地 or
// 号), or after the city, ward or county. It never breaks inside a word: where there is no
// such place, the rest stays whole on its line. What does not fit three lines stays on the
// third, so nothing is lost.
QStringList SplitAddress(const QString& address, int lineWidth = SlipAddressLineWidth);

} // namespace sorano

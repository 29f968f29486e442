#pragma once

#include <QStringView>

namespace sorano {

// The number that a text begins with, read the way amounts, dates and settings boxes are read
// everywhere in the program:
// - blanks, tabs and line feeds anywhere in the text are ignored ("1 2" reads as 12);
// - an optional sign, digits, one decimal point, and an exponent of E or D (either case)
//   followed by an optional sign and digits; reading stops at the first character that cannot
//   continue the number, and an exponent letter without digits is not part of it;
// - a leading "&H" (hexadecimal) or "&O" (octal) prefix: a value up to FFFF is a 16-bit
//   two's-complement number ("&HFFFF" is -1), up to FFFFFFFF a 32-bit one; a longer value is 0;
// - a text that does not begin with a number, or a number too large for a double, gives 0.
// Only ASCII digits count: full-width digits are not a number until ToHalfWidth turns them
// into ASCII.
double NumericValue(QStringView text);

} // namespace sorano

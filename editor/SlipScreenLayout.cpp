#include "editor/SlipScreenLayout.h"

namespace sorano::screen {

InputMode FieldInputMode(int field) {
    if (field == 29 || field == 30 || field == 31)
        return InputMode::Off;
    if (field >= 38 && field <= 61)
        return (field - 38) % 4 == 0 ? InputMode::Kana : InputMode::Narrow;
    const bool narrow = field == 0 || field == 1 || field == 6 || field == 7 ||
                        (field >= 12 && field <= 18) || (field >= 22 && field <= 28) ||
                        field == 35 || (field >= 62 && field <= 65) || field == 69 || field == 70;
    return narrow ? InputMode::Narrow : InputMode::Kana;
}

} // namespace sorano::screen

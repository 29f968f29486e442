/*
 * Holds the window's layout as constexpr tables that SlipView reads while it constructs itself.
 * PanelSpec rows build the panel tree. BoxSpec, ButtonSpec and LabelSpec rows name a panel from
 * that tree and give coordinates relative to it. The panel's own position then places its children
 * on the slip. Slip and Hidden are made by the view itself, so the Panels table has two fewer rows
 * than there are panels. Gift-table cells are computed from the row and column constants rather
 * than listed.
 */
#pragma once

// The slip window's layout in pixels: the panels laid over the slip picture, every text box
// and every mark button, with their places, sizes, fonts and alignment. Which panels each kind
// shows is SlipView's KindPanels; which marks, the record's MarkHasPlace.

#include "core/OptionSets.h"

#include <array>

namespace sorano::screen {

// The panels that hold boxes and buttons; Slip is the slip picture itself.
enum class Panel {
    // Stands for the view itself; its children are positioned in the view's own coordinates.
    Slip,
    Frame1,
    Frame2,
    Frame3,
    Frame4,
    Frame5,
    Frame6,
    Frame7,
    Frame8,
    Frame9,
    Frame10,
    Frame11,
    Frame12,
    Frame13,
    Picture4,
    Picture5,
    PictureA,
    PictureB,
    PictureC,
    PictureD,
    PictureE,
    PictureF,
    // Must stay the last enumerator because PanelCount is derived from it. The view makes it a
    // hidden widget, so whatever is parented on it never shows.
    Hidden
};
// Counts Slip and Hidden: 1 + 13 frames + 8 pictures + 1 = 23 panels. That leaves the 21 rows of
// Panels.
inline constexpr int PanelCount = int(Panel::Hidden) + 1;

// None leaves a plain widget unfilled. Panels that draw their own picture ignore the fill.
enum class Fill { None, White, Tint };

// Geometry is relative to the parent panel. A parent must appear earlier in Panels than its
// children, as PictureD does before Frame8 to Frame11, because the view looks the parent up while
// it creates each row.
struct PanelSpec {
    Panel panel;
    Panel parent;
    int x, y, width, height;
    Fill fill;
};

// Places as the panels stand after the panels are prepared, before a kind is laid out.
inline constexpr std::array<PanelSpec, PanelCount - 2> Panels{{
    {Panel::Frame1, Panel::Slip, 296, 210, 124, 49, Fill::White},
    {Panel::Frame2, Panel::Slip, 569, 21, 60, 166, Fill::Tint},
    {Panel::Frame3, Panel::Slip, 275, 190, 81, 19, Fill::Tint},
    {Panel::Frame4, Panel::Slip, 274, 160, 292, 27, Fill::White},
    {Panel::Frame5, Panel::Slip, 357, 190, 168, 19, Fill::White},
    {Panel::Frame6, Panel::Slip, 526, 190, 106, 34, Fill::Tint},
    {Panel::Frame7, Panel::Slip, 304, 92, 113, 20, Fill::White},
    {Panel::Frame12, Panel::Slip, 304, 113, 249, 45, Fill::White},
    {Panel::Frame13, Panel::Slip, 526, 240, 104, 49, Fill::White},
    {Panel::Picture4, Panel::Slip, 272, 162, 294, 27, Fill::White},
    {Panel::Picture5, Panel::Slip, 463, 210, 62, 79, Fill::Tint},
    {Panel::PictureA, Panel::Slip, 421, 210, 41, 79, Fill::White},
    {Panel::PictureB, Panel::Slip, 526, 224, 106, 94, Fill::White},
    {Panel::PictureC, Panel::Slip, 272, 87, 295, 173, Fill::White}, // 5 px up for its headings
    {Panel::PictureD, Panel::Slip, 421, 190, 209, 127, Fill::White},
    {Panel::PictureE, Panel::Slip, 635, 40, 50, 81, Fill::White},
    {Panel::PictureF, Panel::Slip, 526, 190, 106, 34, Fill::White},
    {Panel::Frame8, Panel::PictureD, 146, 27, 63, 42, Fill::White},
    {Panel::Frame9, Panel::PictureD, 146, 3, 64, 21, Fill::White},
    {Panel::Frame10, Panel::PictureD, 0, 70, 44, 29, Fill::White},
    {Panel::Frame11, Panel::PictureD, 44, 70, 51, 29, Fill::White},
}};

// The field is the index the view stores the box under. The position is relative to the panel, and
// the point size is passed to the screen font. rightAligned gives AlignRight with vertical
// centring.
struct BoxSpec {
    int field;
    Panel panel;
    int x, y, width, height;
    double points;
    bool rightAligned;
};

// Point sizes for boxes, amount boxes and gift cells; the labels and some buttons reuse them.
constexpr double Regular = 11.25;
constexpr double Amounts = 9.75;
constexpr double GiftCells = 8.25;

// Every text box of the slip. Fields 21, 36 and 37 have boxes that are never shown.
inline constexpr BoxSpec Boxes[] = {
    {0, Panel::Slip, 118, 28, 105, 22, Regular, false},
    {1, Panel::Slip, 118, 64, 145, 22, Regular, false},
    {2, Panel::Slip, 94, 96, 169, 22, Regular, false},
    {3, Panel::Slip, 94, 120, 169, 22, Regular, false},
    {4, Panel::Slip, 94, 144, 169, 22, Regular, false},
    {5, Panel::Slip, 94, 178, 153, 22, Regular, false},
    {6, Panel::Slip, 118, 206, 105, 22, Regular, false},
    {7, Panel::Slip, 118, 234, 145, 22, Regular, false},
    {8, Panel::Slip, 94, 264, 169, 22, Regular, false},
    {9, Panel::Slip, 94, 288, 169, 22, Regular, false},
    {10, Panel::Slip, 94, 312, 169, 22, Regular, false},
    {11, Panel::Slip, 94, 342, 153, 22, Regular, false},
    {12, Panel::Slip, 306, 319, 25, 22, Regular, false},
    {13, Panel::Slip, 344, 319, 25, 22, Regular, false},
    {14, Panel::Slip, 383, 319, 25, 22, Regular, false},
    {15, Panel::Slip, 344, 345, 25, 22, Regular, false},
    {16, Panel::Slip, 383, 345, 25, 22, Regular, false},
    {17, Panel::Slip, 349, 65, 25, 22, Regular, false},
    {18, Panel::Slip, 392, 65, 25, 22, Regular, false},
    {19, Panel::Frame12, 8, 0, 233, 22, Regular, false},
    {20, Panel::Frame12, 8, 24, 233, 22, Regular, false},
    {21, Panel::Hidden, 608, 376, 233, 22, Regular, false},
    {22, Panel::Frame4, 152, 4, 25, 22, Regular, false},
    {23, Panel::Frame4, 216, 4, 25, 22, Regular, false},
    {24, Panel::Frame4, 261, 4, 25, 22, Regular, false},
    {25, Panel::Picture5, 0, 0, 62, 19, Amounts, true},
    {26, Panel::Picture5, 0, 20, 62, 19, Amounts, true},
    {27, Panel::Picture5, 0, 40, 62, 19, Amounts, true},
    {28, Panel::Picture5, 0, 60, 62, 19, Amounts, true},
    {29, Panel::Slip, 328, 264, 41, 22, Regular, false},
    {30, Panel::Slip, 376, 264, 41, 22, Regular, false},
    {31, Panel::Slip, 328, 293, 185, 22, Regular, false},
    {32, Panel::Frame13, 8, 0, 89, 19, Regular, false},
    {33, Panel::Frame13, 8, 24, 89, 19, Regular, false},
    {34, Panel::Slip, 568, 296, 57, 19, Regular, false},
    {35, Panel::PictureB, 8, 40, 89, 22, Regular, false},
    {36, Panel::Hidden, 368, 376, 113, 22, Regular, false},
    {37, Panel::Hidden, 488, 376, 113, 22, Regular, false},
    {62, Panel::PictureC, 246, 108, 48, 16, GiftCells, true},
    {63, Panel::PictureC, 246, 124, 48, 16, GiftCells, true},
    {64, Panel::PictureC, 246, 140, 48, 16, GiftCells, true},
    {65, Panel::PictureC, 246, 156, 48, 16, GiftCells, true},
    {66, Panel::PictureC, 40, 117, 153, 22, Regular, false},
    {67, Panel::PictureC, 40, 149, 57, 19, Regular, false},
    {68, Panel::PictureC, 136, 149, 57, 19, Regular, false},
    {69, Panel::PictureE, 4, 16, 25, 22, Regular, false},
    {70, Panel::PictureE, 21, 56, 25, 22, Regular, false},
};

// The gift table's rows: row r at y = 7 + 16r, columns at these x and widths.
inline constexpr int GiftRowTop = 12; // below the strip of the column headings
// The top of row r in PictureC is GiftRowTop + 16r, so row 2 starts at 12 + 32 = 44. The view
// makes each cell 16 px high, so rows abut.
inline constexpr int GiftRowPitch = 16;
// The columns abut: 4 + 162 = 166, 166 + 40 = 206, 206 + 40 = 246, and 246 + 48 = 294, just inside
// PictureC's 295 px width. Each column is indexed by the gift-column number of its cell.
inline constexpr std::array<int, 4> GiftColumnX{4, 166, 206, 246};
inline constexpr std::array<int, 4> GiftColumnWidth{162, 40, 40, 48};

// An array and a member identify a mark. The view keys its buttons by this pair, so a repeated
// pair would replace the earlier button in the view's map. The same caption can appear under
// different members, as with Option1 members 0–5 and 6–11; MarkHasPlace decides which of them a
// kind shows.
struct ButtonSpec {
    OptionArray array;
    int member;
    Panel panel;
    int x, y, width, height;
    // This is the initial text. The view changes the caption of Option5 member 2 for each kind.
    const char16_t* caption;
    double points;
};

// The default point size of the mark captions. Smaller panels such as Frame8, Frame10 and Frame11
// use their own smaller sizes.
constexpr double ButtonFace = 9;

// Every mark button; Option0 (the kinds) are ordinary option buttons placed by the view.
inline constexpr ButtonSpec Buttons[] = {
    {OptionArray::Option1, 0, Panel::Frame1, 0, 0, 42, 25, u"60", ButtonFace},
    {OptionArray::Option1, 1, Panel::Frame1, 41, 0, 42, 25, u"80", ButtonFace},
    {OptionArray::Option1, 2, Panel::Frame1, 82, 0, 42, 25, u"100", ButtonFace},
    {OptionArray::Option1, 3, Panel::Frame1, 0, 24, 42, 25, u"120", ButtonFace},
    {OptionArray::Option1, 4, Panel::Frame1, 41, 24, 42, 25, u"140", ButtonFace},
    {OptionArray::Option1, 5, Panel::Frame1, 82, 24, 42, 25, u"160", ButtonFace},
    {OptionArray::Option1, 6, Panel::Frame8, 0, 0, 21, 21, u"60", 6.75},
    {OptionArray::Option1, 7, Panel::Frame8, 21, 0, 21, 21, u"80", 6.75},
    {OptionArray::Option1, 8, Panel::Frame8, 42, 0, 21, 21, u"100", 6.75},
    {OptionArray::Option1, 9, Panel::Frame8, 0, 21, 21, 21, u"120", 6.75},
    {OptionArray::Option1, 10, Panel::Frame8, 21, 21, 21, 21, u"140", 6.75},
    {OptionArray::Option1, 11, Panel::Frame8, 42, 21, 21, 21, u"160", 6.75},
    {OptionArray::Option2, 0, Panel::Frame2, 0, 0, 60, 28, u"指定なし", ButtonFace},
    {OptionArray::Option2, 1, Panel::Frame2, 0, 30, 60, 28, u"午前中", ButtonFace},
    {OptionArray::Option2, 2, Panel::Frame2, 0, 57, 60, 28, u"14→16", ButtonFace},
    {OptionArray::Option2, 3, Panel::Frame2, 0, 84, 60, 28, u"16→18", ButtonFace},
    {OptionArray::Option2, 4, Panel::Frame2, 0, 111, 60, 28, u"18→20", ButtonFace},
    {OptionArray::Option2, 5, Panel::Frame2, 0, 138, 60, 28, u"19→21", ButtonFace},
    {OptionArray::Option3, 0, Panel::Frame3, 0, 0, 40, 19, u"集荷", ButtonFace},
    {OptionArray::Option3, 1, Panel::Frame3, 40, 0, 40, 19, u"持込", ButtonFace},
    {OptionArray::Option4, 0, Panel::Frame4, 0, 1, 41, 26, u"ｺﾞﾙﾌ", ButtonFace},
    {OptionArray::Option4, 1, Panel::Frame4, 40, 1, 41, 26, u"ｽｷｰ", ButtonFace},
    {OptionArray::Option4, 2, Panel::Frame4, 80, 1, 41, 26, u"空港", ButtonFace},
    {OptionArray::Option5, 0, Panel::Frame5, 0, 0, 28, 19, u"現", ButtonFace},
    {OptionArray::Option5, 1, Panel::Frame5, 28, 0, 28, 19, u"未", ButtonFace},
    {OptionArray::Option5, 2, Panel::Frame5, 56, 0, 28, 19, u"電ﾏ", ButtonFace},
    {OptionArray::Option5, 3, Panel::Frame5, 84, 0, 28, 19, u"KM", ButtonFace},
    {OptionArray::Option5, 4, Panel::Frame5, 112, 0, 28, 19, u"精", ButtonFace},
    {OptionArray::Option5, 5, Panel::Frame5, 140, 0, 28, 19, u"回", ButtonFace},
    {OptionArray::Option6, 0, Panel::Hidden, 40, 8, 34, 31, u"ｸｰﾙ", ButtonFace},
    {OptionArray::Option6, 1, Panel::Frame6, 36, 0, 34, 31, u"冷凍", ButtonFace},
    {OptionArray::Option6, 2, Panel::Frame6, 69, 0, 34, 31, u"冷蔵", ButtonFace},
    {OptionArray::Option6, 3, Panel::Frame9, 0, 0, 32, 21, u"冷凍", GiftCells},
    {OptionArray::Option6, 4, Panel::Frame9, 32, 0, 32, 21, u"冷蔵", GiftCells},
    {OptionArray::Option7, 0, Panel::Frame7, 0, 0, 57, 19, u"ワレモノ", ButtonFace},
    {OptionArray::Option7, 1, Panel::Frame7, 56, 0, 57, 19, u"なまもの", ButtonFace},
    {OptionArray::Option7, 2, Panel::Frame10, 0, 0, 22, 29, u"ワレモノ", 5.25},
    {OptionArray::Option7, 3, Panel::Frame10, 22, 0, 22, 29, u"なまもの", 5.25},
    {OptionArray::Option8, 0, Panel::Picture4, 50, 3, 25, 24, u"１．", ButtonFace},
    {OptionArray::Option8, 1, Panel::Picture4, 130, 3, 25, 24, u"２．", ButtonFace},
    {OptionArray::Option8, 2, Panel::Picture4, 210, 3, 25, 24, u"３．", ButtonFace},
    {OptionArray::Option9, 0, Panel::Frame11, 0, 0, 17, 29, u"中元", 6.75},
    {OptionArray::Option9, 1, Panel::Frame11, 17, 0, 17, 29, u"歳暮", 6.75},
    {OptionArray::Option9, 2, Panel::Frame11, 34, 0, 17, 29, u"無地", 6.75},
};

// Labels printed on panels, in the slip tint (white on the tinted cool box).
struct LabelSpec {
    // Each label is sized to its text, placed at x, y within the panel, and lowered beneath its
    // siblings there.
    Panel panel;
    int x, y;
    const char16_t* text;
    double points;
    // True gives white text; false gives text in the slip tint.
    bool onTint;
};

// A "\n" in a label's text makes it two lines.
inline constexpr LabelSpec Labels[] = {
    {Panel::Frame4, 123, 1, u"ｸﾗﾌﾞ\n本数", GiftCells, false},
    {Panel::Frame4, 184, 8, u"本", GiftCells, false},
    {Panel::Picture4, 80, 8, u"現金", Amounts, false},
    {Panel::Picture4, 160, 8, u"ｸﾚ､ﾃﾞﾋﾞ", Amounts, false},
    {Panel::Picture4, 240, 8, u"電子ﾏﾈｰ", Amounts, false},
    {Panel::Picture4, 2, 8, u"支払方法", Amounts, false},
    {Panel::Frame6, 3, 12, u"クール", GiftCells, true},
};

// The kind buttons on the slip picture: 60 × 17 at y 360.
inline constexpr int KindButtonY = 360;
// Indexed by SlipKindCode, in the order Standard, Gift, Collect, Cool. On screen the order is 430,
// 495, 560, 625: 65 px apart for 60 px buttons, leaving 5 px gaps, with Cool between Standard and
// Gift.
inline constexpr std::array<int, 4> KindButtonX{430, 560, 625,
                                                495}; // Standard, Gift, Collect, Cool

// Input modes of the boxes: narrow boxes take direct (half-width) input only.
enum class InputMode { Narrow, Kana, Off };
// Used when each box is created, so a box's mode is fixed for the window's lifetime.
InputMode FieldInputMode(int field);

} // namespace sorano::screen

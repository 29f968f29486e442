/*
 * Draws the slip face and the panel pictures in black on white at fixed pixel coordinates, through
 * a few caption helpers that turn point sizes into pixel fonts. Every picture but the search image
 * starts from an opaque white RGB32 image, so that TintSlipPicture can later OR the tint into the
 * black lines and leave the white alone. Each call paints a new image; none is kept between calls.
 */
#include "assets/SlipArtwork.h"

#include <QFont>
#include <QPainter>

#include <utility>

namespace sorano {

namespace {

QFont CaptionFont(double points) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    // Points become pixels at 4/3, rounded: 9 pt gives 12 px and 7 pt gives 9 px; anything below 6
    // px is raised to 6.
    font.setPixelSize(std::max(6, int(points * 4 / 3 + 0.5)));
    return font;
}

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void Caption(QPainter& p, int x, int y, const QString& text, double points = 9) {
    p.setFont(CaptionFont(points));
    // Text drawn at a point sits on its baseline, so the baseline is pushed one pixel height down
    // and `y` acts as the text's top: a 9 pt caption at y = 60 has its baseline at 72.
    p.drawText(QPoint(x, y + int(points * 4 / 3)), text);
}

// White text on a black bar.
void InvertedCaption(QPainter& p, const QRect& bar, const QString& text, double points = 9) {
    // The pen goes back to black at the end, since the frame lines and the other captions draw
    // with whatever pen is set.
    p.fillRect(bar, Qt::black);
    p.setPen(Qt::white);
    p.setFont(CaptionFont(points));
    p.drawText(bar, Qt::AlignCenter, text);
    p.setPen(Qt::black);
}

// Text written downwards, one character under the other.
void VerticalCaption(QPainter& p, int x, int y, const QString& text, double points = 9) {
    // Each character moves down one pixel height plus one: 10 pt gives 13 + 1 = 14 px per
    // character.
    const int step = int(points * 4 / 3) + 1;
    for (int i = 0; i < text.size(); ++i)
        Caption(p, x, y + i * step, QString(text[i]), points);
}

} // namespace

QImage DrawSlipPicture() {
    // The closing drawRect(0, 0, 686, 387) with the 1 px pen lands on the outermost row and column
    // of this 687 × 388 image.
    QImage image = Blank(687, 388);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));

    // Address column: caption column, recipient and sender blocks.
    p.drawRect(QRect(QPoint(42, 18), QPoint(273, 367)));
    p.drawLine(63, 18, 63, 367);
    VerticalCaption(p, 46, 60, QStringLiteral("お届け先"), 10);
    VerticalCaption(p, 46, 250, QStringLiteral("ご依頼主"), 10);
    // One pass draws the recipient block (top 18) and one the sender block (top 202); only the row
    // positions differ, and the recipient block's bottom line at 202 is the sender block's top.
    for (const int top : {18, 202}) {
        const bool recipient = top == 18;
        const int phoneTop = recipient ? 55 : 230;
        const int addressTop = recipient ? 90 : 258;
        const int nameTop = recipient ? 174 : 339;
        const int bottom = recipient ? 202 : 366;
        // A solid black box takes the postal-code mark's place, ending 4 px above the phone row's
        // line.
        p.fillRect(QRect(QPoint(65, top + 4), QPoint(108, phoneTop - 4)), Qt::black); // 〒 mark
        p.drawLine(63, phoneTop, 273, phoneTop);
        InvertedCaption(p, QRect(QPoint(65, phoneTop + 3), QPoint(112, phoneTop + 24)),
                        QStringLiteral("電話 TEL"), 7);
        p.drawLine(63, addressTop, 273, addressTop);
        Caption(p, 67, addressTop + 4, QStringLiteral("住所"));
        p.drawLine(63, nameTop, 273, nameTop);
        Caption(p, 67, nameTop + 6, QStringLiteral("氏名"));
        Caption(p, 252, nameTop + 6, QStringLiteral("様"));
        p.drawLine(63, bottom, 273, bottom);
    }

    // Tracking strip, delivery row, item area.
    p.drawRect(QRect(QPoint(272, 18), QPoint(568, 40)));
    Caption(p, 276, 22, QStringLiteral("お問い合せ送り状番号"), 8);
    Caption(p, 420, 21, QStringLiteral("0000-0000-0000"), 10);
    p.drawRect(QRect(QPoint(272, 40), QPoint(568, 91)));
    InvertedCaption(p, QRect(QPoint(276, 66), QPoint(345, 86)), QStringLiteral("お届け希望日"), 7);
    Caption(p, 377, 68, QStringLiteral("月"));
    Caption(p, 420, 68, QStringLiteral("日"));
    InvertedCaption(p, QRect(QPoint(276, 43), QPoint(450, 61)),
                    QStringLiteral("お届け先のご希望時間帯"), 7);
    Caption(p, 455, 44, QStringLiteral("わからない場合"), 7);
    Caption(p, 455, 66, QStringLiteral("わかる場合"), 7);
    p.drawRect(QRect(QPoint(272, 91), QPoint(568, 187)));
    Caption(p, 276, 120, QStringLiteral("品名"));

    // Time-slot column and the right-hand cells.
    p.drawRect(QRect(QPoint(567, 19), QPoint(631, 189)));
    p.drawRect(QRect(QPoint(272, 187), QPoint(525, 209)));
    p.drawLine(356, 187, 356, 209);
    p.drawRect(QRect(QPoint(272, 209), QPoint(420, 259)));
    VerticalCaption(p, 278, 212, QStringLiteral("サイズ"), 8);
    p.drawRect(QRect(QPoint(272, 259), QPoint(420, 289)));
    Caption(p, 275, 268, QStringLiteral("発店コード"), 7);
    p.drawRect(QRect(QPoint(420, 209), QPoint(525, 289)));
    for (const int y : {229, 269})
        p.drawLine(420, y, 525, y);
    p.drawLine(462, 209, 462, 289);
    Caption(p, 426, 213, QStringLiteral("運賃"));
    Caption(p, 426, 241, QStringLiteral("料金"));
    Caption(p, 426, 273, QStringLiteral("合計"));
    p.drawRect(QRect(QPoint(525, 187), QPoint(630, 289)));
    p.drawRect(QRect(QPoint(272, 289), QPoint(525, 317)));
    Caption(p, 275, 298, QStringLiteral("お客様コード"), 7);
    p.drawRect(QRect(QPoint(525, 289), QPoint(630, 317)));
    Caption(p, 528, 298, QStringLiteral("担当者"), 7);
    p.drawRect(QRect(QPoint(272, 317), QPoint(420, 367)));
    p.drawLine(272, 342, 420, 342);
    Caption(p, 275, 322, QStringLiteral("受付日"), 8);
    Caption(p, 333, 322, QStringLiteral("年"));
    Caption(p, 371, 322, QStringLiteral("月"));
    Caption(p, 409, 322, QStringLiteral("日"));
    Caption(p, 275, 348, QStringLiteral("予定日"), 8);
    Caption(p, 371, 348, QStringLiteral("月"));
    Caption(p, 409, 348, QStringLiteral("日"));

    // Outside the frame: a circle in the right margin and a small rectangle at the top right.
    p.drawEllipse(QRect(QPoint(635, 200), QPoint(680, 247)));
    p.drawRect(QRect(QPoint(640, 6), QPoint(680, 16)));
    p.drawRect(0, 0, 686, 387);
    return image;
}

QImage TintSlipPicture(const QImage& picture, const QColor& tint) {
    // convertToFormat is a const call, so the caller's picture stays as it is and the OR works on
    // a 32-bit copy whose white pixels have every colour bit set.
    QImage tinted = picture.convertToFormat(QImage::Format_RGB32);
    QPainter p(&tinted);
    // The raster OR combines each pixel's bits with the tint instead of painting over them, which
    // is why white survives the full-size fill.
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.fillRect(tinted.rect(), tint);
    return tinted;
}

QImage DrawCollectAmountPicture() {
    QImage image = Blank(106, 94);
    QPainter p(&image);
    p.drawRect(0, 0, 105, 93);
    // The heading bar runs from x 2 to 103, inside the 106 px frame.
    InvertedCaption(p, QRect(2, 4, 102, 22), QStringLiteral("代金引換額"), 9);
    Caption(p, 90, 70, QStringLiteral("円"));
    return image;
}

QImage DrawGiftTablePicture() {
    // A strip of 12 px above the rows holds the column headings at a size that reads.
    constexpr int Strip = 12;
    QImage image = Blank(295, 173);
    QPainter p(&image);
    p.drawRect(0, 0, 294, 172);
    // Seven row lines, one every 16 px from Strip − 1: y = 11, 27, … 107.
    for (int r = 0; r <= 6; ++r)
        p.drawLine(0, Strip + 16 * r - 1, 294, Strip + 16 * r - 1);
    // The column lines stop at Strip + 95 = 107, the last row line, so they do not cut through the
    // subtotal block below.
    for (const int x : {165, 205, 245})
        p.drawLine(x, 0, x, Strip + 95);
    // Headings are drawn at y = −1, so an 8 pt caption (10 px) has its baseline at 9, inside the
    // 12 px strip.
    for (const auto& [x, heading] : {std::pair{72, u"品名"}, std::pair{174, u"数量"},
                                     std::pair{214, u"単価"}, std::pair{259, u"金額"}})
        Caption(p, x, -1, QString::fromUtf16(heading), 8);
    constexpr int Totals = Strip + 95; // the subtotal block under the rows
    // Below the rows one line at x 245 runs to the frame's bottom at 172; the four captions left
    // of it sit 16 px apart, at 109, 125, 141 and 157.
    p.drawLine(245, Totals, 245, 172);
    Caption(p, 205, Totals + 2, QStringLiteral("小計"), 8);
    Caption(p, 205, Totals + 18, QStringLiteral("消費税"), 8);
    Caption(p, 205, Totals + 34, QStringLiteral("送料"), 8);
    Caption(p, 205, Totals + 50, QStringLiteral("合計"), 8);
    Caption(p, 4, Totals + 14, QStringLiteral("取扱店"), 8);
    Caption(p, 4, Totals + 45, QStringLiteral("(売場"), 8);
    Caption(p, 99, Totals + 45, QStringLiteral(")(担当"), 8);
    Caption(p, 194, Totals + 45, QStringLiteral(")"), 8);
    return image;
}

QImage DrawGiftMarksPicture() {
    QImage image = Blank(209, 127);
    QPainter p(&image);
    p.drawRect(0, 0, 208, 126);
    // The line at y 68 splits the frame into an upper part divided at x 144 and a lower part
    // divided at x 96.
    p.drawLine(0, 68, 208, 68);
    p.drawLine(144, 0, 144, 68);
    p.drawLine(96, 68, 96, 126);
    Caption(p, 4, 4, QStringLiteral("クール"), 8);
    Caption(p, 100, 30, QStringLiteral("サイズ"), 8);
    return image;
}

QImage DrawAcceptanceDatePicture() {
    QImage image = Blank(50, 81);
    QPainter p(&image);
    p.drawRect(0, 0, 49, 80);
    Caption(p, 6, 0, QStringLiteral("承り日"), 8);
    // The inner box spans x 2–47 and y 14–78, and the line crosses it from its top-right corner to
    // its bottom-left one.
    p.drawRect(2, 14, 45, 64);
    p.drawLine(47, 14, 2, 78);
    return image;
}

QImage DrawReceiptServicePicture() {
    QImage image = Blank(106, 34);
    QPainter p(&image);
    // The frame is inset by 1 px so that the 2 px pen stays inside the image.
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(1, 1, 103, 31);
    return image;
}

QImage DrawPostcodeSearchImage() {
    QImage image(40, 23, QImage::Format_RGB32);
    // Unlike the others, this image is dark grey with white strokes: a ring in the left 18 px, a
    // handle out to (19, 19), and 〒 centred in the remaining 21 px.
    image.fill(QColor(64, 64, 64));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(3, 3, 12, 12));
    p.drawLine(QPointF(13.5, 13.5), QPointF(19, 19));
    p.setFont(CaptionFont(11));
    p.drawText(QRect(19, 0, 21, 23), Qt::AlignCenter, QStringLiteral("〒"));
    return image;
}

} // namespace sorano

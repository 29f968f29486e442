/*
 * Rebuilds from the layout's constants the boxes where texts are placed on a slip of the given
 * kind, and checks a placed text against them. BoxList collects the boxes in order, each one em
 * high at its starting size. FormBoxes adds the common fields, then the groups that depend on the
 * kind (gift rows, clubs, shop, collect amount), then the marks. The marks share a running size: a
 * block with a non-zero size sets the size used for it and for the blocks after it, until the size
 * is reset. InsideFormBox accepts a text if any box takes it within a 0.4 mm tolerance.
 */
#include "print/FormBoxes.h"

#include "print/SlipLayout.h"

namespace sorano {

using namespace layout;

namespace {

// How far a text may stand off its box's edges: device pixels and the rounding of a fitted
// size, not a visible step.
constexpr double ToleranceMm = 0.4;

// Collects the boxes for one kind; the kind is only used by marks to skip blocks that do not apply
// to it.
class BoxList {
public:
    explicit BoxList(SlipKind kind) : kind_(kind) {}

    void add(double x, double y, double width, double points, const QString& caption = {}) {
        // The rectangle starts at the text's top-left, and its height is the em at the box's size.
        boxes_.append({QRectF(x, y, width, EmMm(points)), points, caption});
    }
    // Digit boxes: one character each.
    void digits(int count, double y, double points, const std::function<double(int)>& x, double pitch,
                const QString& caption = {}) {
        // Each digit box is one pitch wide at the x the callback gives, and only the first one
        // carries the caption.
        for (int k = 0; k < count; ++k)
            add(x(k), y, pitch, points, k == 0 ? caption : QString());
    }
    template <size_t N> void spots(const std::array<FieldSpot, N>& spots, double points, double width) {
        for (const FieldSpot& spot : spots)
            add(spot.xMm, spot.yMm, width, points);
    }
    // points is passed by reference so that a block's non-zero size carries on to later blocks; a
    // block skipped for another kind leaves it unchanged. Each mark box is one em wide and high.
    void marks(const MarkBlock& block, double& points) {
        if (!Includes(block.kinds, kind_))
            return;
        if (block.size > 0)
            points = block.size;
        for (int i = 0; i < block.spotCount; ++i)
            add(block.spots[i].xMm, block.spots[i].yMm, EmMm(points), points);
    }
    // Moves the list out, leaving the collector empty.
    QList<FormBox> take() { return std::move(boxes_); }

private:
    SlipKind kind_;
    QList<FormBox> boxes_;
};

} // namespace

// 72 points and 25.4 mm to the inch: 12 pt gives 12 × 25.4 / 72 ≈ 4.23 mm.
double EmMm(double points) { return points * 25.4 / 72; }

QList<FormBox> FormBoxes(SlipKind kind) {
    BoxList b(kind);
    // The recipient and the sender.
    b.digits(7, RecipientPostalY, RecipientSize,
             [](int k) { return k < 3 ? RecipientPostalFirstX + k * RecipientPostalPitch
                                      : RecipientPostalSecondX + (k - 3) * RecipientPostalPitch; },
             RecipientPostalPitch, QStringLiteral("お届け先 〒"));
    // Eleven single-digit boxes, evenly pitched.
    b.digits(11, RecipientPhoneY, RecipientSize, [](int k) { return RecipientPhoneX + k * RecipientPhonePitch; },
             RecipientPhonePitch, QStringLiteral("電話"));
    // Three address lines share one x and width; only the first carries the caption.
    for (int i = 0; i < 3; ++i)
        b.add(AddressX, RecipientAddressY[i], RecipientAddressFit.limitMm, RecipientAddressFit.startSize,
              i == 0 ? QStringLiteral("住所") : QString());
    b.add(AddressX, RecipientNameY, NameWidthMm, RecipientNameFit.startSize, QStringLiteral("氏名"));
    b.digits(7, SenderPostalY, SenderSize,
             [](int k) { return k < 3 ? SenderPostalFirstX + k * SenderPostalPitch
                                      : SenderPostalSecondX + (k - 3) * SenderPostalPitch; },
             SenderPostalPitch, QStringLiteral("ご依頼主 〒"));
    // The number whole, or its three parts from 44, 64 and 83 mm: the last part's four digits
    // reach 102 mm.
    b.add(SenderPhonePartX[0], SenderPhoneY, SenderPhonePartX[2] + 19 - SenderPhonePartX[0], SenderSize,
          QStringLiteral("電話"));
    b.add(AddressX, SenderAddress1Y, SenderAddress1Fit.limitMm, SenderAddress1Fit.startSize, QStringLiteral("住所"));
    // Boxes for both the two-line and the one-line sender address are added, so a text placed by
    // either form matches.
    for (const double y : SenderAddressTwoLinesY)
        b.add(AddressX, y, SenderAddressTwoLinesFit.limitMm, SenderAddressTwoLinesFit.startSize);
    b.add(AddressX, SenderAddressOneLineY, SenderAddressOneLineFit.limitMm, SenderAddressOneLineFit.startSize);
    b.add(AddressX, SenderNameY, NameWidthMm, SenderNameFit.startSize, QStringLiteral("氏名"));

    // Dates: two digits each.
    b.spots(ReceptionAndPlannedDates, SmallSize, 8.5);
    if (kind == SlipKind::Gift)
        b.spots(GiftAcceptanceDate, GiftAcceptanceSize, 8.5);
    b.spots(WishedDate, WishedDateSize, 12.5);

    if (kind == SlipKind::Gift) {
        // Six rows, each with item, quantity, unit price and amount; the four following loops add
        // amount-only boxes in rows 6 to 9.
        for (int row = 0; row < 6; ++row) {
            const double y = GiftFirstLineY + row * GiftLinePitch;
            b.add(GiftItemX, y, GiftItemFit.limitMm, GiftItemFit.startSize, row == 0 ? QStringLiteral("品名") : QString());
            b.add(GiftQuantity.xMm, y, GiftQuantity.fit.limitMm, GiftQuantity.fit.startSize);
            b.add(GiftUnitPrice.xMm, y, GiftUnitPrice.fit.limitMm, GiftUnitPrice.fit.startSize);
            b.add(GiftAmount.xMm, y, GiftAmount.fit.limitMm, GiftAmount.fit.startSize);
        }
        for (int t = 0; t < 4; ++t)
            b.add(GiftAmount.xMm, GiftFirstLineY + (6 + t) * GiftLinePitch, GiftAmount.fit.limitMm,
                  GiftAmount.fit.startSize);
    } else {
        // Only the spot whose field is that of the first spot gets the caption.
        for (const FieldSpot& spot : ItemNames)
            b.add(spot.xMm, spot.yMm, ItemNamesFit.limitMm, ItemNamesFit.startSize,
                  spot.field == ItemNames[0].field ? QStringLiteral("品名") : QString());
    }
    if (kind == SlipKind::Standard) {
        // The three clubs have fixed widths of 12, 5.5 and 6 mm.
        b.add(Clubs[0].xMm, Clubs[0].yMm, 12, SmallSize);
        b.add(Clubs[1].xMm, Clubs[1].yMm, 5.5, SmallSize);
        b.add(Clubs[2].xMm, Clubs[2].yMm, 6, SmallSize);
    }
    if (kind != SlipKind::Gift)
        for (int k = 0; k < 4; ++k)
            b.add(Amount.xMm, AmountFirstY + k * AmountPitch, Amount.fit.limitMm, Amount.fit.startSize);
    // The office codes print at the size in force: at most the largest of the sizes before.
    b.add(OfficeCodes[0].xMm, OfficeCodes[0].yMm, 15, SmallSize);
    b.add(OfficeCodes[1].xMm, OfficeCodes[1].yMm, 15, SmallSize);
    b.add(OfficeCodes[2].xMm, OfficeCodes[2].yMm, 30, SmallSize);
    if (kind == SlipKind::Standard || kind == SlipKind::Cool) {
        // The shop lines' heights differ between the cool and standard forms.
        const auto& y = kind == SlipKind::Cool ? CoolShopY : StandardShopY;
        b.add(ShopX, y[0], ShopFit.limitMm, ShopFit.startSize, QStringLiteral("取扱店"));
        b.add(ShopX, y[1], ShopFit.limitMm, ShopFit.startSize);
        if (kind == SlipKind::Cool)
            b.add(CoolPersonInCharge.xMm, CoolPersonInCharge.yMm, PersonInChargeFit.limitMm, PersonInChargeFit.startSize);
    }
    if (kind == SlipKind::Gift)
        for (const FittedSpot& spot : GiftShop)
            b.add(spot.xMm, spot.yMm, spot.fit.limitMm, spot.fit.startSize);
    if (kind == SlipKind::Collect)
        b.add(CollectAmountX, CollectAmountY, CollectAmountBoxes * CollectAmountPitch + 2, CollectAmountSize,
              QStringLiteral("代金引換額"));

    // The marks, each at the size its block sets.
    double points = SmallSize;
    for (const MarkBlock& block : MarksBeforeReceipt)
        b.marks(block, points);
    if (Includes(ReceiptServiceKinds, kind))
        b.add(ReceiptServiceX, ReceiptServiceY, EmMm(points), points);
    points = LaterMarksSize;
    for (const MarkBlock& block : MarksAfterReceipt)
        b.marks(block, points);
    return b.take();
}

// The first box that fits wins; an empty list gives false. For a box from 10 to 30 mm, a text at
// 9.7 mm that is 20.2 mm wide ends at 29.9 mm and fits, while one at 9.5 mm does not. The top must
// be within 0.4 mm of the box's top either way, and the size no more than 0.05 pt above the box's.
bool InsideFormBox(const QList<FormBox>& boxes, const QPointF& topLeftMm, double widthMm, double points) {
    for (const FormBox& box : boxes) {
        const QRectF& r = box.mm;
        if (topLeftMm.x() >= r.left() - ToleranceMm && topLeftMm.x() + widthMm <= r.right() + ToleranceMm &&
            std::abs(topLeftMm.y() - r.top()) <= ToleranceMm && points <= box.points + 0.05)
            return true;
    }
    return false;
}

} // namespace sorano

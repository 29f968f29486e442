/*
 * Draws a slip onto a PrintSurface. PrintSlip reads the offsets and the copy count, builds one
 * PageDrawer, and calls draw once per copy. PageDrawer walks the blocks of the form in a fixed
 * order. The surface's font name and size are state shared by all blocks: each block sets them
 * before it prints. fitToWidth measures with the LabelBuff and leaves the fitted size in force for
 * the prints that follow it. PostalCodeBoxes and PadLeft prepare texts for the boxed and
 * right-aligned fields.
 */
#include "print/PrintSlip.h"

#include "core/CharacterWidth.h"
#include "core/SlipFields.h"
#include "core/FolderFiles.h"
#include "core/NumericValue.h"
#include "core/Rounding.h"
#include "core/SlipRecord.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"
#include "core/PrintSettings.h"
#include "print/PrintSurface.h"
#include "print/SlipLayout.h"

#include <functional>

namespace sorano {

using namespace layout;

namespace {

// Joins lines handed to fitToWidth, so lines printed separately are measured as one block and
// share one size.
const QString LineBreak = QStringLiteral("\r\n");

// One copy being drawn: the slip, the surface and the origin.
class PageDrawer {
public:
    PageDrawer(const SlipRecord& record, PrintSurface& surface, const LabelBuff& labelBuff,
               QString chosenFont, double x0, double y0, const QString& programFolder)
        : record_(record), surface_(surface), labelBuff_(labelBuff),
          chosenFont_(std::move(chosenFont)), x0_(x0), y0_(y0), programFolder_(programFolder),
          kind_(record.currentKind()) {}

    // The order matters: several blocks print at whatever size the block before left in force, so
    // moving a call changes the size of later texts.
    void draw() {
        surface_.setFontName(chosenFont_);
        recipientBlock();
        senderBlock();
        surface_.setFontSize(SmallSize);
        printFields(ReceptionAndPlannedDates);
        if (kind_ == SlipKind::Gift) {
            surface_.setFontSize(GiftAcceptanceSize);
            printFields(GiftAcceptanceDate);
        }
        surface_.setFontSize(WishedDateSize);
        printFields(WishedDate);
        surface_.setFontSize(SmallSize);
        if (kind_ == SlipKind::Gift)
            giftTable();
        else
            itemNames();
        surface_.setFontSize(SmallSize);
        if (kind_ == SlipKind::Standard)
            printFields(Clubs);
        if (kind_ != SlipKind::Gift)
            amounts();
        printFields(OfficeCodes); // at the size in force
        if (kind_ == SlipKind::Standard || kind_ == SlipKind::Cool)
            handlingShop();
        if (kind_ == SlipKind::Gift)
            giftShop();
        if (kind_ == SlipKind::Collect)
            collectAmount();
        marks();
    }

private:
    const QString& field(int n) const { return record_.field(n); }

    void print(double xMm, double yMm, const QString& text) {
        surface_.printText(x0_ + xMm, y0_ + yMm, text);
    }

    template <size_t N> void printFields(const std::array<FieldSpot, N>& spots) {
        for (const FieldSpot& spot : spots)
            print(spot.xMm, spot.yMm, field(spot.field));
    }

    // Sets the print size that fits `text` into the limit (one correction at most) and
    // returns the width measured at that size.
    double fitToWidth(const QString& text, Fit fit) {
        // Example: if a text measures 60 mm at an applied 10 pt against a 50 mm limit, it is
        // measured again at 10 * 50 / 60, about 8.3 pt; the second width is returned whether or
        // not it fits.
        LabelBuff::Measure measure = labelBuff_.measure(fit.startSize, text);
        if (measure.widthMm > fit.limitMm)
            measure = labelBuff_.measure(measure.appliedSize * fit.limitMm / measure.widthMm, text);
        surface_.setFontSize(measure.appliedSize);
        return measure.widthMm;
    }

    // One character per box; blanks and missing characters leave their box empty.
    void printBoxed(const QString& text, const std::function<double(int)>& boxX, double yMm,
                    int boxCount) {
        QList<PrintSurface::BoxedCharacter> characters;
        // At most boxCount characters are placed: characters past the last box are dropped, and a
        // shorter text leaves the end boxes empty.
        for (int k = 0; k < boxCount && k < text.size(); ++k) {
            if (text[k] != u' ')
                characters.append({x0_ + boxX(k), y0_ + yMm, text[k]});
        }
        if (!characters.isEmpty())
            surface_.printCharacters(characters);
    }

    void postalCode(int n, double firstX, double secondX, double pitch, double yMm) {
        printBoxed(
            PostalCodeBoxes(field(n)),
            [&](int k) { return k < 3 ? firstX + k * pitch : secondX + (k - 3) * pitch; }, yMm, 7);
    }

    bool centresNames() const {
        // The file is looked up on each name drawn, which means twice per copy: once for the
        // recipient and once for the sender.
        return FileExistsIgnoringCase(programFolder_, QStringLiteral("name_center.txt"));
    }

    void name(int n, Fit fit, double yMm) {
        const double width = fitToWidth(field(n), fit);
        // The name is centred on a box NameWidthMm wide: a name 20 mm narrower than that starts 10
        // mm right of AddressX, and a wider one starts left of it.
        const double x = centresNames() ? AddressX - (width - NameWidthMm) / 2 : AddressX;
        print(x, yMm, field(n));
    }

    void recipientBlock() {
        surface_.setFontSize(RecipientSize);
        postalCode(0, RecipientPostalFirstX, RecipientPostalSecondX, RecipientPostalPitch,
                   RecipientPostalY);
        // Half-width digits without hyphens, one per box; the box count is the phone's own length,
        // so every digit gets a box.
        const QString phone = ToHalfWidth(field(1)).remove(u'-');
        printBoxed(
            phone, [](int k) { return RecipientPhoneX + k * RecipientPhonePitch; }, RecipientPhoneY,
            int(phone.size()));
        // The three address lines are measured as one text so they get one size, then printed at
        // that size line by line.
        fitToWidth(field(2) + LineBreak + field(3) + LineBreak + field(4), RecipientAddressFit);
        for (int i = 0; i < 3; ++i)
            print(AddressX, RecipientAddressY[i], field(2 + i));
        name(5, RecipientNameFit, RecipientNameY);
    }

    void senderPhone() {
        const QString phone = field(7);
        // With fewer than two hyphens the number goes whole into one place. Otherwise it splits at
        // the first and last hyphen: "03-1234-5678" gives "03", "1234" and "5678", and "0-1-2-3"
        // gives "0", "1-2" and "3".
        if (phone.count(u'-') < 2) {
            print(SenderPhoneWholeX, SenderPhoneY, phone);
            return;
        }
        const qsizetype first = phone.indexOf(u'-');
        const qsizetype last = phone.lastIndexOf(u'-');
        print(SenderPhonePartX[0], SenderPhoneY, phone.left(first));
        print(SenderPhonePartX[1], SenderPhoneY, phone.mid(first + 1, last - first - 1));
        print(SenderPhonePartX[2], SenderPhoneY, phone.mid(last + 1));
    }

    void senderBlock() {
        surface_.setFontSize(SenderSize);
        postalCode(6, SenderPostalFirstX, SenderPostalSecondX, SenderPostalPitch, SenderPostalY);
        senderPhone();
        fitToWidth(field(8), SenderAddress1Fit);
        print(AddressX, SenderAddress1Y, field(8));
        // Two address lines are used only when both are filled; otherwise the filled one (or
        // nothing) goes on the single-line place with its own fit.
        if (!field(9).isEmpty() && !field(10).isEmpty()) {
            fitToWidth(field(9) + LineBreak + field(10), SenderAddressTwoLinesFit);
            print(AddressX, SenderAddressTwoLinesY[0], field(9));
            print(AddressX, SenderAddressTwoLinesY[1], field(10));
        } else {
            const QString line = field(9) + field(10);
            fitToWidth(line, SenderAddressOneLineFit);
            print(AddressX, SenderAddressOneLineY, line);
        }
        name(11, SenderNameFit, SenderNameY);
    }

    void itemNames() {
        fitToWidth(field(19) + LineBreak + field(20) + LineBreak + field(21), ItemNamesFit);
        printFields(ItemNames);
    }

    // A number printed right-aligned in the fixed-pitch font, fitted in the chosen one.
    void numberCell(const NumberColumn& column, int n, double yMm) {
        // Blanks in front right-align the number in the fixed-pitch font: "35" at width 5 becomes
        // "   35"; a longer number is printed unpadded and only shrunk.
        const QString text = PadLeft(field(n), column.width);
        fitToWidth(text, column.fit);
        print(column.xMm, yMm, text);
    }

    void giftTable() {
        const QString fixedPitch = FixedPitchFontName(chosenFont_);
        for (int row = 0; row < SlipField::GiftRowCount; ++row) {
            const double y = GiftFirstLineY + row * GiftLinePitch;
            const int item = SlipField::GiftCell(row, SlipField::ItemName);
            fitToWidth(field(item), GiftItemFit);
            print(GiftItemX, y, field(item));
            // The fixed-pitch font is set for the three number cells, and the chosen font is
            // restored before the next row's item name.
            surface_.setFontName(fixedPitch);
            numberCell(GiftQuantity, SlipField::GiftCell(row, SlipField::Quantity), y);
            numberCell(GiftUnitPrice, SlipField::GiftCell(row, SlipField::UnitPrice), y);
            numberCell(GiftAmount, SlipField::GiftCell(row, SlipField::RowAmount), y);
            surface_.setFontName(chosenFont_);
        }
        // The totals continue the amount column below the rows.
        surface_.setFontName(fixedPitch);
        // Four totals from GiftSubtotal on, at the row positions GiftRowCount to GiftRowCount + 3.
        for (int t = 0; t < 4; ++t)
            numberCell(GiftAmount, SlipField::GiftSubtotal + t,
                       GiftFirstLineY + (SlipField::GiftRowCount + t) * GiftLinePitch);
        surface_.setFontName(chosenFont_);
    }

    void amounts() {
        surface_.setFontName(FixedPitchFontName(chosenFont_));
        for (int k = 0; k < 4; ++k)
            numberCell(Amount, SlipField::Amount1 + k, AmountFirstY + k * AmountPitch);
        surface_.setFontName(chosenFont_); // the size of field 28 stays in force
    }

    void handlingShop() {
        // Cool slips use their own two shop line positions and add the person in charge with its
        // own fit.
        const auto& y = kind_ == SlipKind::Cool ? CoolShopY : StandardShopY;
        fitToWidth(field(32) + LineBreak + field(33), ShopFit);
        print(ShopX, y[0], field(32));
        print(ShopX, y[1], field(33));
        if (kind_ == SlipKind::Cool) {
            fitToWidth(field(CoolPersonInCharge.field), PersonInChargeFit);
            print(CoolPersonInCharge.xMm, CoolPersonInCharge.yMm, field(CoolPersonInCharge.field));
        }
    }

    void giftShop() {
        for (const FittedSpot& spot : GiftShop) {
            fitToWidth(field(spot.field), spot.fit);
            print(spot.xMm, spot.yMm, field(spot.field));
        }
    }

    void collectAmount() {
        surface_.setFontSize(CollectAmountSize);
        const QString amount = field(35);
        // With too many digits for the boxes, the amount is printed as one free text with the yen
        // sign in front and ※ behind.
        if (amount.size() > CollectAmountBoxes) {
            // The backslash is the one-byte yen sign of the Japanese fonts.
            print(CollectAmountX, CollectAmountY, u'\\' + amount + u'※');
            return;
        }
        // Padded on the left so the amount sits in the rightmost boxes; the padding blanks leave
        // the leading boxes empty.
        printBoxed(
            PadLeft(amount, CollectAmountBoxes),
            [](int k) { return CollectAmountX + k * CollectAmountPitch; }, CollectAmountY,
            CollectAmountBoxes);
    }

    void markBlock(const MarkBlock& block) {
        if (!Includes(block.kinds, kind_))
            return;
        // A size of 0 or less keeps the size in force, so a block can print at the size the
        // previous block left.
        if (block.size > 0)
            surface_.setFontSize(block.size);
        for (int i = 0; i < block.spotCount; ++i) {
            const MarkSpot& spot = block.spots[i];
            // The block's mark is printed at a spot only when that option is selected in the
            // record.
            if (record_.isSelected(spot.array, spot.member))
                print(spot.xMm, spot.yMm, QString(QChar(block.mark)));
        }
    }

    void marks() {
        for (const MarkBlock& block : MarksBeforeReceipt)
            markBlock(block);
        // The receipt tick sits between the two mark groups and prints at the size the earlier
        // blocks left, before LaterMarksSize takes over.
        if (Includes(ReceiptServiceKinds, kind_) && record_.checkF())
            print(ReceiptServiceX, ReceiptServiceY, QString(QChar(Tick)));
        surface_.setFontSize(LaterMarksSize);
        for (const MarkBlock& block : MarksAfterReceipt)
            markBlock(block);
    }

    const SlipRecord& record_;
    PrintSurface& surface_;
    const LabelBuff& labelBuff_;
    QString chosenFont_;
    double x0_;
    double y0_;
    const QString& programFolder_;
    SlipKind kind_;
};

} // namespace

QString PostalCodeBoxes(const QString& postalCode) {
    QString text = postalCode;
    // All five hyphen and long-vowel forms are removed before boxing. For example, "123-4567"
    // gives "1234567", "12" gives "12" plus five blanks, and a longer text is cut at seven
    // characters.
    for (const QChar hyphen : {u'-', u'ー', u'ｰ', u'－', u'‐'})
        text.remove(hyphen);
    return (text + QStringLiteral("       ")).left(7);
}

QString PadLeft(const QString& text, int width) {
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

void PrintSlip(const SlipRecord& record, const PrintSettings& settings, PrintSurface& surface,
               const LabelBuff& labelBuff, const QString& programFolder) {
    const double x0 = NumericValue(settings.offset(PrintSettings::Horizontal)) + OriginXMm;
    const double y0 = NumericValue(settings.offset(PrintSettings::Vertical)) + OriginYMm;
    // Rounded half to even, so 2.5 copies gives 2 and 3.5 gives 4; a count of zero or less draws
    // nothing and opens no document.
    const int copies = RoundHalfEvenTo<int>(NumericValue(settings.copies()));
    PageDrawer page(record, surface, labelBuff, PrintFontName(settings.fontIndex()), x0, y0,
                    programFolder);
    for (int copy = 1; copy <= copies; ++copy) {
        // Only copies after the first call newPage, so the first copy uses the page that the first
        // text opens.
        if (copy > 1)
            surface.newPage();
        page.draw();
    }
}

} // namespace sorano

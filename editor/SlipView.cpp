/*
 * Builds the slip editing window: a fixed-size widget that paints the tinted slip picture and
 * carries panels, text boxes, mark buttons, kind radio buttons and labels built from the layout
 * tables. It keeps these widgets and a SlipRecord in step in both directions: widget edits write
 * the record, and the record's change signals update the widgets. The constructor's order matters.
 * Panels must exist before anything is parented on them, and the Tab chain needs every box and
 * button. bindRecord needs the receipt checkbox made in createButtons. prepareSlipPanels and
 * applySlipKind are called afterwards to draw panel extras and lay the window out for one kind.
 */
#include "editor/SlipView.h"

#include "assets/SlipArtwork.h"
#include "core/EnterWalk.h"
#include "core/KindSelections.h"
#include "core/PartySwap.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "editor/FieldBox.h"
#include "editor/ImageButton.h"
#include "editor/MarkButton.h"
#include "editor/ScreenStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

namespace sorano {

using namespace screen;

namespace {

// The base colour of every box. Odd gift-table rows use the deeper ShadedGiftRow.
const QColor FieldBackground(255, 255, 192);
const QColor ShadedGiftRow(255, 255, 128);

// A panel that shows a picture of its own, tinted like the slip.
QLabel* PicturePanel(QWidget* parent, const QImage& picture) {
    // The label's geometry is set afterwards by createPanels from the panel's row.
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(TintSlipPicture(picture)));
    return label;
}

// The gift table's cell boxes, row by row.
struct GiftCell {
    int field;
    int x, y, width;
    bool shaded;
};

// Rows are produced in order, each with all its columns. For example, row 1 column 2 gets x 206, y
// 12 + 16 = 28 and width 40, and it is shaded because the row is odd.
std::vector<GiftCell> GiftTableCells() {
    std::vector<GiftCell> cells;
    for (int row = 0; row < SlipField::GiftRowCount; ++row) {
        for (int column = 0; column < SlipField::GiftColumnCount; ++column) {
            cells.push_back({SlipField::GiftCell(row, column),
                             GiftColumnX[static_cast<size_t>(column)],
                             GiftRowTop + GiftRowPitch * row,
                             GiftColumnWidth[static_cast<size_t>(column)], row % 2 == 1});
        }
    }
    return cells;
}

// The kinds in which each kind-dependent panel shows.
struct KindPanel {
    Panel panel;
    std::array<bool, 4> shown; // Standard, Gift, Collect, Cool
};

// Panels not listed here keep the visibility they were created with. Frame8 to Frame11 are
// children of PictureD, so they show and hide with it.
constexpr KindPanel KindPanels[] = {
    {Panel::Frame1, {true, false, true, true}},     {Panel::Frame3, {true, false, true, true}},
    {Panel::Frame5, {true, false, true, true}},     {Panel::Frame7, {true, false, true, true}},
    {Panel::Frame12, {true, false, true, true}},    {Panel::Picture5, {true, false, true, true}},
    {Panel::Frame4, {true, false, false, false}},   {Panel::Picture4, {false, false, true, false}},
    {Panel::PictureC, {false, true, false, false}}, {Panel::PictureD, {false, true, false, false}},
    {Panel::PictureE, {false, true, false, false}}, {Panel::Frame6, {true, false, true, false}},
    {Panel::PictureA, {false, false, true, false}}, {Panel::PictureB, {false, false, true, false}},
    {Panel::Frame13, {true, false, false, true}},   {Panel::PictureF, {true, false, false, true}},
};

} // namespace

// Panels come first because boxes, buttons and labels are parented on them. The Tab chain is set
// after all boxes and buttons exist. Binding comes last because it connects to the receipt
// checkbox.
SlipView::SlipView(SlipRecord& record, QWidget* parent) : QWidget(parent), record_(record) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(Width, Height);
    picture_ = TintSlipPicture(DrawSlipPicture());
    createPanels();
    createBoxes();
    createButtons();
    setTabChain();
    createLabels();
    bindRecord();
}

// The picture sits at (1, 1) inside a 1 px black border. The rectangle is shrunk by one because
// drawRect covers width + 1 pixels.
void SlipView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(1, 1, picture_);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Every panel other than Slip is read from panels_, so it must already be created when something
// names it as a parent.
QWidget* SlipView::parentFor(Panel panel) const {
    return panel == Panel::Slip ? const_cast<SlipView*>(this) : panels_[static_cast<size_t>(panel)];
}

void SlipView::createPanels() {
    // Filling the Slip entry lets panel(Panel::Slip) and parentFor agree on the view.
    panels_[static_cast<size_t>(Panel::Slip)] = this;
    auto* hidden = new QWidget(this); // holds the boxes that are never shown
    hidden->hide();
    panels_[static_cast<size_t>(Panel::Hidden)] = hidden;
    for (const PanelSpec& spec : Panels) {
        QWidget* parent = parentFor(spec.parent);
        QWidget* widget = nullptr;
        // Picture panels draw their own picture and ignore the spec's fill. Fill::None leaves the
        // plain widget unfilled.
        switch (spec.panel) {
        case Panel::PictureB:
            widget = PicturePanel(parent, DrawCollectAmountPicture());
            break;
        case Panel::PictureC:
            widget = PicturePanel(parent, DrawGiftTablePicture());
            break;
        case Panel::PictureD:
            widget = PicturePanel(parent, DrawGiftMarksPicture());
            break;
        case Panel::PictureE:
            widget = PicturePanel(parent, DrawAcceptanceDatePicture());
            break;
        case Panel::PictureF:
            widget = PicturePanel(parent, DrawReceiptServicePicture());
            break;
        default:
            widget = new QWidget(parent);
            if (spec.fill == Fill::White)
                FillBackground(widget, Qt::white);
            else if (spec.fill == Fill::Tint)
                FillBackground(widget, SlipTint);
        }
        widget->setGeometry(spec.x, spec.y, spec.width, spec.height);
        panels_[static_cast<size_t>(spec.panel)] = widget;
    }
    // The panels lie above the boxes of the slip picture only where they overlap.
    for (const PanelSpec& spec : Panels)
        panels_[static_cast<size_t>(spec.panel)]->raise();
    // The gift table lies over the gift marks' panel, whose marks show beside and below it.
    panel(Panel::PictureC)->raise();
}

// Each box gets its input mode, a geometry relative to its panel, a font, an optional right
// alignment and a palette, and is stored under its field number. Its edits write the record, and
// Enter goes to onEnter.
void SlipView::createBoxes() {
    const auto make = [this](int field, Panel panel, int x, int y, int width, int height,
                             double points, bool right, const QColor& background) {
        auto* box = new FieldBox(field, FieldInputMode(field), parentFor(panel));
        box->setGeometry(x, y, width, height);
        box->setFont(ScreenFont(points));
        if (right)
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Text, Qt::black);
        box->setPalette(palette);
        boxes_[static_cast<size_t>(field)] = box;
        connect(box, &FieldBox::edited, this,
                [this](int n, const QString& text) { record_.setField(n, text); });
        connect(box, &FieldBox::enterPressed, this, &SlipView::onEnter);
    };
    for (const BoxSpec& spec : Boxes)
        make(spec.field, spec.panel, spec.x, spec.y, spec.width, spec.height, spec.points,
             spec.rightAligned, FieldBackground);
    // Gift cells are 16 px high. Every column except the item name is right-aligned, and odd rows
    // get the shaded background.
    for (const GiftCell& cell : GiftTableCells()) {
        const bool number = SlipField::GiftColumnOf(cell.field) != SlipField::ItemName;
        make(cell.field, Panel::PictureC, cell.x, cell.y, cell.width, 16, GiftCells, number,
             cell.shaded ? ShadedGiftRow : FieldBackground);
    }
}

// The window's Tab order, the same for every kind: the boxes block by block, then the marks
// and the kind buttons as they lie on the screen, top to bottom and left to right. Tab passes
// over what the kind hides.
void SlipView::setTabChain() {
    QList<QWidget*> chain;
    QList<int> order;
    // Both ends are included, so add(35, 35) adds the single field 35.
    const auto add = [&order](int first, int last) {
        for (int n = first; n <= last; ++n)
            order << n;
    };
    add(0, 11);
    add(17, 21);
    add(SlipField::GiftFirst, SlipField::GiftTotal);
    add(22, 28);
    add(35, 35);
    add(12, 16);
    add(69, 70);
    add(29, 34);
    add(66, 68);
    add(36, 37);
    for (const int field : order)
        chain << box(field);
    // Sorts by top-left position in the view, top to bottom, then left to right. For example, two
    // buttons at y 190 with x 275 and x 357 come in that order. The sort is stable, so widgets at
    // the same place keep their incoming order.
    const auto screenOrder = [this](QList<QWidget*> widgets) {
        std::stable_sort(widgets.begin(), widgets.end(), [this](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(this, QPoint());
            const QPoint pb = b->mapTo(this, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return widgets;
    };
    QList<QWidget*> marks;
    // buttons_ is keyed by the pair of array index and member. Before sorting, its iteration order
    // decides the order of marks at the same position.
    for (const auto& [place, button] : buttons_)
        marks << button;
    chain += screenOrder(marks);
    QList<QWidget*> kinds;
    for (QRadioButton* radio : kindButtons_)
        kinds << radio;
    chain += screenOrder(kinds);
    // Linking each widget to the next builds one continuous chain from the first box to the last
    // kind button.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void SlipView::createButtons() {
    for (const ButtonSpec& spec : Buttons) {
        auto* button = new MarkButton(spec.array, spec.member, parentFor(spec.panel));
        button->setGeometry(spec.x, spec.y, spec.width, spec.height);
        button->setText(QString::fromUtf16(spec.caption));
        button->setFont(ScreenFont(spec.points));
        // A repeated pair replaces the earlier button in the map; the earlier widget remains on
        // its panel.
        buttons_[{OptionArrayIndex(spec.array), spec.member}] = button;
        connect(button, &MarkButton::chosen, this, [this](OptionArray array, int member) {
            record_.select(array, member);
            // After the select or deselect, the clicked button's checked state is set from the
            // record, so it shows what the record holds rather than what the click toggled.
            syncOption(array, member);
        });
        connect(button, &MarkButton::cleared, this, [this](OptionArray array, int member) {
            record_.deselect(array, member);
            syncOption(array, member);
        });
    }
    static constexpr std::array<SlipKind, 4> Kinds{SlipKind::Standard, SlipKind::Gift,
                                                   SlipKind::Collect, SlipKind::Cool};
    for (const SlipKind kind : Kinds) {
        auto* radio = new QRadioButton(SlipKindCaption(kind), this);
        radio->setObjectName(QStringLiteral("kind%1").arg(SlipKindCode(kind)));
        // Exclusivity comes from the record instead. After each click, all four buttons are
        // re-checked from the record's Option0 selection, so clicking the checked kind leaves it
        // checked only if the record still selects it.
        radio->setAutoExclusive(false);
        // The x position is indexed by SlipKindCode, so the order of KindButtonX must follow those
        // codes.
        radio->setGeometry(KindButtonX[static_cast<size_t>(SlipKindCode(kind))], KindButtonY, 60,
                           17);
        radio->setFont(ScreenFont(9));
        FillBackground(radio, Qt::white);
        radio->setBackgroundRole(QPalette::Window); // a button fills with its Button colour otherwise
        kindButtons_[static_cast<size_t>(SlipKindCode(kind))] = radio;
        connect(radio, &QRadioButton::clicked, this, [this, kind] {
            record_.selectKind(kind);
            for (int k = 0; k < 4; ++k)
                kindButtons_[static_cast<size_t>(k)]->setChecked(
                    record_.isSelected(OptionArray::Option0, k));
        });
    }
    kindButton(record_.currentKind())->setChecked(true);

    swapButton_ = new QToolButton(this);
    swapButton_->setObjectName(QStringLiteral("Command12C"));
    swapButton_->setGeometry(44, 190, 19, 25);
    swapButton_->setText(QStringLiteral("⇕")); // ⇔ turned upright, pointing to both blocks
    swapButton_->setFont(ScreenFont(9));
    // With no focus, the button stays out of the Tab chain. A click swaps the parties in the
    // record.
    swapButton_->setFocusPolicy(Qt::NoFocus);
    connect(swapButton_, &QToolButton::clicked, this, [this] { SwapParties(record_); });

    const QPixmap lookup = QPixmap::fromImage(DrawPostcodeSearchImage());
    // One search button per party: party 0 at y 26 with name ImageOp9, and party 1 at y 205 with
    // name ImageOp10.
    for (int party = 0; party < 2; ++party) {
        auto* image = new ImageButton(lookup, QStringLiteral("Lumico"), this);
        image->setObjectName(QStringLiteral("ImageOp%1").arg(9 + party));
        image->move(66, party == 0 ? 26 : 205);
        postcodeImages_[static_cast<size_t>(party)] = image;
    }

    // The checkbox lives inside PictureF, so it shows and hides with that panel. Ticking it writes
    // the record.
    receiptService_ = new QCheckBox(QStringLiteral("受け取りｻｰﾋﾞｽ"), panel(Panel::PictureF));
    receiptService_->setObjectName(QStringLiteral("CheckF"));
    receiptService_->setGeometry(4, 4, 97, 25);
    receiptService_->setFont(ScreenFont(9));
    QPalette palette = receiptService_->palette();
    palette.setColor(QPalette::WindowText, SlipTint);
    receiptService_->setPalette(palette);
    connect(receiptService_, &QCheckBox::toggled, this,
            [this](bool ticked) { record_.setCheckF(ticked); });
}

void SlipView::createLabels() {
    for (const LabelSpec& spec : Labels) {
        auto* label = new QLabel(QString::fromUtf16(spec.text), parentFor(spec.panel));
        label->setFont(ScreenFont(spec.points));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, spec.onTint ? Qt::white : SlipTint);
        label->setPalette(palette);
        label->move(spec.x, spec.y);
        label->adjustSize();
        // Lowering keeps the boxes and buttons on the same panel drawn above the label.
        label->lower();
    }
    // This label is a child of the view itself; applySlipKind moves it for each kind.
    shopLabel_ = new QLabel(QStringLiteral("取扱店名"), this);
    shopLabel_->setFont(ScreenFont(9));
    QPalette palette = shopLabel_->palette();
    palette.setColor(QPalette::WindowText, SlipTint);
    shopLabel_->setPalette(palette);
    shopLabel_->move(529, 224); // clear of the box's left border
    shopLabel_->adjustSize();
    shopLabel_->lower();
}

void SlipView::prepareSlipPanels() {
    // The collect captions beside the amount boxes, kept as the panel's own picture.
    QImage captions(41, 79, QImage::Format_RGB32);
    captions.fill(Qt::white);
    {
        QPainter p(&captions);
        p.setPen(Qt::black);
        for (const int y : {19, 39, 59})
            p.drawLine(0, y, 40, y);
        p.setPen(SlipTint);
        p.setFont(ScreenFont(10));
        p.drawText(5, 2 + 13, QStringLiteral("料 金"));
        p.drawText(5, 62 + 13, QStringLiteral("運 賃"));
        p.setFont(ScreenFont(8));
        // Squeezed across, where the font runs wider than the panel, so that it shows whole.
        const double width = p.fontMetrics().horizontalAdvance(QStringLiteral("消費税額"));
        p.save();
        // Text that is wider than 41 px is narrowed to fit: a 50 px advance gives a factor of
        // 0.82. Narrower text is drawn at its natural width.
        p.scale(std::min(1.0, 41 / width), 1);
        p.drawText(0, 25 + 11, QStringLiteral("消費税額"));
        p.restore();
        p.drawText(5, 39 + 11, QStringLiteral("ｺﾚｸﾄ"));
        p.drawText(5, 39 + 22, QStringLiteral("手数料"));
    }
    auto* collectCaptions = new QLabel(panel(Panel::PictureA));
    collectCaptions->setPixmap(QPixmap::fromImage(captions));
    collectCaptions->setGeometry(0, 0, 41, 79);
    // The lines of the golf box: along its top edge, down at x 121 and 200, and the slash
    // between the two numbers of the pair; the payment row's thick top line.
    const auto lines = [this](Panel target, const std::function<void(QPainter&)>& draw) {
        QWidget* container = panel(target);
        QImage image(container->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setPen(SlipTint);
            draw(p);
        }
        auto* label = new QLabel(container);
        label->setPixmap(QPixmap::fromImage(image));
        label->setGeometry(container->rect());
        label->lower();
    };
    lines(Panel::Frame4, [](QPainter& p) {
        p.drawLine(0, 0, 291, 0);
        p.drawLine(121, 0, 121, 26);
        p.drawLine(200, 0, 200, 26);
        p.drawLine(256, 8, 248, 24);
    });
    lines(Panel::Picture4, [](QPainter& p) { p.fillRect(0, 0, 294, 3, SlipTint); });
    // These moves return the panels to their positions in the Panels table. PictureF is moved onto
    // Frame6's current position.
    panel(Panel::PictureA)->move(421, 210);
    panel(Panel::PictureB)->move(526, 224);
    panel(Panel::Frame4)->move(274, 160);
    panel(Panel::Picture4)->move(272, 162);
    panel(Panel::PictureF)->move(panel(Panel::Frame6)->pos());
}

// Shows each listed panel according to the kind's column in KindPanels, then moves the panels
// whose place depends on the kind. It also sets which marks show by MarkHasPlace and checks only
// this kind's button. The record is not changed.
void SlipView::applySlipKind(SlipKind kind) {
    const auto k = static_cast<size_t>(SlipKindCode(kind));
    for (const KindPanel& entry : KindPanels)
        panel(entry.panel)->setVisible(entry.shown[k]);
    if (kind == SlipKind::Gift) {
        panel(Panel::PictureC)->move(272, 87);
        panel(Panel::PictureD)->move(421, 190);
    }
    // Frame6 is moved only for the two kinds that show it; for Gift and Cool it is hidden.
    if (kind == SlipKind::Standard)
        panel(Panel::Frame6)->move(526, 224);
    if (kind == SlipKind::Collect)
        panel(Panel::Frame6)->move(526, 190);
    panel(Panel::Frame13)->move(526, kind == SlipKind::Cool ? 240 : 268);
    // Field 34's box shows only for Cool.
    box(34)->setVisible(kind == SlipKind::Cool);
    shopLabel_->move(526, kind == SlipKind::Gift ? 190 : 224);
    for (auto& [key, markButton] : buttons_)
        markButton->setVisible(MarkHasPlace(kind, markButton->array(), markButton->member()));
    button(OptionArray::Option5, 2)
        ->setText(kind == SlipKind::Collect ? QStringLiteral("回") : QStringLiteral("電ﾏ"));
    for (int k2 = 0; k2 < 4; ++k2)
        kindButtons_[static_cast<size_t>(k2)]->setChecked(k2 == SlipKindCode(kind));
}

// The cover is made once, on the first call, and reused. Each call shows it and raises it above
// widgets created since.
void SlipView::enterGroupMode() {
    if (!recipientCover_) {
        QImage cover(209, 182, QImage::Format_RGB32);
        cover.fill(Qt::white);
        QPainter p(&cover);
        p.fillRect(cover.rect(), QBrush(SlipTint, Qt::BDiagPattern));
        p.setPen(Qt::black);
        p.drawRect(cover.rect().adjusted(0, 0, -1, -1));
        p.fillRect(QRect(40, 76, 129, 30), Qt::white);
        p.setFont(ScreenFont(12));
        p.drawText(QRect(40, 76, 129, 30), Qt::AlignCenter, QStringLiteral("お届け先情報"));
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("PictureComR1"));
        label->setPixmap(QPixmap::fromImage(cover));
        label->setGeometry(64, 20, 209, 182);
        recipientCover_ = label;
    }
    recipientCover_->show();
    recipientCover_->raise();
    swapButton_->hide();
    // The recipient's fields are erased in the record as well as hidden, so their text is gone,
    // not just covered.
    for (int n = SlipField::PartyFirst(SlipField::Recipient);
         n <= SlipField::PartyLast(SlipField::Recipient); ++n) {
        box(n)->hide();
        record_.setField(n, QString());
    }
}

void SlipView::setFieldFontFamily(const QString& family) {
    // Only fields 0 to 37 change family, so the gift cells keep theirs. Each box keeps its point
    // size because only the family is replaced.
    for (int n = 0; n <= 37; ++n) {
        QFont font = box(n)->font();
        font.setFamily(family);
        box(n)->setFont(font);
    }
}

MarkButton* SlipView::button(OptionArray array, int member) const {
    // Gives nullptr when the kind's table has no such mark.
    const auto found = buttons_.find({OptionArrayIndex(array), member});
    return found == buttons_.end() ? nullptr : found->second;
}

bool SlipView::focusField(int field) {
    // A field outside 0 to 70 gives no target.
    FieldBox* target = field >= 0 && field <= 70 ? box(field) : nullptr;
    // Gives false, leaving focus where it was, when the box is hidden within the window or the
    // window itself is not shown.
    if (!target || !target->isVisibleTo(window()) || !window()->isVisible())
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void SlipView::onEnter(int field) {
    // When the kind has no successor for the field, Enter leaves focus where it is.
    if (const auto next = EnterSuccessor(field, record_.currentKind()))
        focusField(*next);
}

void SlipView::syncOption(OptionArray array, int member) {
    if (MarkButton* b = button(array, member))
        b->setChecked(record_.isSelected(array, member));
}

void SlipView::bindRecord() {
    connect(&record_, &SlipRecord::fieldTextChanged, this,
            [this](int n) { box(n)->showText(record_.field(n)); });
    connect(&record_, &SlipRecord::optionChanged, this,
            [this](OptionArray array, int member, bool) {
                // Kind selections drive the radio buttons indexed by member; every other array
                // updates its mark button through syncOption.
                if (array == OptionArray::Option0) {
                    kindButtons_[static_cast<size_t>(member)]->setChecked(
                        record_.isSelected(array, member));
                    return;
                }
                syncOption(array, member);
            });
    // A change to the record's receipt tick sets the checkbox. Its toggled signal then writes the
    // record again with the same value.
    connect(&record_, &SlipRecord::checkFChanged, receiptService_, &QCheckBox::setChecked);
}

} // namespace sorano

#pragma once

#include "core/SlipKind.h"
#include "editor/SlipScreenLayout.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <map>

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace sorano {

class FieldBox;
class ImageButton;
class MarkButton;
class SlipRecord;

// The slip picture with a box over every place that takes text and a button over every place
// that takes a mark, bound to the slip record: edits go to the record, the record's changes
// are shown. Which panels show depends on the slip kind (applySlipKind).
class SlipView : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 689;
    static constexpr int Height = 390;

    explicit SlipView(SlipRecord& record, QWidget* parent = nullptr);

    // Draws and places the kind-dependent panels once, before the first kind is laid out.
    void prepareSlipPanels();
    // Shows, hides, moves and re-captions the kind-dependent parts for `kind`.
    void applySlipKind(SlipKind kind);
    // Gives the slip's boxes 0-37 the print font, so the screen shows what will print.
    void setFieldFontFamily(const QString& family);

    FieldBox* box(int field) const { return boxes_[static_cast<size_t>(field)]; }
    MarkButton* button(OptionArray array, int member) const;
    QRadioButton* kindButton(SlipKind kind) const {
        return kindButtons_[static_cast<size_t>(SlipKindCode(kind))];
    }
    QToolButton* swapButton() const { return swapButton_; }
    QCheckBox* receiptService() const { return receiptService_; }
    QWidget* panel(screen::Panel panel) const { return panels_[static_cast<size_t>(panel)]; }
    QLabel* shopLabel() const { return shopLabel_; }
    // The postal-code search image of a block (0 recipient, 1 sender).
    ImageButton* postcodeImage(int party) const {
        return postcodeImages_[static_cast<size_t>(party)];
    }

    // The continuous-printing arrangement: the recipient block covered, its boxes hidden and
    // emptied, the swap button hidden. There is no way back during the run.
    void enterGroupMode();
    QWidget* recipientCover() const { return recipientCover_; }

    // Moves the focus to field n when its box is shown; false when it is not.
    bool focusField(int field);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createPanels();
    void createBoxes();
    void createButtons();
    void setTabChain();
    void createLabels();
    void bindRecord();
    QWidget* parentFor(screen::Panel panel) const;
    void onEnter(int field);
    void syncOption(OptionArray array, int member);

    SlipRecord& record_;
    QImage picture_;
    std::array<QWidget*, screen::PanelCount> panels_{};
    std::array<FieldBox*, 71> boxes_{};
    std::map<std::pair<int, int>, MarkButton*> buttons_;
    std::array<QRadioButton*, 4> kindButtons_{};
    QToolButton* swapButton_ = nullptr;
    QCheckBox* receiptService_ = nullptr;
    QLabel* shopLabel_ = nullptr;
    std::array<ImageButton*, 2> postcodeImages_{};
    QWidget* recipientCover_ = nullptr;
};

} // namespace sorano

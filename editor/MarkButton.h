#pragma once

#include "core/OptionSets.h"

#include <QToolButton>

namespace sorano {

// A mark of the slip: a toggle button that stays pressed while its member is selected. A
// click selects it, a double-click leaves its set empty; the record decides what is shown.
// It takes the focus by Tab (a blue frame shows it) and Space toggles it.
// A pressed mark is plain at a glance: dark, with a bold white caption. The caption is
// always shown whole, broken or made smaller where its box is narrow.
class MarkButton : public QToolButton {
    Q_OBJECT

public:
    MarkButton(OptionArray array, int member, QWidget* parent);

    OptionArray array() const { return array_; }
    int member() const { return member_; }

    // The faces of a mark at rest and pressed.
    static const QColor RestingFace;
    static const QColor PressedFace;
    static const QColor FocusFrame;

signals:
    void chosen(sorano::OptionArray array, int member);
    void cleared(sorano::OptionArray array, int member);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    OptionArray array_;
    int member_;
};

} // namespace sorano

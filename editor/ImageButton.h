#pragma once

#include <QLabel>

namespace sorano {

// A command image: its artwork, a tooltip, and a command on the release of any mouse button
// (the button and the modifiers held are passed on, as the postal-code images need them).
// Every move of the mouse over it asks for its highlight, also after a click hid it.
class ImageButton : public QLabel {
    Q_OBJECT

public:
    ImageButton(const QPixmap& artwork, const QString& toolTip, QWidget* parent);

signals:
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

} // namespace sorano

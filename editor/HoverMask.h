#pragma once

#include <QWidget>

namespace sorano {

// The highlight over a command image under the mouse: a rectangle of (255, 255, 128) drawn as
// a mask pen draws, ANDed with what lies below, so the image shows yellowish. It lets the
// mouse through to the image.
class HoverMask : public QWidget {
    Q_OBJECT

public:
    explicit HoverMask(QWidget* parent);
    // Covers `image` (a widget of the same container) and shows.
    void cover(const QWidget* image);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sorano

// The tip a tree view shows over a label that runs past its edge: the label on one line, as
// plain text in the view's font, laid exactly over the label it completes; as much of it as
// fits the screen the pointer is on, the rest elided. The pointer's presses, moves, wheel turns
// and leaving are the view's, as they would be without it.
#pragma once

#include <QLabel>
#include <QMouseEvent>

class LabelTip : public QLabel {
public:
    // The tip passes the pointer's events on to beneath, the view's area under it.
    LabelTip(QWidget* view, QWidget* beneath);

    // Shows text with its box's top left corner at a global position, or as near it as the
    // screen the pointer is on allows, and no wider than that screen.
    void showAt(const QPoint& globalTopLeft, const QString& text, const QPoint& pointer);

protected:
    bool event(QEvent* event) override;

private:
    // What a press on the tip is beneath it: a press, or the second of a double-click.
    QEvent::Type passedType(const QMouseEvent& mouse);

    QWidget* beneath_;
    struct Press {
        Qt::MouseButton button = Qt::NoButton;
        quint64 timestamp = 0;
        QPointF at;
    } lastPress_;
};

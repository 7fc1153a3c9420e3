#pragma once
// Widgets that draw themselves outside Qt's painting (an OpenGL view in a
// window container) do not appear in QWidget::grab(): such a widget answers
// its own picture, and a window's capture paints it in where it is shown.

#include <QImage>
#include <QPixmap>

class QWidget;

namespace velda::frontend::ui {

class SelfDrawnPicture {
public:
    virtual ~SelfDrawnPicture() = default;
    // The widget's picture at its present size; null when it cannot draw one.
    virtual QImage picture() = 0;
};

// The widget's grab, with every shown descendant that draws its own picture
// painted in at its place.
QPixmap GrabWithSelfDrawn(QWidget* widget);

}  // namespace velda::frontend::ui

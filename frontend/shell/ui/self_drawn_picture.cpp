#include "shell/ui/self_drawn_picture.h"

#include <QPainter>
#include <QWidget>

namespace velda::frontend::ui {

QPixmap GrabWithSelfDrawn(QWidget* widget)
{
    if (widget == nullptr)
        return {};
    QPixmap image = widget->grab();
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // The widget asked for may be such a picture itself (a results window's chart in
    // front): its screen grab is an empty box wherever it draws through OpenGL.
    if (auto* self = dynamic_cast<SelfDrawnPicture*>(widget); self != nullptr && widget->width() > 0) {
        const QImage picture = self->picture();
        if (!picture.isNull()) {
            painter.drawImage(QRectF(0, 0, widget->width(), widget->height()), picture);
            return image;
        }
    }
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        auto* source = dynamic_cast<SelfDrawnPicture*>(child);
        if (source == nullptr || !child->isVisibleTo(widget) || child->width() <= 0 || child->height() <= 0)
            continue;
        const QImage picture = source->picture();
        if (picture.isNull())
            continue;
        const QPoint at = child->mapTo(widget, QPoint(0, 0));
        painter.drawImage(QRectF(at.x(), at.y(), child->width(), child->height()), picture);
    }
    return image;
}

}  // namespace velda::frontend::ui

// The key of a Sankey view on the flowsheet canvas, and the plates that keep the
// process names readable over its wide lines.

#include "flowsheet/ui/flowsheet_canvas.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace velda::frontend::ui {

namespace {

constexpr qreal kKeyMargin = 6;
constexpr qreal kKeyBarLength = 40;
// Above the drawing and its legend.
constexpr qreal kKeyDepth = 70;
// The plate of a label: white, just larger than its text, behind it.
constexpr int kPlateTag = 0x5a4b;

QGraphicsRectItem* PlateOf(const QGraphicsSimpleTextItem* label)
{
    for (QGraphicsItem* child : label->childItems())
        if (child->data(kPlateTag).toBool())
            return static_cast<QGraphicsRectItem*>(child);
    return nullptr;
}

}  // namespace

QGraphicsItem* FlowsheetCanvas::sankeyKeyItem() const { return sankeyKey_; }

void FlowsheetCanvas::plateLabel(QGraphicsSimpleTextItem* label) const
{
    if (label == nullptr)
        return;
    QGraphicsRectItem* plate = PlateOf(label);
    if (sankeyKey_ == nullptr) {
        delete plate;
        return;
    }
    if (plate == nullptr) {
        plate = new QGraphicsRectItem(label);
        plate->setData(kPlateTag, true);
        plate->setFlag(QGraphicsItem::ItemStacksBehindParent);
        plate->setPen(Qt::NoPen);
        plate->setBrush(QColor(255, 255, 255, 230));
    }
    plate->setRect(label->boundingRect().adjusted(-2, -1, 2, 1));
}

void FlowsheetCanvas::showSankeyKey(const QString& title, const QList<QPair<double, QString>>& rows)
{
    delete sankeyKey_;
    sankeyKey_ = nullptr;
    if (!title.isEmpty()) {
        sankeyKey_ = scene_->addRect(QRectF(), QPen(Qt::black, 1), QBrush(Qt::white));
        sankeyKey_->setZValue(kKeyDepth);
        auto* heading = new QGraphicsSimpleTextItem(title, sankeyKey_);
        heading->setPos(kKeyMargin, kKeyMargin);
        qreal y = kKeyMargin + heading->boundingRect().height() + kKeyMargin;
        qreal width = heading->boundingRect().width();
        for (const auto& [pixels, value] : rows) {
            // The bar as the drawing shows that width: rounded, at least one pixel.
            const qreal drawn = std::max(1.0, std::nearbyint(pixels));
            auto* text = new QGraphicsSimpleTextItem(value, sankeyKey_);
            const qreal rowHeight = std::max(drawn, text->boundingRect().height());
            auto* bar = new QGraphicsLineItem(kKeyMargin, y + rowHeight / 2, kKeyMargin + kKeyBarLength,
                                              y + rowHeight / 2, sankeyKey_);
            QPen pen(Qt::black, drawn);
            pen.setCapStyle(Qt::FlatCap);
            bar->setPen(pen);
            text->setPos(kKeyMargin + kKeyBarLength + kKeyMargin, y + (rowHeight - text->boundingRect().height()) / 2);
            width = std::max(width, kKeyBarLength + kKeyMargin + text->boundingRect().width());
            y += rowHeight + kKeyMargin / 2;
        }
        sankeyKey_->setRect(0, 0, width + 2 * kKeyMargin, y + kKeyMargin / 2);
        placeSankeyKey();
    }
    for (QGraphicsSimpleTextItem* label : labels_)
        plateLabel(label);
}

void FlowsheetCanvas::printSankeyKey(FlowsheetDrawing& drawing) const
{
    if (sankeyKey_ == nullptr || !sankeyKey_->isVisible())
        return;
    // On the page the key stands below the drawing, at its left edge, at the drawing's own
    // scale: its bars are printed as wide as the lines they stand for.
    const DrawingBox box = FlowsheetBox(drawing);
    const bool empty = box.right == 0 && box.bottom == 0;
    const QPointF origin(empty ? 0.0 : box.left, empty ? 0.0 : box.bottom + 2 * kKeyMargin);
    for (QGraphicsItem* child : sankeyKey_->childItems()) {
        if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(child)) {
            const QRectF at = text->boundingRect().translated(origin + text->pos());
            drawing.labels.push_back({text->text().toStdString(), at.left(), at.top(), at.width(), at.height(), true});
        } else if (const auto* bar = dynamic_cast<const QGraphicsLineItem*>(child)) {
            const QLineF line = bar->line().translated(origin + bar->pos());
            drawing.segments.push_back({line.x1(), line.y1(), line.x2(), line.y2(), bar->pen().widthF(), 1, true});
        }
    }
    const QRectF frame = sankeyKey_->rect().translated(origin);
    const QPointF corners[] = {frame.topLeft(), frame.topRight(), frame.bottomRight(), frame.bottomLeft()};
    for (int k = 0; k < 4; ++k)
        drawing.segments.push_back(
            {corners[k].x(), corners[k].y(), corners[(k + 1) % 4].x(), corners[(k + 1) % 4].y(), 1, 1, true});
}

void FlowsheetCanvas::placeSankeyKey()
{
    if (sankeyKey_ == nullptr)
        return;
    // Where the view shows the drawing's top left, whatever the scroll and zoom.
    const QPointF corner = mapToScene(QPoint(8, 8));
    sankeyKey_->setScale(1 / std::max(transform().m11(), 1e-6));
    sankeyKey_->setPos(corner);
}

}  // namespace velda::frontend::ui

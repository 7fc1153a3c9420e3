/*
 * Draws the editor's flowsheet as graphics items and passes pointer and palette events back to the
 * editor, which holds the model and the drag state. Processes, segments and labels sit in lists
 * indexed by their position in the model, from 1; an item is made when first needed and later
 * hidden rather than deleted, until clearDrawing. The update methods read the editor and refresh
 * single items, and redrawAll runs them all. HitAt turns a view point into the tagged kind and
 * position that the mouse handlers act on. printSource reads the items as they stand, so they must
 * be up to date before it is called.
 */
#include "flowsheet/ui/flowsheet_canvas.h"

#include "flowsheet/ui/palette_window.h"
#include "works/works_lifecycle.h"

#include <QEvent>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QImage>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace velda::frontend::ui {

namespace {

// Stored colours are red + 256 green + 65536 blue.
QColor StoredColour(std::int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Style numbers pair with StoredPenStyle further down, so a change here needs the same change
// there; 1 and unknown numbers give a solid line.
Qt::PenStyle PenStyleOf(int style)
{
    switch (style) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QFont FontOf(const std::string& name, double size, bool bold, bool italic)
{
    QFont font(QString::fromStdString(name.empty() ? std::string("Arial") : name));
    // Qt refuses point sizes of zero or less, so an unset size becomes 8.
    font.setPointSizeF(size > 0 ? size : 8);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

PointerButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return PointerButton::Left;
    case Qt::RightButton: return PointerButton::Right;
    default: return PointerButton::Other;
    }
}

// HitAt reads these two values back; an item without them counts as part of its parent.
template <typename Item>
void Tag(Item* item, CanvasItemKind kind, int position)
{
    item->setData(kItemKindKey, static_cast<int>(kind));
    item->setData(kItemPositionKey, position);
}

// Null stands both for a position outside the list and for one whose item was not made, so callers
// need a single test.
template <typename T>
T* At(const QVector<T*>& items, int position)
{
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

}  // namespace

// A port of a process icon: its dot, drawn where links join it, whose press zone is
// the connector's reach around the dot, and whose tooltip is the port's name. It is
// not tagged, so a press on it is a press on its process at that offset.
class PortItem : public QGraphicsItem {
public:
    PortItem(bool outlet, const QString& name, QGraphicsItem* parent) : QGraphicsItem(parent), outlet_(outlet)
    {
        setToolTip(name);
        setAcceptHoverEvents(true);
    }
    QRectF boundingRect() const override
    {
        // The default shape of an item is its bounding rectangle, so hits and the tooltip cover
        // this whole square and not just the dot of radius 2.5.
        return QRectF(-kConnectorReach, -kConnectorReach, 2 * kConnectorReach, 2 * kConnectorReach);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setPen(QPen(QColor(0x20, 0x20, 0x80), 1));
        // Outlets are filled and inlets are white, which tells the two apart on the icon.
        painter->setBrush(outlet_ ? QBrush(QColor(0x20, 0x20, 0x80)) : QBrush(Qt::white));
        painter->drawEllipse(QPointF(0, 0), 2.5, 2.5);
    }
    bool outlet() const { return outlet_; }

private:
    bool outlet_;
};

// A process icon: its picture stretched to its natural size times the zoom.
class SymbolItem : public QGraphicsItem {
public:
    QRectF boundingRect() const override { return QRectF(0, 0, width, height); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // A picture file's image wins over the renderer, so updateProcess has to clear it when the
        // icon goes back to its symbol.
        if (!image.isNull()) {
            painter->drawImage(boundingRect(), image);
        } else if (renderer != nullptr && renderer->isValid()) {
            renderer->render(painter, boundingRect());
        } else {
            // A picture that is not installed still shows where the process is.
            painter->setPen(Qt::gray);
            // One unit short, so that the right and bottom lines stay within the bounding
            // rectangle and are erased with the item.
            painter->drawRect(boundingRect().adjusted(0, 0, -1, -1));
            painter->drawText(boundingRect(), Qt::AlignCenter, QString::number(resource));
        }
    }
    void setSize(double w, double h)
    {
        // Must come before the size changes: the scene still needs the old rectangle to repaint it
        // and to keep its index right.
        prepareGeometryChange();
        width = w;
        height = h;
    }
    // Borrowed from the canvas's renderer or picture cache, which must keep the entry for as long
    // as an icon uses it.
    QSvgRenderer* renderer = nullptr;
    QImage image;  // a picture file shown in place of the symbol
    int resource = 0;
    // The same 48 by 40 that pictureWidth and pictureHeight answer when a symbol has no usable
    // file.
    double width = 48;
    double height = 40;
};

FlowsheetCanvas::FlowsheetCanvas(FlowsheetEditor& editor, QString symbolsFolder, QWidget* parent)
    : QGraphicsView(parent), editor_(editor), symbolsFolder_(std::move(symbolsFolder)), scene_(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("picViewer"));
    setScene(scene_);
    // Qt would centre a scene smaller than the view; this keeps the canvas origin in the upper
    // left corner.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setRenderHint(QPainter::Antialiasing);
    // Without tracking, moves arrive only while a button is down, and mouseMoveEvent needs the
    // others to follow the pointer over ports and to notice a lost release.
    setMouseTracking(true);
    setAcceptDrops(true);
    setFrameShape(QFrame::NoFrame);
    frame_ = scene_->addRect(QRectF(), QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
    Tag(frame_, CanvasItemKind::Frame, 0);
    // Stacking from back to front is segments 10, labels 20, node handles 30, this frame 50 and
    // the legend 60; icons take their depth from the editor.
    frame_->setZValue(50);
    frame_->hide();
    legend_ = scene_->addRect(QRectF(), QPen(Qt::black, 1));
    Tag(legend_, CanvasItemKind::Legend, 0);
    legend_->setZValue(60);
    // A child of the legend's box and left untagged, so it moves with the box and a press on the
    // text is a press on the legend.
    legendText_ = new QGraphicsSimpleTextItem(legend_);
    legend_->hide();
    // Comes last because it also places the legend, which has to exist by then.
    updateCanvas();
}

FlowsheetCanvas::~FlowsheetCanvas() = default;

QSvgRenderer* FlowsheetCanvas::renderer(int resource) const
{
    auto found = renderers_.find(resource);
    if (found == renderers_.end()) {
        const QString file = symbolsFolder_ + QStringLiteral("/%1.svg").arg(resource);
        // A missing file is cached as null, so the disk is asked once per symbol and a file
        // installed later is not noticed by this canvas. The cache keeps ownership of what is
        // returned.
        auto made = QFileInfo::exists(file) ? std::make_shared<QSvgRenderer>(file) : nullptr;
        found = renderers_.insert(resource, made);
    }
    return found.value().get();
}

double FlowsheetCanvas::pictureWidth(int resource) const
{
    QSvgRenderer* r = renderer(resource);
    return r != nullptr && r->isValid() ? r->defaultSize().width() : 48;
}

double FlowsheetCanvas::pictureHeight(int resource) const
{
    QSvgRenderer* r = renderer(resource);
    return r != nullptr && r->isValid() ? r->defaultSize().height() : 40;
}

// Loads a picture file once and answers a reference into the cache, to be used before another file
// is looked up. A file that cannot be read is cached too, with neither a renderer nor an image.
const FlowsheetCanvas::Picture& FlowsheetCanvas::picture(const std::filesystem::path& file) const
{
    const QString name = QString::fromStdString(file.string());
    auto found = pictures_.find(name);
    if (found == pictures_.end()) {
        Picture made;
        if (file.extension() == ".svg" || file.extension() == ".SVG") {
            auto svg = std::make_shared<QSvgRenderer>(name);
            if (svg->isValid())
                made.svg = std::move(svg);
        } else {
            made.image = QImage(name);
        }
        found = pictures_.insert(name, made);
    }
    return found.value();
}

double FlowsheetCanvas::pictureFileWidth(const std::filesystem::path& file) const
{
    const Picture& p = picture(file);
    // Unlike a symbol's width, which falls back to 48, an unreadable picture file answers 0, so
    // the caller can tell that it has no size.
    return p.svg ? p.svg->defaultSize().width() : p.image.isNull() ? 0 : p.image.width();
}

double FlowsheetCanvas::pictureFileHeight(const std::filesystem::path& file) const
{
    const Picture& p = picture(file);
    return p.svg ? p.svg->defaultSize().height() : p.image.isNull() ? 0 : p.image.height();
}

void FlowsheetCanvas::updateProcess(int position)
{
    if (position >= processes_.size())
        processes_.resize(position + 1, nullptr);
    // A reference into the list, so that assigning the new item below stores it; the list must not
    // be resized while it is held.
    SymbolItem*& item = processes_[position];
    // Hidden but kept, so the same item can be shown again if the process regains an icon.
    if (!editor_.HasIcon(position)) {
        if (item != nullptr)
            item->hide();
        return;
    }
    if (item == nullptr) {
        item = new SymbolItem;
        Tag(item, CanvasItemKind::Process, position);
        scene_->addItem(item);
    }
    item->setZValue(editor_.Depth(position));
    const FlowsheetProcess& p = editor_.flowsheet().processes[position];
    item->resource = editor_.ResourceOf(position);
    item->renderer = renderer(item->resource);
    // Starts again from the plain symbol on each update; otherwise an icon whose picture file was
    // taken away would go on showing the old image.
    item->image = QImage();
    if (const std::filesystem::path file = editor_.PictureFileOf(position); !file.empty()) {
        const Picture& own = picture(file);
        if (own.svg)
            item->renderer = own.svg.get();
        else if (!own.image.isNull())
            item->image = own.image;
    }
    item->setSize(editor_.IconWidth(position), editor_.IconHeight(position));
    item->setPos(p.x, p.y);
    item->setToolTip(QString::fromStdString(p.name));
    // The dots are rebuilt each time, because type, size and zoom can all move them.
    updatePorts(item, position);
    item->show();
    item->update();
}

void FlowsheetCanvas::updatePorts(QGraphicsItem* item, int position)
{
    // childItems answers a copy of the list, so children can be deleted while it is walked;
    // deleting an item also takes it out of its parent and the scene.
    for (QGraphicsItem* child : item->childItems())
        if (dynamic_cast<PortItem*>(child) != nullptr)
            delete child;
    const PortLook ports = editor_.PortsOf(position);
    for (std::size_t k = 0; k < 6; ++k) {
        if (!ports.points.present[k])
            continue;
        // Indexes 0 to 2 are inlets and 3 to 5 outlets, so index 4 is the second outlet. As
        // children, the dots are placed relative to the icon's corner and move with it.
        auto* port = new PortItem(k >= 3, QString::fromStdString(ports.names[k]), item);
        port->setPos(ports.points.x[k], ports.points.y[k]);
    }
}

void FlowsheetCanvas::removeProcess(int position)
{
    if (SymbolItem* item = At(processes_, position))
        item->hide();
}

void FlowsheetCanvas::updateSegment(int position)
{
    if (position >= segments_.size())
        segments_.resize(position + 1, nullptr);
    QGraphicsLineItem*& item = segments_[position];
    const SegmentLook look = editor_.Look(position);
    if (item == nullptr) {
        // A segment that has never been visible gets no item; one that has is updated and hidden
        // below.
        if (!look.visible)
            return;
        item = scene_->addLine(QLineF());
        Tag(item, CanvasItemKind::Segment, position);
        item->setZValue(10);
    }
    const LinkSegment& s = editor_.flowsheet().segments[position];
    item->setLine(s.x1, s.y1, s.x2, s.y2);
    QPen pen(StoredColour(s.colour), look.width, PenStyleOf(look.drawnStyle));
    // Flat ends stop the line exactly at its end points, where the default cap would reach past
    // them by half the width.
    pen.setCapStyle(Qt::FlatCap);
    item->setPen(pen);
    item->setVisible(look.visible);
    // The direction of the flow: an arrowhead at the middle of every segment long enough to hold one.
    for (QGraphicsItem* child : item->childItems())
        delete child;
    const QLineF line(s.x1, s.y1, s.x2, s.y2);
    if (look.visible && line.length() >= 14) {
        // The tip lies 4 units past the middle, towards the end of the segment: from (0, 0) to
        // (100, 0) it is at (54, 0), with the two barbs 8 long and 25 degrees either side of the
        // line back, near (46.7, 3.4) and (46.7, -3.4).
        const QPointF tip = line.pointAt(0.5) + (line.p2() - line.p1()) * (4.0 / line.length());
        const QLineF back = QLineF(tip, line.p1());
        QLineF left = back, right = back;
        left.setLength(8);
        right.setLength(8);
        left.setAngle(back.angle() + 25);
        right.setAngle(back.angle() - 25);
        // printSource recognises the head as a polygon of three points with the tip first, so keep
        // that number and order.
        auto* head = new QGraphicsPolygonItem(QPolygonF({tip, left.p2(), right.p2()}), item);
        head->setPen(Qt::NoPen);
        head->setBrush(StoredColour(s.colour));
    }
}

void FlowsheetCanvas::updateNodeIcons()
{
    const std::vector<NodeIcon>& icons = editor_.nodeIcons();
    // The list is cut or grown to match the editor's handles, and the remaining squares are
    // reused.
    while (nodeIcons_.size() > static_cast<qsizetype>(icons.size()))
        delete nodeIcons_.takeLast();
    while (nodeIcons_.size() < static_cast<qsizetype>(icons.size())) {
        QGraphicsRectItem* item =
            scene_->addRect(QRectF(0, 0, kNodeIconSize, kNodeIconSize), QPen(Qt::black), QBrush(Qt::black));
        item->setZValue(30);
        nodeIcons_.push_back(item);
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        QGraphicsRectItem* item = nodeIcons_[static_cast<qsizetype>(i)];
        // Tagged on every update, since the same square may stand for another node than before.
        Tag(item, CanvasItemKind::NodeIcon, icons[i].node);
        item->setPos(icons[i].x, icons[i].y);
        item->setVisible(icons[i].visible);
    }
}

void FlowsheetCanvas::updateLabel(int position)
{
    if (position >= labels_.size())
        labels_.resize(position + 1, nullptr);
    QGraphicsSimpleTextItem*& item = labels_[position];
    // As with icons, a label that is not shown keeps its item for later.
    if (!editor_.LabelShown(position)) {
        if (item != nullptr)
            item->hide();
        return;
    }
    if (item == nullptr) {
        item = scene_->addSimpleText(QString());
        Tag(item, CanvasItemKind::Label, position);
        item->setZValue(20);
    }
    const FlowsheetProcess& p = editor_.flowsheet().processes[position];
    item->setText(QString::fromStdString(p.name));
    item->setFont(FontOf(p.labelFont, p.fontSize, p.fontBold, p.fontItalic));
    // Labels keep their size beside their icons under zoom.
    item->setScale(editor_.zoom());
    const CanvasPoint place = editor_.LabelPlace(position);
    item->setPos(place.x, place.y);
    plateLabel(item);
    item->show();
}

void FlowsheetCanvas::updateLegend()
{
    const FontChoice font = editor_.legendFont();
    QString text = QString::fromStdString(editor_.legendText());
    // Leaves a bare line feed as the line break, so no carriage return remains in the drawn text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    legendText_->setText(text);
    legendText_->setFont(FontOf(font.name, font.size, font.bold, font.italic));
    legendText_->setPos(3, 2);
    const QRectF box = legendText_->boundingRect();
    // The text starts at (3, 2), so the box adds that margin on both sides: a text of 100 by 30
    // gets a box of 106 by 34.
    legend_->setRect(0, 0, box.width() + 6, box.height() + 4);
    legend_->setVisible(editor_.legendVisible());
    // The legend hangs from its lower right corner, so a new size needs a new place.
    placeLegend();
}

// Keeps the legend in the lower right corner of the visible part, although it is an item of the
// scene: the corner of the viewport is mapped to the scene again after each scroll, resize or
// change of canvas.
void FlowsheetCanvas::placeLegend()
{
    // During a label drag mouseMoveEvent may be moving the legend itself, and a scroll in between
    // must not pull it back.
    if (legend_ == nullptr || editor_.dragKind() == DragKind::Label)
        return;
    const QPointF corner = mapToScene(viewport()->rect().bottomRight());
    const CanvasPoint at =
        LegendCorner(static_cast<float>(corner.x()), static_cast<float>(corner.y()),
                     static_cast<float>(legend_->rect().width()), static_cast<float>(legend_->rect().height()));
    legend_->setPos(at.x, at.y);
}

void FlowsheetCanvas::updateCanvas()
{
    scene_->setSceneRect(0, 0, editor_.canvasWidth(), editor_.canvasHeight());
    scene_->setBackgroundBrush(editor_.canvasTinted() ? QColor(255, 254, 242) : QColor(Qt::white));
    // A new canvas size can change what the view shows, and with it the scene point of its corner.
    placeLegend();
}

void FlowsheetCanvas::updateFrame()
{
    const SelectionFrame& f = editor_.frame();
    frame_->setRect(f.left, f.top, f.width, f.height);
    frame_->setVisible(f.visible);
}

void FlowsheetCanvas::redrawAll()
{
    const Flowsheet& fs = editor_.flowsheet();
    // Runs to the longer of the model's list and the item list, to hide leftovers: with 5
    // processes and items up to position 8, positions 1 to 5 are updated and 6 to 8 hidden.
    for (int p = 1; p < std::max<int>(fs.processes.count() + 1, static_cast<int>(processes_.size())); ++p) {
        if (p <= fs.processes.count())
            updateProcess(p);
        else if (SymbolItem* item = At(processes_, p))
            item->hide();
    }
    for (int s = 1; s < std::max<int>(fs.segments.count() + 1, static_cast<int>(segments_.size())); ++s) {
        if (s <= fs.segments.count())
            updateSegment(s);
        else if (QGraphicsLineItem* item = At(segments_, s))
            item->hide();
    }
    for (int p = 1; p < std::max<int>(fs.processes.count() + 1, static_cast<int>(labels_.size())); ++p) {
        if (p <= fs.processes.count())
            updateLabel(p);
        else if (QGraphicsSimpleTextItem* item = At(labels_, p))
            item->hide();
    }
    updateNodeIcons();
    updateFrame();
    updateCanvas();
    updateLegend();
}

// Deletes the items themselves, unlike the update methods; ports and arrowheads go with their
// parents. The frame and legend are made once in the constructor and are therefore just hidden.
void FlowsheetCanvas::clearDrawing()
{
    for (auto* item : processes_)
        delete item;
    for (auto* item : segments_)
        delete item;
    for (auto* item : labels_)
        delete item;
    for (auto* item : nodeIcons_)
        delete item;
    // Emptied straight after the deletions, so that no list keeps a pointer to a deleted item and
    // the next update makes new ones.
    processes_.clear();
    segments_.clear();
    labels_.clear();
    nodeIcons_.clear();
    frame_->hide();
    legend_->hide();
    showSankeyKey(QString(), {});
    updateCanvas();
}

void FlowsheetCanvas::scrollToDrawing()
{
    QRectF drawn;
    const auto take = [&drawn](const QGraphicsItem* item) {
        // A null rectangle means nothing has been taken yet; uniting starts with the first visible
        // item, so the canvas origin is not drawn in.
        if (item != nullptr && item->isVisible())
            drawn = drawn.isNull() ? item->sceneBoundingRect() : drawn.united(item->sceneBoundingRect());
    };
    for (const SymbolItem* item : processes_)
        take(item);
    for (const QGraphicsLineItem* item : segments_)
        take(item);
    for (const QGraphicsRectItem* item : nodeIcons_)
        take(item);
    const QSize view = viewport()->size();
    int left = 0;
    int top = 0;
    // A margin keeps the first unit off the very edge of the view.
    constexpr double kMargin = 20;
    if (!drawn.isNull()) {
        // Scrolls only when the drawing ends beyond a view that starts at 0. In a view 800 wide, a
        // drawing from 500 to 1200 scrolls to 480, one from 10 to 1200 stays at 0, and one ending
        // at 700 does not scroll.
        if (drawn.right() > view.width())
            left = static_cast<int>(std::max(0.0, drawn.left() - kMargin));
        if (drawn.bottom() > view.height())
            top = static_cast<int>(std::max(0.0, drawn.top() - kMargin));
    }
    horizontalScrollBar()->setValue(left);
    verticalScrollBar()->setValue(top);
}

void FlowsheetCanvas::setCrosshair(bool crosshair)
{
    // Set on the viewport, since that is the widget under the pointer.
    viewport()->setCursor(crosshair ? Qt::CrossCursor : Qt::ArrowCursor);
}

namespace {

// The reverse of PenStyleOf, used for a segment item whose position lies beyond the model's list.
int StoredPenStyle(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine: return 2;
    case Qt::DotLine: return 3;
    case Qt::DashDotLine: return 4;
    case Qt::DashDotDotLine: return 5;
    default: return 1;
    }
}

// The pictures are drawn at this many times their canvas size, so that a printer's
// resolution does not show their pixels.
constexpr double kPrintedPictureScale = 4;

// Paints in canvas units into an enlarged transparent pixmap: a 48 by 40 icon gives 192 by 160
// pixels. Just the size of the box is used, so the painting must start at (0, 0), as an icon's
// does.
QPixmap PrintedPicture(const QRectF& box, const std::function<void(QPainter&)>& paint)
{
    // At least one pixel each way, because Qt cannot paint on an empty pixmap.
    QPixmap picture(std::max(1, qCeil(box.width() * kPrintedPictureScale)),
                    std::max(1, qCeil(box.height() * kPrintedPictureScale)));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kPrintedPictureScale, kPrintedPictureScale);
    paint(painter);
    return picture;
}

}  // namespace

// Collects what is visible on the canvas in scene coordinates, for the page to be laid out without
// the scene.
FlowsheetPrintSource FlowsheetCanvas::printSource() const
{
    FlowsheetPrintSource source;
    FlowsheetDrawing& drawing = source.drawing;
    for (SymbolItem* item : processes_) {
        if (item == nullptr || !item->isVisible())
            continue;
        const QRectF box = item->sceneBoundingRect();
        drawing.icons.push_back({box.left(), box.top(), box.width(), box.height(), true});
        // Pushed together with the icon above, so that picture and icon share an index. Painting
        // the item directly leaves out its port dots, which are children.
        source.pictures.push_back(PrintedPicture(box, [item](QPainter& p) { item->paint(&p, nullptr, nullptr); }));
    }
    // The page shows the works, not what is selected on the screen: the node
    // handles of a selected stream stay off it, and every stream is drawn in its
    // own line style with its arrowheads.
    const Flowsheet& fs = editor_.flowsheet();
    for (int position = 1; position < static_cast<int>(segments_.size()); ++position) {
        QGraphicsLineItem* segment = segments_[position];
        if (segment == nullptr || !segment->isVisible())
            continue;
        const QLineF line(segment->mapToScene(segment->line().p1()), segment->mapToScene(segment->line().p2()));
        // The pen carries the style as drawn on screen, which may differ from the stream's own, so
        // the model is asked first.
        const int style =
            position <= fs.segments.count() ? fs.segments[position].lineStyle : StoredPenStyle(segment->pen().style());
        const double width = std::max(1.0, segment->pen().widthF());
        drawing.segments.push_back({line.x1(), line.y1(), line.x2(), line.y2(), width, style, true});
        for (QGraphicsItem* child : segment->childItems())
            if (auto* head = dynamic_cast<QGraphicsPolygonItem*>(child);
                head != nullptr && head->polygon().size() == 3) {
                const QPolygonF points = head->mapToScene(head->polygon());
                // The head becomes two strokes from its tip, point 0, to the barbs, points 1 and
                // 2, because the drawing takes lines and not filled shapes.
                for (int k : {1, 2})
                    drawing.segments.push_back(
                        {points[0].x(), points[0].y(), points[k].x(), points[k].y(), 1, 1, true});
            }
    }
    bool fontTaken = false;
    for (QGraphicsSimpleTextItem* label : labels_) {
        if (label == nullptr || !label->isVisible())
            continue;
        const QRectF box = label->sceneBoundingRect();
        drawing.labels.push_back({label->text().toStdString(), box.left(), box.top(), box.width(), box.height(), true});
        // The page has one label font: that of the first visible label, or the legend's if no
        // label is visible.
        if (!fontTaken) {
            source.labelFont = label->font();
            fontTaken = true;
        }
    }
    if (legend_ != nullptr && legend_->isVisible() && !legendText_->text().isEmpty()) {
        const QRectF box = legend_->sceneBoundingRect();
        const QRectF text = legendText_->sceneBoundingRect();
        drawing.labels.push_back(
            {legendText_->text().toStdString(), text.left(), text.top(), text.width(), text.height(), true});
        // Its frame, as four lines.
        const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
        // The remainder closes the box: side 3 runs from the lower left corner back to corner 0,
        // the upper left.
        for (int k = 0; k < 4; ++k)
            drawing.segments.push_back(
                {corners[k].x(), corners[k].y(), corners[(k + 1) % 4].x(), corners[(k + 1) % 4].y(), 1, 1, true});
        if (!fontTaken)
            source.labelFont = legendText_->font();
    }
    printSankeyKey(drawing);
    return source;
}

// These answer hidden items as well; null means that no item was made for the position.
QGraphicsItem* FlowsheetCanvas::processItem(int position) const { return At(processes_, position); }
QGraphicsLineItem* FlowsheetCanvas::segmentItem(int position) const { return At(segments_, position); }
QGraphicsItem* FlowsheetCanvas::labelItem(int position) const { return At(labels_, position); }
QGraphicsItem* FlowsheetCanvas::legendItem() const { return legend_; }

FlowsheetCanvas::Hit FlowsheetCanvas::HitAt(const QPoint& viewPoint) const
{
    // Items in front first; segments are hit by their own rule on the canvas.
    for (QGraphicsItem* item : items(viewPoint)) {
        if (!item->isVisible())
            continue;
        // A port dot stands for its process and the legend's text for the legend. The step goes up
        // one level, so a deeper child would need a tag of its own.
        QGraphicsItem* tagged = item->data(kItemKindKey).isValid() ? item : item->parentItem();
        if (tagged == nullptr)
            continue;
        const auto kind = static_cast<CanvasItemKind>(tagged->data(kItemKindKey).toInt());
        // Looked through rather than hit, so an icon or label behind them is still found and a
        // press on a stream reaches PressOnCanvas with its coordinates.
        if (kind == CanvasItemKind::Segment || kind == CanvasItemKind::Frame || kind == CanvasItemKind::None)
            continue;
        // The dragged node's own icon is never the target.
        if (kind == CanvasItemKind::NodeIcon && editor_.dragKind() == DragKind::Node &&
            tagged->data(kItemPositionKey).toInt() == editor_.draggedNode())
            continue;
        return Hit{kind, tagged->data(kItemPositionKey).toInt()};
    }
    return {};
}

bool FlowsheetCanvas::viewportEvent(QEvent* event)
{
    // Reporting the event as handled keeps the view from showing the item's tooltip while tips are
    // switched off.
    if (event->type() == QEvent::ToolTip && !popupTips_) {
        event->ignore();
        return true;
    }
    return QGraphicsView::viewportEvent(event);
}

void FlowsheetCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = mapToScene(event->position().toPoint());
    // Recorded at the press as well, so a drag whose release is lost before any move still has a
    // place to end.
    lastDragAt_ = at;
    const Hit hit = HitAt(event->position().toPoint());
    const PointerButton button = ButtonOf(event->button());
    const float x = static_cast<float>(at.x());
    const float y = static_cast<float>(at.y());
    switch (hit.kind) {
    case CanvasItemKind::Process: {
        const FlowsheetProcess& p = editor_.flowsheet().processes[hit.position];
        // The editor gets the offset within the icon, from which a port can be told: a press at
        // (130, 90) on a process at (100, 60) passes (30, 30).
        editor_.PressOnProcess(hit.position, button, x - p.x, y - p.y);
        break;
    }
    case CanvasItemKind::NodeIcon:
        editor_.PressOnNode(hit.position, button,
                            (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0);
        break;
    case CanvasItemKind::Label: editor_.PressOnLabel(hit.position, button); break;
    // Label position 0 means the legend, as processes start at 1; mouseMoveEvent tests for the
    // same 0.
    case CanvasItemKind::Legend: editor_.PressOnLabel(0, button); break;
    default: editor_.PressOnCanvas(button, x, y); break;
    }
    event->accept();
}

void FlowsheetCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press is a press like the first, so the editor's press and release stay paired;
    // the unit's dialog opens once that release has been handled.
    mousePressEvent(event);
    const Hit hit = HitAt(event->position().toPoint());
    if (hit.kind == CanvasItemKind::Process && event->button() == Qt::LeftButton) {
        const int position = hit.position;
        // Runs when control is back in the event loop; with the canvas as context, the call is
        // dropped if the canvas is gone by then.
        QTimer::singleShot(0, this, [this, position] { emit processDoubleClicked(position); });
    }
}

// The order matters: lost releases are settled first, then the place is recorded, and after that
// the move goes to a selection box, to hovering or to a drag.
void FlowsheetCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = mapToScene(event->position().toPoint());
    if (editor_.dragKind() != DragKind::None && event->buttons() == Qt::NoButton) {
        // The release that ended this drag went to a box shown meanwhile (a
        // validation message): the drag ends where it stood, instead of carrying
        // its unit along with the pointer until the next click.
        editor_.Drop(editor_.dragKind() == DragKind::Node ? DragTarget::Canvas : DragTarget::Elsewhere, 0,
                     static_cast<float>(lastDragAt_.x()), static_cast<float>(lastDragAt_.y()));
        return;
    }
    const bool boxDragged = editor_.boxState() == BoxState::Band || editor_.boxState() == BoxState::Moving;
    // The same lost release, for a selection box being drawn or moved: it ends at the last place
    // seen with the button down.
    if (boxDragged && event->buttons() == Qt::NoButton) {
        editor_.Release(static_cast<float>(lastDragAt_.x()), static_cast<float>(lastDragAt_.y()));
        return;
    }
    // Recorded after the checks above, so that they still see the previous place and not the one
    // the pointer has wandered to.
    if (editor_.dragKind() != DragKind::None || boxDragged)
        lastDragAt_ = at;
    const float x = static_cast<float>(at.x());
    const float y = static_cast<float>(at.y());
    const Hit hit = HitAt(event->position().toPoint());
    if (editor_.dragKind() == DragKind::None) {
        if (editor_.boxState() == BoxState::Band || editor_.boxState() == BoxState::Moving) {
            editor_.PointerMove(x, y);
            return;
        }
        if (hit.kind == CanvasItemKind::Process) {
            const FlowsheetProcess& p = editor_.flowsheet().processes[hit.position];
            editor_.HitConnectionPoint(hit.position, x - p.x, y - p.y);
        } else {
            // Off the icons there is no port to connect to, so the pointer goes back to the arrow.
            setCrosshair(false);
        }
        return;
    }
    // Over a process or a node handle the legend stays where it is, and the editor is told of that
    // target instead.
    if (editor_.dragKind() == DragKind::Label && editor_.draggedLabel() == 0 && hit.kind != CanvasItemKind::Process &&
        hit.kind != CanvasItemKind::NodeIcon) {
        legend_->setPos(x, y);  // the legend follows the pointer but keeps no place
    }
    switch (hit.kind) {
    case CanvasItemKind::Process: {
        const FlowsheetProcess& p = editor_.flowsheet().processes[hit.position];
        editor_.DragOver(DragTarget::ProcessIcon, hit.position, x, y, x - p.x, y - p.y);
        break;
    }
    case CanvasItemKind::NodeIcon: editor_.DragOver(DragTarget::NodeIcon, hit.position, x, y); break;
    // Labels and the legend count as canvas, which matters while the legend is dragged, as it then
    // lies under the pointer itself.
    default: editor_.DragOver(DragTarget::Canvas, 0, x, y); break;
    }
}

void FlowsheetCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = mapToScene(event->position().toPoint());
    // Exactly one of Release and Drop is called: Release ends a press or a selection box, Drop
    // ends a drag.
    if (editor_.dragKind() == DragKind::None) {
        editor_.Release(static_cast<float>(at.x()), static_cast<float>(at.y()));
        return;
    }
    const Hit hit = HitAt(event->position().toPoint());
    const float x = static_cast<float>(at.x());
    const float y = static_cast<float>(at.y());
    switch (hit.kind) {
    case CanvasItemKind::Process: editor_.Drop(DragTarget::ProcessIcon, hit.position, x, y); break;
    case CanvasItemKind::NodeIcon: editor_.Drop(DragTarget::NodeIcon, hit.position, x, y); break;
    default: editor_.Drop(DragTarget::Canvas, 0, x, y); break;
    }
}

namespace {
// The catalogue position a palette drag carries; 0 for any other drag.
int PalettePosition(const QMimeData* data)
{
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kPaletteMimeType)))
        return 0;
    // Text that is not a number also converts to 0, so such a drag is refused like a foreign one.
    return data->data(QString::fromLatin1(kPaletteMimeType)).toInt();
}
}  // namespace

void FlowsheetCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (PalettePosition(event->mimeData()) > 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

// Qt asks again on each move, so the same test as on entry has to accept the drag here too.
void FlowsheetCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (PalettePosition(event->mimeData()) > 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FlowsheetCanvas::dropEvent(QDropEvent* event)
{
    const int position = PalettePosition(event->mimeData());
    if (position <= 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drag started in another window, so this one is activated and the canvas focused for the
    // keys that follow.
    window()->activateWindow();
    setFocus();
    const QPointF at = mapToScene(event->position().toPoint());
    editor_.AddProcessFromPalette(position, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void FlowsheetCanvas::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The corner of the viewport has moved, and the legend goes with it.
    placeLegend();
}

void FlowsheetCanvas::scrollContentsBy(int dx, int dy)
{
    // The base class scrolls first; placing before that would map the corner with the old scroll
    // position.
    QGraphicsView::scrollContentsBy(dx, dy);
    placeLegend();
    placeSankeyKey();
}

}  // namespace velda::frontend::ui

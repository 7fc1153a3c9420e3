#pragma once
// The canvas of the flowsheet window: a QGraphicsScene that draws the works'
// records as the editor keeps them, and the view that scrolls it and hands
// every press, move and release to the editor. Each item carries its kind and
// the position of its record as item data; nothing is read from texts or tags.

#include "flowsheet/flowsheet_editor.h"
#include "shell/menus/ui/window_printing.h"

#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QVector>

#include <filesystem>
#include <memory>

class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QSvgRenderer;

namespace velda::frontend::ui {

// Item data: kind (key 0) and position (key 1).
enum class CanvasItemKind { None = 0, Process = 1, Segment = 2, NodeIcon = 3, Label = 4, Legend = 5, Frame = 6 };
constexpr int kItemKindKey = 0;
constexpr int kItemPositionKey = 1;

class SymbolItem;

class FlowsheetCanvas : public QGraphicsView {
    Q_OBJECT
public:
    FlowsheetCanvas(FlowsheetEditor& editor, QString symbolsFolder, QWidget* parent = nullptr);
    ~FlowsheetCanvas() override;

    QGraphicsScene& scene() { return *scene_; }
    FlowsheetEditor& editor() { return editor_; }

    // Redraw from the editor and its records.
    void updateProcess(int position);
    void removeProcess(int position);
    void updateSegment(int position);
    void updateNodeIcons();
    void updateLabel(int position);
    void updateLegend();
    void updateCanvas();
    void updateFrame();
    void redrawAll();
    void clearDrawing();
    void setCrosshair(bool crosshair);
    // Scrolls to where the drawing is: the origin when it fits from there (or the
    // canvas is empty), else the top-left corner of its units and streams, so that
    // a works never opens on an empty stretch of its canvas.
    void scrollToDrawing();
    // The key of a Sankey view at the top left of what is in view, each row a bar
    // of the width in pixels and the value it stands for; while it is shown the
    // process names stand on white plates, so that no wide line covers them.
    // An empty title takes the key and the plates away.
    void showSankeyKey(const QString& title, const QList<QPair<double, QString>>& rows);
    QGraphicsItem* sankeyKeyItem() const;
    // The pop-up tips of the icons and ports follow the Options item "Popup tips".
    void setPopupTips(bool shown) { popupTips_ = shown; }
    bool popupTips() const { return popupTips_; }

    double pictureWidth(int resource) const;
    double pictureHeight(int resource) const;
    // A picture file's natural size; 0 when it cannot be read.
    double pictureFileWidth(const std::filesystem::path& file) const;
    double pictureFileHeight(const std::filesystem::path& file) const;

    // The item of a record, for tests and the window (nullptr when none).
    QGraphicsItem* processItem(int position) const;
    QGraphicsLineItem* segmentItem(int position) const;
    QGraphicsItem* labelItem(int position) const;
    QGraphicsItem* legendItem() const;
    QGraphicsRectItem* frameItem() const { return frame_; }
    QVector<QGraphicsRectItem*> nodeIconItems() const { return nodeIcons_; }

    // The drawing as printing reads it: every shown icon with its picture,
    // every shown segment, node, label and the legend, in canvas pixels; a
    // Sankey view's key below the drawing.
    FlowsheetPrintSource printSource() const;

signals:
    // A unit double-clicked with the left button: its data are to be edited.
    void processDoubleClicked(int position);

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A type dragged from the palette becomes a new process where it is dropped.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool popupTips_ = true;
    QPointF lastDragAt_;  // where the drag in progress last stood
    struct Hit {
        CanvasItemKind kind = CanvasItemKind::None;
        int position = 0;
    };
    Hit HitAt(const QPoint& viewPoint) const;
    QSvgRenderer* renderer(int resource) const;
    // A picture file, read once: an SVG drawing or an image.
    struct Picture {
        std::shared_ptr<QSvgRenderer> svg;
        QImage image;
    };
    const Picture& picture(const std::filesystem::path& file) const;
    void placeLegend();
    void placeSankeyKey();
    // The Sankey key's heading, bars, values and frame, below what the drawing holds so far.
    void printSankeyKey(FlowsheetDrawing& drawing) const;
    void plateLabel(QGraphicsSimpleTextItem* label) const;
    void updatePorts(QGraphicsItem* item, int position);

    FlowsheetEditor& editor_;
    QString symbolsFolder_;
    QGraphicsScene* scene_;
    QVector<SymbolItem*> processes_;
    QVector<QGraphicsLineItem*> segments_;
    QVector<QGraphicsSimpleTextItem*> labels_;
    QVector<QGraphicsRectItem*> nodeIcons_;
    QGraphicsRectItem* frame_ = nullptr;
    QGraphicsRectItem* legend_ = nullptr;
    QGraphicsSimpleTextItem* legendText_ = nullptr;
    QGraphicsRectItem* sankeyKey_ = nullptr;  // while a Sankey view is drawn
    mutable QHash<int, std::shared_ptr<QSvgRenderer>> renderers_;
    mutable QHash<QString, Picture> pictures_;
};

}  // namespace velda::frontend::ui

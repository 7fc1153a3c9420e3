#pragma once
// The flowsheet window: the MDI child in which the open works is drawn. It
// holds the canvas and the menus of the drawing (Edit: legend, stream and
// process commands; Options: legend, names, build view, link colour; Tools:
// fonts; Window: zoom), shows the common dialogs the editor asks for, and is
// the works layer's flowsheet view through the editor it owns.

#include "flowsheet/canvas_port.h"
#include "flowsheet/flowsheet_editor.h"
#include "shell/menus/menu_ports.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMdiArea;

class QMenu;
class QMenuBar;

namespace velda::frontend::ui {

class FlowsheetCanvas;

class FlowsheetWindow : public QWidget, public CanvasPort, public FlowsheetCommands {
    Q_OBJECT
public:
    FlowsheetWindow(BUILD& build, ShellContext& shell, QMdiArea* area);
    ~FlowsheetWindow() override;

    FlowsheetEditor& editor() { return editor_; }
    FlowsheetCanvas& canvas() { return *canvas_; }
    QMdiSubWindow* frame() const { return frame_; }
    QMenuBar* menus() const { return menuBar_; }
    // The shared dispatchers of the Edit and Options menus (MENUS).
    std::function<void(int index)> editMenuDispatch;
    std::function<void(int index, bool checked)> optionsMenuDispatch;

    // CanvasPort
    void setCaption(const std::string& caption) override;
    void showWindow() override;
    void unloadWindow() override;
    void hideWindow() override;
    double viewerWidth() const override;
    double viewerHeight() const override;
    double viewerOuterWidth() const override;
    void scrollToOrigin() override;
    void processChanged(int position) override;
    void processRemoved(int position) override;
    void segmentChanged(int position) override;
    void nodeIconsChanged() override;
    void labelChanged(int position) override;
    void legendChanged() override;
    void canvasChanged() override;
    void selectionFrameChanged() override;
    void redrawAll() override;
    double pictureWidth(int resource) const override;
    double pictureHeight(int resource) const override;
    void setCrosshair(bool crosshair) override;
    void setDragLook(DragLook look) override;
    void openPopup(CanvasPopup popup) override;
    std::optional<std::int32_t> chooseColour(std::int32_t start) override;
    std::optional<FontChoice> chooseFont(const std::string& title, const FontChoice& start) override;
    void editLegend(LegendTexts& texts) override;

    // FlowsheetCommands
    void EditLegend() override;
    void ShowLegend(bool visible, bool placeAtBottomRight) override;

    QMenu* streamMenu() const { return streamMenu_; }
    QMenu* processMenu() const { return processMenu_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showStreamChecks();

    BUILD& build_;
    ShellContext& shell_;
    FlowsheetEditor editor_;
    QMdiArea* area_;
    QPointer<QMdiSubWindow> frame_;
    QMenuBar* menuBar_ = nullptr;
    FlowsheetCanvas* canvas_ = nullptr;
    QMenu* streamMenu_ = nullptr;
    QMenu* processMenu_ = nullptr;
    QMenu* fontsMenu_ = nullptr;
    QAction* legendOption_ = nullptr;
    QAction* namesOption_ = nullptr;
    QAction* fontLegend_ = nullptr;
    QAction* fontLabel_ = nullptr;
    QList<QAction*> thicknessItems_;
    QList<QAction*> styleItems_;
    QAction* insertBend_ = nullptr;
    QAction* removeBend_ = nullptr;
    bool unloading_ = false;
};

}  // namespace velda::frontend::ui

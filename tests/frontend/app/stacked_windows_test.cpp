// The program's windows as the X server stacks them, in a real X window (a virtual
// X server, OpenGL drawn in software): a unit's 3D chart window opened over the
// flowsheet after another window is drawn whole there and takes its own clicks,
// and comes to the front when its surface is pressed; About stands in front of an
// open help window. What is checked is what the server shows and where it sends a
// click: the window it finds at a point, and the screen's pixels.

#include "first_hour_fixture.h"

#include "results/viewer/ui/results_document_view.h"
#include "results/viewer/ui/results_window.h"
#include "results/viewer/ui/stage_surface_chart.h"
#include "shell/menus/results_registry.h"

#include <Q3DSurface>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace first_hour;

namespace {

// The window the X server shows at a point of the screen, and sends a click at it to:
// the deepest mapped window there, each level's topmost.
xcb_window_t WindowAt(QPoint global)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return XCB_NONE;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_window_t at = root;
    for (int depth = 0; depth < 64; ++depth) {
        const xcb_translate_coordinates_cookie_t cookie = xcb_translate_coordinates(
            c, root, at, static_cast<std::int16_t>(global.x()), static_cast<std::int16_t>(global.y()));
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
            xcb_translate_coordinates_reply(c, cookie, nullptr), &std::free);
        if (reply == nullptr || reply->child == XCB_NONE)
            break;
        at = reply->child;
    }
    return at;
}

// Whether what the server shows at the point belongs to the widget: one of its
// native windows or of a window inside it (an OpenGL surface's).
bool ShownAt(QWidget& widget, QPoint global)
{
    const xcb_window_t at = WindowAt(global);
    const auto inside = [&widget](const QWidget* found) {
        return found != nullptr && (found == &widget || widget.isAncestorOf(found));
    };
    if (const QWidget* found = QWidget::find(at))
        return inside(found);
    // A window of no widget (the OpenGL surface's) belongs to the widget that holds it.
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->winId() == at)
            for (QWindow* up = window->parent(); up != nullptr; up = up->parent())
                if (const QWidget* holder = QWidget::find(up->winId()))
                    return inside(holder);
    return false;
}

// The screen's pixels over a rectangle of a widget.
QImage ScreenOver(const QWidget& widget, QRect local)
{
    const QPoint at = widget.mapToGlobal(local.topLeft());
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), local.width(), local.height()).toImage();
}

Chart3D Surface()
{
    Chart3D chart;
    chart.title = "Ammonia nitrogen, SNH (mg N/l)";
    chart.rows = 5;
    chart.columns = 25;
    for (int row = 1; row <= chart.rows; ++row) {
        chart.stageLabels.push_back("Stage " + std::to_string(row));
        std::vector<double> values;
        for (int column = 1; column <= chart.columns; ++column)
            values.push_back(2 + 6.0 * row / chart.rows + 4 * ((column * 7 + row) % 11) / 11.0);
        chart.values.push_back(values);
    }
    for (int column = 1; column <= chart.columns; ++column)
        chart.times.push_back(column - 1);
    return chart;
}

}  // namespace

class StackedWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs in an X window only");
        QVERIFY2(StageSurfacesDrawn(), "no OpenGL in this X server");
    }

    void aUnitsThreeDWindowOverTheFlowsheetIsDrawnWholeAndTakesItsClicks()
    {
        SampleWorks s;
        QVERIFY(s.Start());
        QMdiArea* area = s.shell->window().mdiArea();
        QMdiSubWindow* flowsheet = s.shell->flowsheet().frame();
        QVERIFY(flowsheet != nullptr);
        flowsheet->showNormal();
        flowsheet->setGeometry(0, 0, 900, 640);
        // A window opened before the chart's, as a stream's results window is.
        QMdiSubWindow* earlier = area->addSubWindow(new QLabel(QStringLiteral("Effluent")));
        earlier->setGeometry(880, 0, 300, 200);
        earlier->show();
        area->setActiveSubWindow(flowsheet);
        QApplication::processEvents();

        // The reactor's results in a 3D chart, in a window of the registry, over the flowsheet.
        ResultsRegistry& registry = s.shell->menus().registry();
        const std::int16_t slot = registry.NewGraphWindow("Biological reactor:Run:Works", "", "", "");
        ResultsWindow* window = s.shell->menus().resultsWindow(slot);
        QVERIFY(window != nullptr);
        ResultsDocument document;
        document.caption = "Biological reactor:Run:Works";
        document.show3D = true;
        document.tabs = {"Ammonia nitrogen, SNH (mg N/l)"};
        document.charts3d = {Surface()};
        PresentResultsDocument(*window, document);
        registry.SetGraphView(slot, graph_view::Graph);
        QMdiSubWindow* frame = s.shell->menus().resultsFrame(slot);
        frame->setGeometry(300, 160, 760, 580);
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("gph3dResults"));
        QVERIFY(tabs != nullptr);
        auto* chart = qobject_cast<StageSurfaceChart*>(tabs->currentWidget());
        QVERIFY(chart != nullptr && chart->drawsSurface());
        QCOMPARE(area->activeSubWindow(), frame);

        // What the server shows at its title bar, its tab and its surface, all over the
        // flowsheet, is the chart's window's, and a click there goes to it.
        const QPoint title = frame->mapToGlobal(QPoint(frame->width() / 2, 6));
        const QPoint tab = tabs->tabBar()->mapToGlobal(tabs->tabBar()->tabRect(0).center());
        const QPoint middle = chart->mapToGlobal(QRect(QPoint(0, 0), chart->size()).center());
        QTRY_VERIFY2(ShownAt(*frame, title), "the flowsheet stands over the chart's title bar");
        QVERIFY2(ShownAt(*frame, tab), "the flowsheet stands over the chart's tab");
        QVERIFY2(ShownAt(*frame, middle), "the flowsheet stands over the chart's surface");
        QVERIFY(!ShownAt(*flowsheet, middle));
        // And it is drawn there: the surface's part over the flowsheet holds a drawing.
        const QRect overFlowsheet = QRect(chart->mapTo(area->viewport(), QPoint(0, 0)), chart->size())
                                        .intersected(flowsheet->geometry())
                                        .translated(-chart->mapTo(area->viewport(), QPoint(0, 0)));
        QVERIFY(overFlowsheet.width() > 300 && overFlowsheet.height() > 300);
        QTRY_VERIFY2(Drawn(ScreenOver(*chart, overFlowsheet)), "the chart is blank over the flowsheet");
        if (const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER"); !shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shots) +
                                                                 QStringLiteral("/chart_over_flowsheet.png"));

        // The flowsheet in front hides the chart where they overlap; a press on the
        // chart's surface where it shows brings the chart's window back in front, whole.
        area->setActiveSubWindow(flowsheet);
        QTRY_VERIFY(ShownAt(*flowsheet, middle));
        QVERIFY(chart->graph() != nullptr);
        const QPoint outside = chart->mapToGlobal(QPoint(chart->width() - 20, chart->height() - 20));
        QVERIFY2(!flowsheet->geometry().contains(area->viewport()->mapFromGlobal(outside)),
                 "a point beside the flowsheet");
        QTest::mouseClick(chart->graph(), Qt::LeftButton, {}, chart->graph()->mapFromGlobal(outside));
        QTRY_COMPARE(area->activeSubWindow(), frame);
        QTRY_VERIFY(ShownAt(*frame, middle));
        QVERIFY(ShownAt(*frame, tab));
    }

    void aboutStandsInFrontOfAnOpenHelpWindow()
    {
        SampleWorks s;
        QVERIFY(s.Start());
        QVERIFY(s.shell->context().utils.ShowHelp(0));
        QWidget* help = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmHelp") && top->isVisible())
                help = top;
        QVERIFY(help != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        s.shell->window().helpItem(5)->trigger();
        QWidget* about = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmIntro") && top->isVisible() && top->isWindow())
                about = top;
        QVERIFY2(about != nullptr, "About is no window of its own");
        QVERIFY(QTest::qWaitForWindowExposed(about));
        const QPoint centre = about->mapToGlobal(QRect(QPoint(0, 0), about->size()).center());
        QVERIFY2(help->geometry().contains(centre), "About stands over the help window");
        QTRY_VERIFY2(ShownAt(*about, centre), "the help window stands over About");
        // What the screen shows there is About's picture.
        const QImage own = about->grab().toImage();
        const QImage shown = ScreenOver(*about, QRect(QPoint(0, 0), about->size()));
        const QPoint at(about->width() / 4, about->height() / 4);
        QCOMPARE(shown.pixelColor(at).rgb() & 0xffffff, own.pixelColor(at).rgb() & 0xffffff);
    }
};

QTEST_MAIN(StackedWindowsTest)
#include "stacked_windows_test.moc"

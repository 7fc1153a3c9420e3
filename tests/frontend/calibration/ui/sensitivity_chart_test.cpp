// A sensitivity study's chart: the graph window's and the saved picture's are
// one chart, with its legend, titles and colours; a time series runs on round
// hours from the run's start.

#include "calibration/sensitivity_study.h"
#include "calibration/ui/sensitivity_graph_windows.h"
#include "frontend/shell/temp_folder.h"
#include "results/viewer/ui/results_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <memory>

namespace velda::frontend::calibration {

namespace {

// Two runs of 48 hours, a point every quarter hour from 0.25 h, as a 48-hour study gives them.
SensitivityTable TwoRuns()
{
    SensitivityTable table;
    table.yTitle = "Effluent: Ammonia (mg/l)";
    table.footer = "Effluent: Ammonia (mg/l)\r\nvarying P = Biological reactor: Maximum KLa";
    for (int r = 1; r <= 2; ++r) {
        ChartSeries& series = table.Series(r, r == 1 ? "P = 3" : "P = 4");
        for (int k = 1; k <= 192; ++k)
            series.points.emplace_back(0.25 * k, 10.62 - 2.0 * r + std::sin(k / 12.0));
    }
    return table;
}

QValueAxis* Axis(QChart& chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis*> axes = chart.axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

// How many pixels of the image are within a few steps of the colour.
int PixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                12)
                ++count;
        }
    return count;
}

}  // namespace

class SensitivityChartTest : public QObject {
    Q_OBJECT
private slots:
    void theChartHasItsLegendTitlesAndRoundHours()
    {
        const std::unique_ptr<QChart> chart(SensitivityChart(TwoRuns()));
        QVERIFY(chart->legend()->isVisible());
        const QList<QLegendMarker*> markers = chart->legend()->markers();
        QCOMPARE(markers.size(), 2);
        QCOMPARE(markers[0]->label(), QStringLiteral("P = 3"));
        QCOMPARE(markers[1]->label(), QStringLiteral("P = 4"));
        QVERIFY(chart->title().startsWith(QStringLiteral("Effluent: Ammonia (mg/l)<br>varying P = ")));
        QValueAxis* y = Axis(*chart, Qt::Vertical);
        QValueAxis* x = Axis(*chart, Qt::Horizontal);
        QVERIFY(y != nullptr && x != nullptr);
        QCOMPARE(y->titleText(), QStringLiteral("Effluent: Ammonia (mg/l)"));
        // 0, 12, 24, 36, 48: the run's start to its end in half days.
        QCOMPARE(x->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(x->tickAnchor(), 0.0);
        QCOMPARE(x->tickInterval(), 12.0);
        QCOMPARE(x->min(), 0.0);
        QCOMPARE(x->max(), 48.0);
        QCOMPARE(QString::asprintf(x->labelFormat().toLatin1().constData(), 36.0), QStringLiteral("36"));

        // A three-hour run in half hours; a run part drawn rounds its end up.
        for (const auto& [last, step, end] : {std::tuple{3.0, 0.5, 3.0}, {26.0, 6.0, 30.0}, {168.0, 48.0, 192.0}}) {
            SensitivityTable table;
            table.Series(1, "P = 1").points = {{0.25, 1}, {last, 2}};
            const std::unique_ptr<QChart> c(SensitivityChart(table));
            QCOMPARE(Axis(*c, Qt::Horizontal)->tickInterval(), step);
            QCOMPARE(Axis(*c, Qt::Horizontal)->max(), end);
        }
        // A phase plot's axis is the parameter's, not hours.
        SensitivityTable phase;
        phase.timeSeries = false;
        phase.Series(1, "").points = {{3.3, 1}, {3.9, 2}};
        const std::unique_ptr<QChart> p(SensitivityChart(phase));
        QCOMPARE(Axis(*p, Qt::Horizontal)->tickType(), QValueAxis::TicksFixed);
        QVERIFY(Axis(*p, Qt::Horizontal)->min() <= 3.3 && Axis(*p, Qt::Horizontal)->max() >= 3.9);
    }

    // The picture is the window's chart: the series in the colours the window
    // draws them in, the legend's and titles' room, nothing cut at the edges.
    void thePictureIsTheChartOnScreen()
    {
        const SensitivityTable table = TwoRuns();
        ui::ResultsWindow window(1);
        window.prepare(QStringLiteral("Sensitivity analysis"), QString(), QString(),
                       QString::fromStdString(table.yTitle));
        PresentSensitivityTable(window, table, 46023, "dd/mm/yyyy hh:nn");
        const auto* view = window.chart()->findChild<QChartView*>(QStringLiteral("gphResultsView"));
        QVERIFY(view != nullptr);
        const QList<QAbstractSeries*> onScreen = view->chart()->series();
        QCOMPARE(onScreen.size(), 2);

        velda::frontend::testing::TempFolder folder;
        const QString file = QString::fromStdString((folder.path() / "Effluent- Ammonia (mgl).png").string());
        QVERIFY(WriteSensitivityChartImage(table, file));
        const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(800, 500));
        for (QAbstractSeries* series : onScreen) {
            const QColor colour = static_cast<QLineSeries*>(series)->color();
            QVERIFY2(PixelsOf(image, colour) > 200, qPrintable(colour.name()));
        }
        QVERIFY(static_cast<QLineSeries*>(onScreen[0])->color() != static_cast<QLineSeries*>(onScreen[1])->color());
        // The edges are the chart's background: no tick label or title runs off the picture.
        const QColor background = image.pixelColor(0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x : {0, 1, image.width() - 2, image.width() - 1})
                QCOMPARE(image.pixelColor(x, y), background);
        // The title and legend stand above the plot: its top rows hold text, not only background.
        int inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y) != background ? 1 : 0;
        QVERIFY(inked > 300);

        // An empty table still gives a picture.
        QVERIFY(WriteSensitivityChartImage(SensitivityTable{}, file));
        QCOMPARE(QImage(file).width(), 800);
    }
};

}  // namespace velda::frontend::calibration

QTEST_MAIN(velda::frontend::calibration::SensitivityChartTest)
#include "sensitivity_chart_test.moc"

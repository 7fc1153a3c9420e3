#include "calibration/ui/calibration_progress_window.h"

#include "calibration/catalogue_study_ui.h"
#include "calibration/sensitivity_study.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace velda::frontend::calibration {

CalibrationProgressWindow::CalibrationProgressWindow(QWidget* parent, Study study) : QDialog(parent)
{
    const bool optimisation = study == Study::Optimisation;
    setWindowTitle(optimisation ? QStringLiteral("Optimisation Progress") : QStringLiteral("Calibration Progress"));
    setObjectName(QStringLiteral("frmCalibProgress"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QGridLayout(this);
    const char* calibration[3] = {"Number of iterations", "Current calibration function", "Best calibration function"};
    const char* optimised[3] = {"Number of trials", "Current optimisation function", "Best optimisation function"};
    for (int k = 0; k < 3; ++k) {
        labels_[k] = new QLabel(QString::fromLatin1(optimisation ? optimised[k] : calibration[k]));
        layout->addWidget(labels_[k], k, 0);
        texts_[k] = new QLineEdit(QStringLiteral("0"));
        texts_[k]->setObjectName(QStringLiteral("txtCalibProgress%1").arg(k));
        texts_[k]->setReadOnly(true);
        texts_[k]->setStyleSheet(QStringLiteral("color: red;"));
        layout->addWidget(texts_[k], k, 1);
    }
    stopButton_ = new QPushButton(QStringLiteral("&Stop"));
    stopButton_->setObjectName(QStringLiteral("cmdStop"));
    layout->addWidget(stopButton_, 3, 1, Qt::AlignRight);
    connect(stopButton_, &QPushButton::clicked, this, [this] { stop_ = true; });
}

void CalibrationProgressWindow::Attach(CatalogueStudyUi& ui)
{
    ui.showProgress = [this](std::int32_t iterations, float current, float best) { Show(iterations, current, best); };
    ui.processEvents = [] { QCoreApplication::processEvents(); };
    ui.stopRequested = [this] { return stop_; };
}

void CalibrationProgressWindow::Show(std::int32_t iterations, float current, float best)
{
    texts_[0]->setText(QString::number(iterations));
    texts_[1]->setText(QString::number(current, 'g', 7));
    texts_[2]->setText(QString::number(best, 'g', 7));
}

bool WriteSensitivityChartImage(const SensitivityTable& table, const QString& file)
{
    constexpr int width = 800, height = 500, margin = 60;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    double x0 = std::numeric_limits<double>::max(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const ChartSeries& s : table.series)
        for (const auto& [x, y] : s.points) {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    const QRectF plot(margin, margin / 2.0, width - 1.5 * margin, height - 1.5 * margin);
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    painter.drawText(QRectF(0, 0, width, margin / 2.0), Qt::AlignCenter, QString::fromStdString(table.yTitle));
    if (x0 <= x1) {
        if (x1 == x0)
            x0 -= 1, x1 += 1;
        if (y1 == y0)
            y0 -= 1, y1 += 1;
        painter.drawText(QRectF(0, plot.bottom(), margin, 20), Qt::AlignLeft, QString::number(y0, 'g', 4));
        painter.drawText(QRectF(0, plot.top(), margin, 20), Qt::AlignLeft, QString::number(y1, 'g', 4));
        painter.drawText(QRectF(plot.left(), plot.bottom() + 4, 100, 20), Qt::AlignLeft, QString::number(x0, 'g', 4));
        painter.drawText(QRectF(plot.right() - 100, plot.bottom() + 4, 100, 20), Qt::AlignRight,
                         QString::number(x1, 'g', 4));
        const auto at = [&](double x, double y) {
            return QPointF(plot.left() + (x - x0) / (x1 - x0) * plot.width(),
                           plot.bottom() - (y - y0) / (y1 - y0) * plot.height());
        };
        for (std::size_t k = 0; k < table.series.size(); ++k) {
            const ChartSeries& s = table.series[k];
            painter.setPen(QPen(QColor::fromHsv(static_cast<int>(k * 67 % 360), 220, 200), 2));
            QPainterPath path;
            for (std::size_t p = 0; p < s.points.size(); ++p) {
                const QPointF point = at(s.points[p].first, s.points[p].second);
                if (p == 0)
                    path.moveTo(point);
                else
                    path.lineTo(point);
                painter.drawEllipse(point, 2.5, 2.5);
            }
            painter.drawPath(path);
        }
    }
    painter.end();
    return image.save(file, "PNG");
}

}  // namespace velda::frontend::calibration

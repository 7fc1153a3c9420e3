/*
 * Lends a study a set of callbacks that write into this window and read its Stop flag. Attach
 * installs them; the study then opens the window through studyBegins, reports numbers through
 * showProgress and polls stopRequested. The click on Stop merely sets stop_, and it can arrive
 * during a run because processEvents handles waiting events. The callbacks hold a plain pointer to
 * the window, so it must outlive their use.
 */
#include "calibration/ui/calibration_progress_window.h"

#include "calibration/catalogue_study_ui.h"
#include "calibration/minimiser_loop.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velda::frontend::calibration {

namespace {

// The mark is narrowed to float like the values it is compared with, so rounding cannot make a
// rejected trial seem to lie below it.
constexpr float kRejectionMark = static_cast<float>(kRejected);
constexpr const char* kNotEvaluated = "not evaluated";
constexpr const char* kNoValueYet = "none yet";

}  // namespace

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
        // No parent is given because adding the label to the dialog's layout makes the dialog its
        // owner; the edits and the button are owned in the same way.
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
    // Nothing in the class sets stop_ back to false, so a window that was stopped keeps reporting
    // it.
    connect(stopButton_, &QPushButton::clicked, this, [this] { stop_ = true; });
}

void CalibrationProgressWindow::Attach(CatalogueStudyUi& ui)
{
    // Shown only once the study's checks have passed, so a refusal never stands over it.
    ui.studyBegins = [this] {
        // Starts at 1 because the count in field 0 may rightly read "0" before the first trial,
        // while an objective value of 0 would look like a result.
        for (int k = 1; k < 3; ++k)
            texts_[k]->setText(QString::fromLatin1(kNoValueYet));
        show();
    };
    ui.showProgress = [this](std::int32_t iterations, float current, float best) { Show(iterations, current, best); };
    // Without this the Stop click would wait in the event queue while the study runs on the
    // window's thread.
    ui.processEvents = [] { QCoreApplication::processEvents(); };
    ui.stopRequested = [this] { return stop_; };
}

void CalibrationProgressWindow::Show(std::int32_t iterations, float current, float best)
{
    texts_[0]->setText(QString::number(iterations));
    // The rejection mark is no value: a trial outside its bounds (or whose run failed) was not scored,
    // and the best stands at the mark until a trial has been.
    texts_[1]->setText(current < kRejectionMark ? QString::number(current, 'g', 7)
                                                : QString::fromLatin1(kNotEvaluated));
    texts_[2]->setText(best < kRejectionMark ? QString::number(best, 'g', 7) : QString::fromLatin1(kNoValueYet));
}

}  // namespace velda::frontend::calibration

/*
 * Lets the user edit a stream's reporting flags and go on from there to its determinands or graph
 * view. Each button records an outcome and closes the dialog; the calling loop acts on that
 * outcome and shows the same window again until it is Close. Because the window object lives
 * through the whole loop, its boxes and list choice survive each round. The stream's two flags are
 * written only after the loop.
 */
#include "results/streams/ui/reporting_options_window.h"

#include "shell/shell_context.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velda::frontend {

// The widgets are made without a parent and get one when they are added to the layouts.
ReportingOptionsWindow::ReportingOptionsWindow(bool liquidStream, bool chinese, QWidget* parent)
    : QDialog(parent), liquid_(liquidStream)
{
    setObjectName(QStringLiteral("frmReportingOptions"));
    setWindowTitle(QStringLiteral("Reporting Options"));
    // Picks the caption in the user's language; the window title and the ADM1 button read the same
    // in both.
    auto caption = [chinese](const char* english, const char* chineseText) {
        return chinese ? QString::fromUtf8(chineseText) : QString::fromUtf8(english);
    };
    profile_ = new QCheckBox(caption("Save &Results", "保存结果"));
    profile_->setObjectName(QStringLiteral("ck3Profile"));
    inSimulation_ = new QCheckBox(caption("&In-simulation reporting", "显示模拟报告"));
    inSimulation_->setObjectName(QStringLiteral("ck3InSimulation"));
    simple_ = new QRadioButton(caption("&Simple", "简洁"));
    simple_->setObjectName(QStringLiteral("op3Simple"));
    advanced_ = new QRadioButton(caption("&Advanced", "高级"));
    advanced_->setObjectName(QStringLiteral("op3Advanced"));
    adm_ = new QRadioButton(QStringLiteral("A&DM1"));
    adm_->setObjectName(QStringLiteral("op3ADM"));
    determinands_ = new QPushButton(caption("&Determinands", "待选物"));
    determinands_->setObjectName(QStringLiteral("cmdDeterminands"));
    reportView_ = new QPushButton(caption("Report &view", "察看报告"));
    reportView_->setObjectName(QStringLiteral("cmdReportType"));
    close_ = new QPushButton(caption("&Close", "关闭"));
    close_->setObjectName(QStringLiteral("cmdClose"));
    close_->setDefault(true);

    // Gives the three radio buttons a common parent, which makes them exclusive.
    auto* options = new QGroupBox;
    auto* optionLayout = new QVBoxLayout(options);
    optionLayout->addWidget(simple_);
    optionLayout->addWidget(advanced_);
    optionLayout->addWidget(adm_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(determinands_);
    buttons->addWidget(reportView_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(profile_);
    layout->addWidget(inSimulation_);
    layout->addWidget(options);
    layout->addLayout(buttons);

    // Uses clicked, which fires for the user and not for setChecked(), so load() has to call
    // enableChoices() itself.
    connect(inSimulation_, &QCheckBox::clicked, this, [this](bool on) { enableChoices(on); });
    connect(determinands_, &QPushButton::clicked, this, [this] { finish(Outcome::Determinands); });
    connect(reportView_, &QPushButton::clicked, this, [this] { finish(Outcome::ReportView); });
    connect(close_, &QPushButton::clicked, this, [this] { finish(Outcome::Close); });
    // Escape and the window's own close button are "&Close".
    connect(this, &QDialog::rejected, this, [this] { outcome_ = Outcome::Close; });
}

// Called once before the first showing; calling it again would set the list choice back to
// "&Simple".
void ReportingOptionsWindow::load(bool saveResults, bool inSimulation)
{
    profile_->setChecked(saveResults);
    inSimulation_->setChecked(inSimulation);
    simple_->setChecked(true);
    enableChoices(inSimulation);
}

// ADM1 is not passed on by itself: it is the case where both arguments are false.
DeterminandMode ReportingOptionsWindow::mode() const
{
    return DeterminandModeOf(simple_->isChecked(), advanced_->isChecked());
}

// Runs at each showing, after load(), so its state for the ADM1 button replaces the one load()
// left: for a gas stream with in-simulation reporting on, load() enables the button and this
// disables it. Resetting the outcome keeps an earlier button press from being taken for a new one.
void ReportingOptionsWindow::showEvent(QShowEvent* event)
{
    // ADM1 components are a liquid stream's; when the window comes up they are
    // offered only for one that reports during the run.
    adm_->setEnabled(liquid_ && inSimulation_->isChecked());
    outcome_ = Outcome::Close;
    QDialog::showEvent(event);
}

// Changes only what can be used, not what is chosen. "Save &Results" is left out, as saving does
// not depend on reporting during the run.
void ReportingOptionsWindow::enableChoices(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{simple_, advanced_, determinands_, reportView_})
        w->setEnabled(on);
    adm_->setEnabled(on);
}

// The outcome is set before accept() ends exec(), since the caller reads it next. Accepting also
// avoids the rejected signal, which would set it to Close.
void ReportingOptionsWindow::finish(Outcome outcome)
{
    outcome_ = outcome;
    accept();
}

// Runs the dialog in a loop, with one window for all rounds.
void EditStreamReporting(ShellContext& shell, Flowstream& stream, StreamItems& items, QWidget* parent,
                         const std::function<void()>& openGraph,
                         const std::function<void(ReportingOptionsWindow&)>& answer)
{
    ReportingOptionsWindow window(stream.Kind() == stream_kind::Liquid, shell.settings().language == "CHINESE", parent);
    window.load(stream.Report.Profile != 0, stream.Report.InSimGraph != 0);
    for (;;) {
        // show() triggers showEvent() just as exec() does, so an answer that presses no button
        // leaves the outcome at Close and ends the loop.
        if (answer) {
            window.show();
            answer(window);
            window.hide();
        } else {
            window.exec();
        }
        // The list offered depends on the radio button chosen at this moment, read from the hidden
        // window.
        if (window.outcome() == ReportingOptionsWindow::Outcome::Determinands)
            SelectStreamDeterminands(shell, stream, items, window.mode());
        else if (window.outcome() == ReportingOptionsWindow::Outcome::ReportView)
            EditStreamReportView(shell, stream, items);
        else
            break;
    }
    // There is no cancel: the two boxes are stored however the window closed.
    stream.Report.Profile = window.saveResults()->isChecked() ? 1 : 0;
    stream.Report.InSimGraph = window.inSimulation()->isChecked() ? 1 : 0;
    // Comes after both flags are stored, so openGraph finds the stream already up to date.
    if (stream.Report.InSimGraph != 0 && openGraph)
        openGraph();
}

}  // namespace velda::frontend

/*
 * Builds the calculator's window and carries texts between its widgets and form_, which does the
 * checking and calculating. Leaving a box sends its text through form_.leave() and puts the
 * corrected text back; the Calculate button copies all the boxes into form_ and runs
 * form_.calculate(). Both paths then refresh the result panels from form_ and show the message, if
 * there is one. The chosen mode is kept in form_ and decides which of the air flow and KLa boxes
 * can be edited.
 */
#include "aeration/ui/aeration_window.h"

#include "common/box_edit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velda::calculators {

// Closing the window moves the focus out of its box, and the box says it was left while the
// window is half destroyed: its boxes speak to it no more from here on.
AerationWindow::~AerationWindow()
{
    // This has to happen in the destructor body, while form_, boxes_ and the edits still exist;
    // the base class deletes the child widgets only afterwards.
    for (const auto& entry : boxes_)
        entry.second->disconnect(this);
}

AerationWindow::AerationWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("KLa in diffused air systems");
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);

    auto* data = new QGroupBox("Data", central);
    auto* dataLayout = new QVBoxLayout(data);
    auto* modeFrame = new QGroupBox("Calculate", data);
    auto* modeLayout = new QHBoxLayout(modeFrame);
    // The two buttons share a parent, so Qt makes them exclude each other.
    airFlowOption_ = new QRadioButton("&Air Flow", modeFrame);
    klaOption_ = new QRadioButton("&Kla", modeFrame);
    modeLayout->addWidget(airFlowOption_);
    modeLayout->addWidget(klaOption_);
    dataLayout->addWidget(modeFrame);
    // Created without a parent; addLayout() below hands it to the group box's layout.
    auto* form = new QFormLayout;
    const struct {
        AerationBox box;
        const char* label;
        const char* unit;
    } rows[] = {{AerationBox::AirFlow, "Air &flow", "m3/h @ STP"},
                {AerationBox::Kla, "K&La", "1/h @ 20C"},
                {AerationBox::Temperature, "&Temperature", "deg. C"},
                {AerationBox::Volume, "Liquid &volume", "m3"},
                {AerationBox::Depth, "Liquid &depth", "m"},
                {AerationBox::Surfactant, "&Surfactant concentration", "mg/l Manoxol OT"}};
    for (const auto& row : rows) {
        // Each box starts with the form's default text, so window and form agree before the first
        // edit.
        auto* edit = new BoxEdit(QString::fromStdString(form_.text(row.box)), data);
        edit->setAlignment(Qt::AlignRight);
        boxes_[row.box] = edit;
        auto* line = new QHBoxLayout;
        line->addWidget(edit);
        line->addWidget(new QLabel(row.unit, data));
        auto* label = new QLabel(row.label, data);
        // The buddy makes the label's mnemonic work: Alt+V puts the focus in the volume box.
        label->setBuddy(edit);
        form->addRow(label, line);
        // The lambda outlives rows, so it captures a copy of the box's identifier and not the
        // loop's reference.
        const AerationBox b = row.box;
        connect(edit, &BoxEdit::left, this, [this, b] { leaveBox(b); });
    }
    dataLayout->addLayout(form);
    calculate_ = new QPushButton("&Calculate", data);
    dataLayout->addWidget(calculate_);
    layout->addWidget(data);

    auto* results = new QGroupBox("Results", central);
    auto* resultsLayout = new QFormLayout(results);
    airFlowPanel_ = new QLabel(results);
    klaPanel_ = new QLabel(results);
    alphaPanel_ = new QLabel(results);
    // Empty panels would shrink to nothing before the first answer; each holds ten digits.
    for (QLabel* panel : {airFlowPanel_, klaPanel_, alphaPanel_}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    }
    resultsLayout->addRow("Air flow", airFlowPanel_);
    resultsLayout->addRow("KLa", klaPanel_);
    resultsLayout->addRow("Alpha factor", alphaPanel_);
    layout->addWidget(results);
    setCentralWidget(central);

    menuBar()->addAction("&Quit", this, &QWidget::close);
    menuBar()->addAction("&Help", this, [this] { ShowCalculatorMessage(this, kAerationHelpText, "KLa Help"); });
    menuBar()->addAction("&About", this, [this] { ShowCalculatorMessage(this, kAerationAboutText, "About KLa"); });

    // clicked is emitted for user action and not by setChecked(), so the setChecked() calls in
    // chooseMode() do not call it again.
    connect(airFlowOption_, &QRadioButton::clicked, this, [this] { chooseMode(AerationMode::FindAirFlow); });
    connect(klaOption_, &QRadioButton::clicked, this, [this] { chooseMode(AerationMode::FindKla); });
    connect(calculate_, &QPushButton::clicked, this, &AerationWindow::calculate);
    // Needs the options and boxes created above, since chooseMode() uses them through their
    // pointers.
    chooseMode(AerationMode::FindAirFlow);
    // Comes last, so that the size hint takes in the menu, the boxes and the panels' minimum
    // widths.
    setFixedSize(sizeHint());
}

void AerationWindow::chooseMode(AerationMode mode)
{
    form_.mode = mode;
    airFlowOption_->setChecked(mode == AerationMode::FindAirFlow);
    klaOption_->setChecked(mode == AerationMode::FindKla);
    // Only the input of the chosen direction can be edited: finding KLa opens the air flow box and
    // closes the KLa box, and the other way round.
    boxes_[AerationBox::AirFlow]->setEnabled(mode == AerationMode::FindKla);
    boxes_[AerationBox::Kla]->setEnabled(mode == AerationMode::FindAirFlow);
}

void AerationWindow::leaveBox(AerationBox b)
{
    BoxEdit* edit = boxes_[b];
    form_.text(b) = edit->text().toStdString();
    const auto message = form_.leave(b);
    // The text is put back even when no message follows, because leave() also rewrites accepted
    // values in plain form.
    edit->setText(QString::fromStdString(form_.text(b)));
    showPanels();
    if (message)
        ShowCalculatorMessage(this, message->text, message->title);
}

void AerationWindow::calculate()
{
    // Copies the disabled box too; form_.calculate() ignores its text in the current mode. The
    // boxes themselves are not rewritten here.
    for (const auto& [b, edit] : boxes_)
        form_.text(b) = edit->text().toStdString();
    const auto message = form_.calculate();
    // Runs on failure as well, since form_.calculate() empties panels that have no result and old
    // answers must not stay on screen.
    showPanels();
    if (message)
        ShowCalculatorMessage(this, message->text, message->title);
}

// Copies one way, from form_ to the labels, so a panel text has to be changed in form_ to last
// beyond the next refresh.
void AerationWindow::showPanels()
{
    airFlowPanel_->setText(QString::fromStdString(form_.airFlowPanel));
    klaPanel_->setText(QString::fromStdString(form_.klaPanel));
    alphaPanel_->setText(QString::fromStdString(form_.alphaPanel));
}

}  // namespace velda::calculators

#include "oxsat/ui/oxsat_window.h"

#include "common/box_edit.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velda::calculators {

// Closing the window moves the focus out of its box, and the box says it was left while the
// window is half destroyed: its boxes speak to it no more from here on.
OxsatWindow::~OxsatWindow()
{
    for (const auto& entry : boxes_)
        entry.second->disconnect(this);
}

OxsatWindow::OxsatWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("D.O. Calculator");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto makeBox = [&](OxsatBox b, QWidget* owner) {
        auto* edit = new BoxEdit(owner);
        edit->setAlignment(Qt::AlignRight);
        boxes_[b] = edit;
        connect(edit, &BoxEdit::left, this, [this, b] { leaveBox(b); });
        return edit;
    };
    auto* inputs = new QFormLayout;
    auto addRow = [&](OxsatBox b, const char* caption, const char* unit) {
        auto* line = new QHBoxLayout;
        BoxEdit* edit = makeBox(b, central);
        line->addWidget(edit);
        line->addWidget(new QLabel(unit, central));
        auto* label = new QLabel(caption, central);
        label->setBuddy(edit);
        inputs->addRow(label, line);
    };
    addRow(OxsatBox::Oxygen, "&Oxygen", "mol %");
    addRow(OxsatBox::Temperature, "&Temperature", "deg. C");
    layout->addLayout(inputs);

    auto* chloride = new QGroupBox("Chloride", central);
    auto* chlorideLayout = new QGridLayout(chloride);
    mgl_ = new QRadioButton("mg/l", chloride);
    ppt_ = new QRadioButton("&parts per thousand", chloride);
    chlorideLayout->addWidget(mgl_, 0, 0);
    chlorideLayout->addWidget(makeBox(OxsatBox::ChlorideMgl, chloride), 0, 1);
    chlorideLayout->addWidget(ppt_, 1, 0);
    chlorideLayout->addWidget(makeBox(OxsatBox::ChloridePpt, chloride), 1, 1);
    layout->addWidget(chloride);

    calculate_ = new QPushButton("&Calculate", central);
    layout->addWidget(calculate_);
    auto* result = new QGroupBox("Dissolved oxygen", central);
    auto* resultLayout = new QHBoxLayout(result);
    result_ = new QLineEdit(result);
    result_->setEnabled(false);
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);
    resultLayout->addWidget(result_);
    resultLayout->addWidget(new QLabel("mg/l", result));
    layout->addWidget(result);
    // Why a box was refused, under the result that it keeps from being shown.
    problem_ = new QLabel(central);
    problem_->setObjectName("lblProblem");
    problem_->setWordWrap(true);
    problem_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(problem_);
    setCentralWidget(central);

    menuBar()->addAction("&Quit", this, &QWidget::close);
    menuBar()->addAction("&Help", this,
                         [this] { ShowCalculatorMessage(this, kOxsatHelpText, "D.O. Calculator Help"); });
    menuBar()->addAction("&About", this,
                         [this] { ShowCalculatorMessage(this, kOxsatAboutText, "About D.O. Calculator"); });

    connect(mgl_, &QRadioButton::clicked, this, [this] { chooseMgl(true); });
    connect(ppt_, &QRadioButton::clicked, this, [this] { chooseMgl(false); });
    connect(calculate_, &QPushButton::clicked, this, [this] {
        readTexts();
        for (const auto& [b, edit] : boxes_)
            if (edit->isEnabled())
                form_.leave(b);
        form_.calculate();
        showTexts();
        if (!form_.problem().empty())
            ShowCalculatorMessage(this, form_.problem(), "D.O. Calculator");
    });
    showTexts();
    chooseMgl(true);
    // Room for a refusal of three lines, kept while none is said, so the window's size stays.
    problem_->setMinimumHeight(3 * problem_->fontMetrics().lineSpacing());
    setFixedSize(sizeHint());
}

void OxsatWindow::chooseMgl(bool mgl)
{
    readTexts();
    form_.chooseChlorideInMgl(mgl);
    showTexts();
    mgl_->setChecked(mgl);
    ppt_->setChecked(!mgl);
    boxes_[OxsatBox::ChlorideMgl]->setEnabled(mgl);
    boxes_[OxsatBox::ChloridePpt]->setEnabled(!mgl);
    if (isVisible())
        boxes_[mgl ? OxsatBox::ChlorideMgl : OxsatBox::ChloridePpt]->setFocus();
}

void OxsatWindow::leaveBox(OxsatBox b)
{
    readTexts();
    form_.leave(b);
    // Leaving a chloride box for the button calculates at once.
    if ((b == OxsatBox::ChlorideMgl || b == OxsatBox::ChloridePpt) && QApplication::focusWidget() == calculate_)
        form_.calculate();
    showTexts();
}

void OxsatWindow::readTexts()
{
    form_.oxygenText = boxes_[OxsatBox::Oxygen]->text().toStdString();
    form_.temperatureText = boxes_[OxsatBox::Temperature]->text().toStdString();
    form_.chlorideMglText = boxes_[OxsatBox::ChlorideMgl]->text().toStdString();
    form_.chloridePptText = boxes_[OxsatBox::ChloridePpt]->text().toStdString();
}

void OxsatWindow::showTexts()
{
    boxes_[OxsatBox::Oxygen]->setText(QString::fromStdString(form_.oxygenText));
    boxes_[OxsatBox::Temperature]->setText(QString::fromStdString(form_.temperatureText));
    boxes_[OxsatBox::ChlorideMgl]->setText(QString::fromStdString(form_.chlorideMglText));
    boxes_[OxsatBox::ChloridePpt]->setText(QString::fromStdString(form_.chloridePptText));
    result_->setText(QString::fromStdString(form_.resultText));
    problem_->setText(QString::fromStdString(form_.problem()));
}

}  // namespace velda::calculators

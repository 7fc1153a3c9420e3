/*
 * Builds one dialog that serves both calibration and optimisation, and turns what it holds into a
 * study's input. The constructor makes the parameter window and the output window once, as
 * children, and the buttons run those same two windows modally. Nothing is collected when the
 * dialog closes: CalibrationRows and OptimisationRows read the widgets and grids at the moment
 * they are called, so the dialog must still exist then. The kind given at construction decides the
 * grids, captions and help topic, so the caller asks for the input that matches it.
 */
#include "calibration/ui/study_windows.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velda::frontend::calibration {

// works_ is a copy, but the process and link lists in it are plain pointers, so those lists must
// outlive the window.
StudySettingsWindow::StudySettingsWindow(const StudyWorks& works, Kind kind, QWidget* parent)
    : QDialog(parent), works_(works), kind_(kind)
{
    const bool calibration = kind_ == Kind::Calibration;
    setObjectName(calibration ? QStringLiteral("frmCalibrate") : QStringLiteral("frmOptimise"));
    setWindowTitle(calibration ? QStringLiteral("Calibration") : QStringLiteral("Optimisation"));
    parameters_ =
        new ParametersWindow(works_, calibration ? UnitListFor::Calibration : UnitListFor::Optimisation, this);
    outputs_ = new DataEntryWindow(works_, calibration ? OutputGridFor::Data : OutputGridFor::Constraint, this);

    auto* layout = new QVBoxLayout(this);
    auto* options = new QHBoxLayout;
    auto* algorithm = new QGroupBox(QStringLiteral("Algorithm"), this);
    auto* algorithmLayout = new QVBoxLayout(algorithm);
    const char* algorithmCaptions[] = {"&Simplex", "&Powell"};
    for (int k = 0; k < 2; ++k) {
        algorithms_[k] = new QRadioButton(QString::fromLatin1(algorithmCaptions[k]), algorithm);
        algorithmLayout->addWidget(algorithms_[k]);
    }
    // Radio buttons exclude each other within one parent, so the algorithm and the criteria each
    // need a group box of their own to stay separate choices. Checking the first one means a
    // choice exists from the start.
    algorithms_[0]->setChecked(true);
    options->addWidget(algorithm);
    // In optimisation the four criteria pointers stay null, and criterion(k) then returns null.
    if (calibration) {
        auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
        auto* criteriaLayout = new QVBoxLayout(criteria);
        const char* captions[] = {"&Least squares", "&Absolute deviation", "&Min-max", "&Bounded"};
        for (int k = 0; k < 4; ++k) {
            criteria_[k] = new QRadioButton(QString::fromUtf8(captions[k]), criteria);
            criteriaLayout->addWidget(criteria_[k]);
        }
        criteria_[0]->setChecked(true);
        options->addWidget(criteria);
    }
    layout->addLayout(options);

    auto* form = new QFormLayout;
    texts_[0] = new QLineEdit(QStringLiteral("500"), this);
    texts_[0]->setValidator(new QIntValidator(1, 1000000000, texts_[0]));
    texts_[1] = new QLineEdit(QStringLiteral("0.001"), this);
    texts_[1]->setValidator(new QDoubleValidator(texts_[1]));
    for (int k = 0; k < 2; ++k)
        texts_[k]->setObjectName(QStringLiteral("Text1_%1").arg(k));
    form->addRow(QStringLiteral("Maximum number of iterations"), texts_[0]);
    form->addRow(QStringLiteral("Convergence tolerance"), texts_[1]);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* parametersButton = new QPushButton(QStringLiteral("P&arameters"), this);
    parametersButton->setObjectName(QStringLiteral("cmdParameters"));
    connect(parametersButton, &QPushButton::clicked, this, [this] { parameters_->exec(); });
    auto* outputsButton = new QPushButton(calibration ? QStringLiteral("&Data") : QStringLiteral("Co&nstraints"), this);
    outputsButton->setObjectName(calibration ? QStringLiteral("cmdData") : QStringLiteral("cmdConstraints"));
    connect(outputsButton, &QPushButton::clicked, this, [this] { outputs_->exec(); });
    buttons->addWidget(parametersButton);
    buttons->addWidget(outputsButton);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    OfferHelp(*box, works_, calibration ? 5945 : 5920);
    buttons->addWidget(box);
    layout->addLayout(buttons);
}

// An empty text converts to 0, for the iterations as for the tolerance.
MinimiserSettings StudySettingsWindow::settings() const
{
    MinimiserSettings s;
    // The button captioned Powell selects Praxis; whenever it is not checked the answer is
    // Simplex.
    s.algorithm = algorithms_[1]->isChecked() ? Algorithm::Praxis : Algorithm::Simplex;
    s.maxIterations = texts_[0]->text().toInt();
    s.tolerance = texts_[1]->text().toDouble();
    return s;
}

CalibrationInput StudySettingsWindow::CalibrationRows() const
{
    // The criterion is the position of the checked button: with Min-max chosen the loop stops at k
    // = 2. The null test lets the loop pass over buttons that were not made, and the criterion
    // then keeps its default.
    CalibrationInput input;
    input.settings = settings();
    for (int k = 0; k < 4; ++k)
        if (criteria_[k] != nullptr && criteria_[k]->isChecked()) {
            input.criterion = k;
            break;
        }
    input.parameters = parameters_->grid().Rows();
    input.links = parameters_->links();
    input.data = outputs_->grid().Rows();
    input.names = works_.Names();
    return input;
}

OptimisationInput StudySettingsWindow::OptimisationRows() const
{
    OptimisationInput input;
    input.settings = settings();
    input.parameters = parameters_->grid().Rows();
    input.constraints = outputs_->grid().Rows();
    input.names = works_.Names();
    return input;
}

}  // namespace velda::frontend::calibration

#include "results/streams/ui/sewer_exchange_commands.h"

#include "results/streams/ui/stream_run_refresh.h"
#include "run/run_lifecycle.h"
#include "run/stream_results.h"
#include "shell/shell_context.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velda::frontend {
namespace {

// A proportion box: digits and one point, 0 to 1.
QLineEdit* ProportionBox(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    auto* validator = new QDoubleValidator(0, 1, 6, box);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    box->setValidator(validator);
    return box;
}

QLineEdit* NumberBox(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    auto* validator = new QDoubleValidator(0, 1e9, 6, box);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    box->setValidator(validator);
    return box;
}

// An empty box reads as 0; a proportion is kept within 0 and 1.
double Read(const QLineEdit* box, double high = 1e9)
{
    return std::clamp(QLocale::c().toDouble(box->text()), 0.0, high);
}

QDialogButtonBox* OkButton(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Today's date and time as a date value, days from 30 December 1899.
double NowSerial()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

std::filesystem::path AskFile(ShellContext& shell, bool save, const std::string& title, const std::string& name,
                              const std::string& description, const std::string& pattern)
{
    FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.fileName = name;
    request.filters = {{description, pattern}, {"All files", "*"}};
    request.folder = shell.settings().userFolder;
    request.mustExist = !save;
    request.promptOverwrite = save;
    return shell.ui.fileDialog(request);
}

}  // namespace

SewerImportDialog::SewerImportDialog(const std::vector<std::string>& pipes, int sedimentFiles, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sewerage Files Data"));
    auto* form = new QFormLayout;
    pipes_ = new QComboBox(this);
    for (const std::string& p : pipes)
        pipes_->addItem(QString::fromStdString(p));
    pipes_->setCurrentIndex(0);
    form->addRow(QStringLiteral("Use hydrograph"), pipes_);
    form->addRow(QStringLiteral("Number of sediment files found"), new QLabel(QString::number(sedimentFiles), this));
    auto* group = new QGroupBox(QStringLiteral("Use sediment files"), this);
    auto* rows = new QFormLayout(group);
    const char* captions[3] = {".HS1", ".HS2", ".HS3"};
    for (int k = 0; k < 3; ++k) {
        sediment_[k] = new QRadioButton(QString::fromLatin1(captions[k]), group);
        proportions_[k + 1] = ProportionBox(QStringLiteral("0.75"), group);
        auto* row = new QHBoxLayout;
        row->addWidget(sediment_[k]);
        row->addWidget(new QLabel(QStringLiteral("Proportion volatile solids (remainder non-volatile)"), group));
        row->addWidget(proportions_[k + 1]);
        rows->addRow(row);
        // Only the files found can be used.
        sediment_[k]->setEnabled(k < sedimentFiles);
        connect(sediment_[k], &QRadioButton::toggled, this, [this] { followSediments(); });
    }
    if (sedimentFiles >= 1)
        sediment_[std::min(sedimentFiles, 3) - 1]->setChecked(true);
    followSediments();
    proportions_[0] = ProportionBox(QStringLiteral("1.0"), this);
    form->addRow(group);
    form->addRow(QStringLiteral("Proportion soluble BOD (remainder added to particulate) .HBD"), proportions_[0]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkButton(this));
}

void SewerImportDialog::followSediments()
{
    int chosen = 0;
    for (int k = 0; k < 3; ++k)
        if (sediment_[k]->isChecked())
            chosen = k + 1;
    for (int k = 1; k <= 3; ++k)
        proportions_[k]->setEnabled(k <= chosen);
}

SewerImportChoices SewerImportDialog::choices() const
{
    SewerImportChoices c;
    c.pipe = pipes_->currentText().toStdString();
    for (int k = 0; k < 3; ++k)
        if (sediment_[k]->isChecked() && sediment_[k]->isEnabled())
            c.sedimentFiles = k + 1;
    c.solubleBod = Read(proportions_[0], 1);
    for (int k = 1; k <= 3; ++k)
        c.volatileShare[static_cast<std::size_t>(k - 1)] = Read(proportions_[k], 1);
    return c;
}

SewerExportDialog::SewerExportDialog(const SewerExportSettings& defaults, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Conversions for Sewerage Export Files"));
    auto* form = new QFormLayout;
    title_ = new QLineEdit(QString::fromStdString(defaults.title), this);
    fraction_ = ProportionBox(QString::number(defaults.bodFraction), this);
    size_ = NumberBox(QString::number(defaults.sedimentSize), this);
    density_ = NumberBox(QString::number(defaults.sedimentDensity, 'f', 3), this);
    velocity_ = NumberBox(QString::number(defaults.settlingVelocity), this);
    date_ = new QLineEdit(QString::fromStdString(defaults.startDate), this);
    form->addRow(QStringLiteral("Descriptive title"), title_);
    form->addRow(QStringLiteral("Fraction of particulate BOD to be added to .HBD file"), fraction_);
    form->addRow(QStringLiteral("Sediment size, mm"), size_);
    form->addRow(QStringLiteral("Sediment density, kg/cu.m"), density_);
    form->addRow(QStringLiteral("Sediment settling velocity, mm/s"), velocity_);
    form->addRow(QStringLiteral("Start date"), date_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkButton(this));
}

SewerExportSettings SewerExportDialog::settings() const
{
    SewerExportSettings s;
    s.title = title_->text().toStdString();
    s.bodFraction = Read(fraction_, 1);
    s.sedimentSize = Read(size_);
    s.sedimentDensity = Read(density_);
    s.settlingVelocity = Read(velocity_);
    s.startDate = date_->text().toStdString();
    return s;
}

void ExportStreamToSewerModel(QWidget* parent, ShellContext& shell, SIMULATE& simulate, std::int16_t linkId,
                              int fileSet)
{
    const CurrentRun& run = simulate.run();
    const Flowstreams& streams = simulate.streams().Streams();
    int index = 0;
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].Live() && streams[i].ID() == linkId)
            index = i;
    if (index == 0 || !run.IsOpen())
        return;
    const std::filesystem::path target =
        AskFile(shell, true, "Save As Sewerage Model Data File", "*.hyq", "Sewerage export files", "*.hyq");
    if (target.empty())
        return;
    SewerExportSettings defaults;
    defaults.startDate = StreamPointDateText(NowSerial(), 0, shell.state.dateFormat).toStdString();
    SewerExportDialog dialog(defaults, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    shell.ui.setStatusText("Converting VELDA data to sewerage export format ...");
    SewerExportSource source;
    source.resultsFile = std::filesystem::path(shell.settings().userFolder) /
                         StreamResultsFileName(shell.state.currentWorksId, run.ID, linkId);
    source.compoundsInUse = shell.state.compoundsInUse;
    source.usUnits = shell.settings().americanUnits;
    source.streamKind = streams[index].Kind();
    source.streamIndex = index;
    if (const MessageNumber r = ExportSewerModelFiles(source, target, fileSet, dialog.settings()); r != 0)
        shell.errors.ShowErrorMessage(r);
    shell.ui.setStatusText("Ready");
}

void ImportSewerModelFiles(QWidget* parent, ShellContext& shell, int fileSet,
                           const std::function<bool(const std::filesystem::path&)>& makeCurrentProfile)
{
    const std::filesystem::path hydrograph =
        AskFile(shell, false, "Open Sewerage Model Data File", "*.hyq", "Sewerage export files", "*.hyq");
    if (hydrograph.empty())
        return;
    const std::filesystem::path target =
        AskFile(shell, true, "Save As VELDA file", "*.inf", "VELDA influents", "*.inf");
    if (target.empty())
        return;
    shell.ui.setStatusText("Converting sewerage export file to VELDA influent file ...");
    shell.ui.setBusy(true);
    SewerImportServices services;
    services.choose = [parent](const std::vector<std::string>& pipes, int sediments) {
        SewerImportDialog dialog(pipes, sediments, parent);
        return dialog.exec() == QDialog::Accepted ? std::optional<SewerImportChoices>(dialog.choices()) : std::nullopt;
    };
    services.warn = [&shell](const std::string& text, const std::string& title) {
        shell.errors.ShowWarning(title, text);
    };
    const SewerImportOutcome outcome = ImportSewerModelFile(hydrograph, fileSet, target, services);
    shell.ui.setBusy(false);
    if (outcome.failure != 0)
        shell.errors.ShowErrorMessage(outcome.failure);
    if (outcome.written && makeCurrentProfile && shell.errors.ShowErrorMessage(32287) == answer::Yes &&
        !makeCurrentProfile(target))
        shell.errors.ShowWarning("File opening error", "This file could not be made the current influent. This is "
                                                       "probably because the filename is defined as an influent "
                                                       "already.");
    shell.ui.setStatusText("Ready");
}

}  // namespace velda::frontend

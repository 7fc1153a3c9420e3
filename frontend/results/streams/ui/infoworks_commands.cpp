/*
 * Moves flow and quality data between the program and an InfoWorks file set, with one option
 * dialog and one command for each direction. Export finds the link's results, asks for a target
 * file, shows its dialog and then hands the settings to the file writer. Import asks for both file
 * names first and starts the conversion, which calls back to show its dialog once it can say what
 * the files offer. Both dialogs warn through a replaceable function, which the commands point at
 * the shell's messages. Each command sets the status line back to "Ready" on every path that
 * changed it.
 */
#include "results/streams/ui/infoworks_commands.h"

#include "results/streams/ui/sewer_dialog_parts.h"
#include "results/streams/ui/stream_run_refresh.h"
#include "run/run_lifecycle.h"
#include "run/stream_results.h"
#include "shell/shell_context.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velda::frontend {

using namespace sewer_ui;

namespace {

// HoldWithinOne gets a pair of these as the messages for the two ends of the range 0 to 1; the
// import and export dialogs word them differently.
constexpr const char* kImportBelowZero = "Negative values are not permitted";
constexpr const char* kImportAboveOne = "Values greater than 1 are not permitted";
constexpr const char* kExportBelowZero = "Value may not be less than 0";
constexpr const char* kExportAboveOne = "Value may not be greater than 1.0";

}  // namespace

// Builds the dialog from what the conversion found. The box callbacks read warn through this when
// they run, so a caller may replace it after construction and before exec().
InfoWorksImportDialog::InfoWorksImportDialog(const InfoWorksImportOffer& offer, QWidget* parent)
    : QDialog(parent), warn(BoxWarning(this)), found_(offer.sedimentFiles)
{
    setWindowTitle(QStringLiteral("InfoWorks Import"));
    auto* form = new QFormLayout;
    pipes_ = new QComboBox(this);
    for (const std::string& p : offer.pipes)
        pipes_->addItem(QString::fromStdString(p));
    // With no pipes in the offer the list has no current entry, and choices() then returns an
    // empty pipe name.
    pipes_->setCurrentIndex(0);
    form->addRow(QStringLiteral("Use hydrograph"), pipes_);
    form->addRow(QStringLiteral("Number of sediment files found"),
                 new QLabel(QString::number(offer.sedimentFiles), this));
    // Makes box k and stores it under its index. The callback looks boxes_[k] up when it runs,
    // because the pointer is stored only after FilteredBox has returned.
    const auto box = [this](int k, const char* text) {
        boxes_[k] = FilteredBox(QString::fromLatin1(text), kNumberCharacters, this,
                                [this, k] { HoldWithinOne(boxes_[k], warn, kImportBelowZero, kImportAboveOne); });
        return boxes_[k];
    };
    auto* group = new QGroupBox(QStringLiteral("Use sediment files"), this);
    auto* rows = new QFormLayout(group);
    const char* captions[2] = {".sf1", ".sf2"};
    for (int k = 0; k < 2; ++k) {
        // Both buttons have the group box as parent, which is what makes Qt treat them as one
        // exclusive pair, apart from the BOD and COD pair below.
        sediment_[k] = new QRadioButton(QString::fromLatin1(captions[k]), group);
        auto* row = new QHBoxLayout;
        row->addWidget(sediment_[k]);
        row->addWidget(new QLabel(QStringLiteral("Proportion volatile solids (remainder non-volatile)"), group));
        row->addWidget(box(k + 1, "0.75"));
        rows->addRow(row);
        // One file found enables ".sf1" only, two enable both, none leaves both disabled.
        sediment_[k]->setEnabled(k < offer.sedimentFiles);
        connect(sediment_[k], &QRadioButton::toggled, this, [this] { follow(); });
    }
    // Must come after the loop: checking a button emits toggled, which runs follow(), and that
    // uses both volatile boxes and the second button. With two files ".sf2" is chosen, otherwise
    // ".sf1".
    sediment_[offer.sedimentFiles >= 2 ? 1 : 0]->setChecked(true);
    form->addRow(group);
    form->addRow(QStringLiteral("Proportion soluble BOD/COD (remainder added to particulate)"), box(0, "1.0"));
    auto* kind = new QGroupBox(QStringLiteral("BOD or COD"), this);
    auto* kinds = new QHBoxLayout(kind);
    bod_ = new QRadioButton(QStringLiteral("Use &BOD"), kind);
    cod_ = new QRadioButton(QStringLiteral("Use &COD"), kind);
    kinds->addWidget(bod_);
    kinds->addWidget(cod_);
    // COD is chosen at the start only when it is the sole kind there; with both kinds, or neither,
    // BOD is.
    bod_->setEnabled(offer.bodAvailable);
    cod_->setEnabled(offer.codAvailable);
    (offer.codAvailable && !offer.bodAvailable ? cod_ : bod_)->setChecked(true);
    form->addRow(kind);
    form->addRow(QStringLiteral("Degradable fraction of soluble COD"), box(3, "1"));
    form->addRow(QStringLiteral("Degradable fraction of particulate COD"), box(4, "1"));
    // These two depend on COD data being there, not on "Use COD" being chosen. When disabled they
    // keep their "1", which choices() still reads.
    boxes_[3]->setEnabled(offer.codAvailable);
    boxes_[4]->setEnabled(offer.codAvailable);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkButton(this));
    follow();
}

// Choosing ".sf2" means two files, so the first proportion stays open beside the second. With two
// files found and ".sf1" chosen, box 1 is enabled and box 2 is not.
void InfoWorksImportDialog::follow()
{
    boxes_[1]->setEnabled(found_ >= 1);
    boxes_[2]->setEnabled(found_ >= 2 && sediment_[1]->isChecked());
}

// Reads the boxes whether they are enabled or not: volatile2 is filled even when sedimentFiles is
// 1, so the count tells which proportions apply.
InfoWorksImportChoices InfoWorksImportDialog::choices() const
{
    InfoWorksImportChoices c;
    c.pipe = pipes_->currentText().toStdString();
    // The choice is a count, not a file number: ".sf2" gives 2, ".sf1" gives 1.
    c.sedimentFiles = sediment_[1]->isChecked() ? 2 : 1;
    c.soluble = Read(boxes_[0]);
    c.volatile1 = Read(boxes_[1]);
    c.volatile2 = Read(boxes_[2]);
    c.cod = cod_->isChecked();
    // An empty degradable fraction stands for all of it degradable, as its default.
    c.degradableSoluble = boxes_[3]->text().isEmpty() ? 1.0 : Read(boxes_[3]);
    c.degradableParticulate = boxes_[4]->text().isEmpty() ? 1.0 : Read(boxes_[4]);
    return c;
}

// The start date in the defaults must already be in dateFormat, since it goes into its box
// unchanged. The same format is kept to check what the user types and to convert the date in
// settings().
InfoWorksExportDialog::InfoWorksExportDialog(const InfoWorksExportSettings& defaults, QWidget* parent,
                                             std::string dateFormat)
    : QDialog(parent), warn(BoxWarning(this)), dateFormat_(std::move(dateFormat))
{
    setWindowTitle(QStringLiteral("Export to InfoWorks"));
    auto* form = new QFormLayout;
    title_ = new QLineEdit(QString::fromStdString(defaults.title), this);
    form->addRow(QStringLiteral("Descriptive title"), title_);
    fraction_ = FilteredBox(QString::number(defaults.bodFraction), kNumberCharacters, this,
                            [this] { HoldWithinOne(fraction_, warn, kExportBelowZero, kExportAboveOne); });
    form->addRow(QStringLiteral("Fraction of particulate BOD to be added to .HBD file"), fraction_);
    // Lets through only digits, slashes, colons and spaces. Text that reads as a date is put back
    // in the form SewerDateText gives it; other text brings a warning and is replaced by
    // SewerTodayText, so the box is left with a date for settings() to convert.
    date_ = FilteredBox(QString::fromStdString(defaults.startDate), QStringLiteral("[0-9/: ]*"), this, [this] {
        if (const std::optional<QString> shown = SewerDateText(date_->text().toStdString(), dateFormat_)) {
            date_->setText(*shown);
        } else {
            warn("Validation warning", "Invalid date or time");
            date_->setText(SewerTodayText(dateFormat_));
        }
    });
    form->addRow(QStringLiteral("Start date"), date_);
    pipe_ = new QLineEdit(QString::fromStdString(defaults.pipe), this);
    form->addRow(QStringLiteral("Pipe reference"), pipe_);
    ratio_ = FilteredBox(QString::number(defaults.bodCodRatio), kNumberCharacters, this,
                         [this] { HoldWithinOne(ratio_, warn, kExportBelowZero, kExportAboveOne); });
    form->addRow(QStringLiteral("BOD:COD ratio"), ratio_);
    auto* kind = new QGroupBox(QStringLiteral("Original data"), this);
    auto* kinds = new QHBoxLayout(kind);
    // Needs no member: the two buttons exclude each other, so settings() can tell the kind from
    // cod_ alone.
    auto* bod = new QRadioButton(QStringLiteral("BOD"), kind);
    cod_ = new QRadioButton(QStringLiteral("COD"), kind);
    kinds->addWidget(bod);
    kinds->addWidget(cod_);
    (defaults.codData ? cod_ : bod)->setChecked(true);
    form->addRow(kind);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkButton(this));
}

// Meant to be called while the dialog still exists, as it reads the boxes directly. The start date
// comes out empty if InfoWorksDateText cannot read it.
InfoWorksExportSettings InfoWorksExportDialog::settings() const
{
    InfoWorksExportSettings s;
    s.title = title_->text().toStdString();
    s.bodFraction = Read(fraction_);
    s.startDate = InfoWorksDateText(date_->text().toStdString(), dateFormat_);
    s.pipe = pipe_->text().toStdString();
    s.bodCodRatio = Read(ratio_);
    s.codData = cod_->isChecked();
    return s;
}

// Works on the text as SewerDateText returns it. In a format starting with "mm", "03/25/2024
// 14:05" has month 03 and day 25 and becomes "25/03/24 14:05".
std::string InfoWorksDateText(const std::string& text, const std::string& dateFormat)
{
    // Read in the shell's order, then written day first with a two-digit year.
    const std::optional<QString> shown = SewerDateText(text, dateFormat);
    if (!shown)
        return {};
    // The date stands before the first space and the time after it. The split yields at least one
    // part, so front() is valid.
    const QStringList parts = shown->split(' ');
    const QStringList fields = parts.front().split('/');
    // A date without exactly three fields gives an empty text, which also keeps the indexing below
    // within range.
    if (fields.size() != 3)
        return {};
    // Day first is the default; only a format that begins with "mm" or "yyyy" changes the order of
    // the fields.
    QString day = fields[0], month = fields[1], year = fields[2];
    if (dateFormat.rfind("mm", 0) == 0) {
        month = fields[0];
        day = fields[1];
    } else if (dateFormat.rfind("yyyy", 0) == 0) {
        year = fields[0];
        month = fields[1];
        day = fields[2];
    }
    // Five characters keep hours and minutes, so "14:05:30" becomes "14:05"; a date without a time
    // counts as midnight.
    const QString time = parts.size() > 1 ? parts[1].left(5) : QStringLiteral("00:00");
    return (day + '/' + month + '/' + year.right(2) + ' ' + time).toStdString();
}

void ExportStreamToInfoWorks(QWidget* parent, ShellContext& shell, SIMULATE& simulate, std::int16_t linkId)
{
    // Looked up before anything is asked, so a link without a source ends the command before the
    // user has picked a file.
    const std::optional<SewerExportSource> source = RunLinkExportSource(shell, simulate, linkId);
    if (!source)
        return;
    const std::filesystem::path target =
        AskSewerFile(shell, true, "Save As Sewerage Model Data File", "*.qin", "Sewerage export files", "*.qin");
    if (target.empty())
        return;
    shell.ui.setStatusText("Converting VELDA data to sewerage export format ...");
    InfoWorksExportSettings defaults;
    // The current time is written in the shell's format, the same one passed to the dialog, so
    // that its date box can read its own default.
    defaults.startDate = StreamPointDateText(SewerNowSerial(), 0, shell.state.dateFormat).toStdString();
    defaults.pipe = std::to_string(source->streamIndex);
    InfoWorksExportDialog dialog(defaults, parent, shell.state.dateFormat);
    // Sends the dialog's warnings to the shell instead of the box it made for itself.
    dialog.warn = [&shell](const std::string& title, const std::string& text) {
        shell.errors.ShowWarning(title, text);
    };
    if (dialog.exec() != QDialog::Accepted) {
        shell.ui.setStatusText("Ready");
        return;
    }
    // The settings are read here, after exec() has returned, while the dialog is still in scope. A
    // result other than 0 is the number of the message to show.
    if (const MessageNumber r = ExportInfoWorksFiles(*source, target, simulate.run().OutputTimestep, dialog.settings());
        r != 0)
        shell.errors.ShowErrorMessage(r);
    shell.ui.setStatusText("Ready");
}

// Both files are chosen before the conversion starts, and leaving either question empty ends the
// command with nothing changed.
void ImportInfoWorksFiles(QWidget* parent, ShellContext& shell, float ambientTemperature,
                          const std::function<bool(const std::filesystem::path&)>& makeCurrentProfile,
                          const std::function<void(const std::filesystem::path&)>& editProfile)
{
    const std::filesystem::path hydrograph =
        AskSewerFile(shell, false, "Open Sewerage Model Data File", "*.hyq", "Sewerage export files", "*.hyq");
    if (hydrograph.empty())
        return;
    const std::filesystem::path target =
        AskSewerFile(shell, true, "Save As VELDA file", "*.inf", "VELDA influents", "*.inf");
    if (target.empty())
        return;
    shell.ui.setStatusText("Converting sewerage export file to VELDA influent file ...");
    shell.ui.setBusy(true);
    InfoWorksImportServices services;
    // Called by the conversion when it needs the user's options. The busy state is lifted first so
    // that the dialog can be used; a cancelled dialog returns no choices.
    services.choose = [parent, &shell](const InfoWorksImportOffer& offer) {
        shell.ui.setBusy(false);
        InfoWorksImportDialog dialog(offer, parent);
        dialog.warn = [&shell](const std::string& title, const std::string& text) {
            shell.errors.ShowWarning(title, text);
        };
        return dialog.exec() == QDialog::Accepted ? std::optional<InfoWorksImportChoices>(dialog.choices())
                                                  : std::nullopt;
    };
    // The conversion passes the text before the title, the shell takes the title first, so the two
    // change places here.
    services.warn = [&shell](const std::string& text, const std::string& title) {
        shell.errors.ShowWarning(title, text);
    };
    // The four arguments select the converting overload, not this command. It runs synchronously,
    // so the references held by the services stay valid throughout.
    const SewerImportOutcome outcome = ImportInfoWorksFiles(hydrograph, target, ambientTemperature, services);
    // Needed although choose also lifts the busy state, because the conversion may return without
    // having called it.
    shell.ui.setBusy(false);
    if (outcome.failure != 0)
        shell.errors.ShowErrorMessage(outcome.failure);
    // Asked only when a file was written and the caller can take it. A failure shown above does
    // not by itself prevent the question, as written is tested separately.
    if (outcome.written && makeCurrentProfile && shell.errors.ShowErrorMessage(32287) == answer::Yes) {
        // Editing is offered only once the file has become the current influent, and only if the
        // caller passed editProfile.
        if (!makeCurrentProfile(target))
            shell.errors.ShowWarning("File opening error", "This file could not be made the current influent. This "
                                                           "is probably because the filename is defined as an "
                                                           "influent already.");
        else if (editProfile && shell.errors.ShowErrorMessage(32286) == answer::Yes)
            editProfile(target);
    }
    shell.ui.setStatusText("Ready");
}

}  // namespace velda::frontend

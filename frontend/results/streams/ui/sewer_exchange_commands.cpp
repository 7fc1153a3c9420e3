/*
 * Exports a stream's results to sewer-model files and imports such files as an influent profile,
 * with an option dialog for each direction. Both commands ask for file names first; the export
 * then shows its options before converting, while the import shows them from a callback the
 * conversion is given. The dialogs check a value when its box loses the focus: a FocusWatcher
 * calls leave(), which rewrites the text and may call warn. Enter can accept a dialog without
 * moving the focus, so done() repeats that check before the values are read.
 */
#include "results/streams/ui/sewer_exchange_commands.h"
#include "results/streams/ui/sewer_dialog_parts.h"

#include "results/streams/ui/stream_run_refresh.h"
#include "run/run_lifecycle.h"
#include "run/stream_results.h"
#include "shell/shell_context.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace velda::frontend {
namespace {

// Calls back when the watched box gets or loses the focus.
class FocusWatcher : public QObject {
public:
    // Either callback may be empty; eventFilter tests it before the call. Installing an event
    // filter passes no ownership, so the watched box is given as parent and deletes the watcher
    // with itself.
    FocusWatcher(QObject* parent, std::function<void()> got, std::function<void()> lost)
        : QObject(parent), got_(std::move(got)), lost_(std::move(lost))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the focus moving within the dialog counts, not another window
        // (a message box among them) coming to the front.
        if (event->type() == QEvent::FocusIn && got_) {
            got_();
        } else if (event->type() == QEvent::FocusOut && lost_) {
            // When done() runs a check, the box still has the focus. A warning box then takes the
            // focus away with ActiveWindowFocusReason, which must not start the same check a
            // second time. A context menu opened on the box gives PopupFocusReason.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                lost_();
        }
        // The base returns false, so the box still handles the focus event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> got_;
    std::function<void()> lost_;
};

}  // namespace

namespace sewer_ui {

// A box that takes only the characters the pattern allows and selects its
// whole text when it gets the focus; leaving it calls back.
QLineEdit* FilteredBox(const QString& text, const QString& pattern, QWidget* parent, std::function<void()> left)
{
    auto* box = new QLineEdit(text, parent);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    // The selection waits for the event loop: a mouse click that gives the focus goes on to place
    // the cursor, which would undo a selection made at once. With the box as the timer's context,
    // nothing runs if the box is deleted first.
    box->installEventFilter(new FocusWatcher(
        box, [box] { QTimer::singleShot(0, box, [box] { box->selectAll(); }); }, std::move(left)));
    return box;
}

// An empty box reads as 0.
double Read(const QLineEdit* box) { return QLocale::c().toDouble(box->text()); }

// Holds a box within 0 and 1 as it is left, saying why it changed.
void HoldWithinOne(QLineEdit* box, const SewerDialogWarning& warn, const char* belowZero, const char* aboveOne)
{
    // An empty box stays empty without a warning, and Read later gives 0 for it.
    if (box->text().isEmpty())
        return;
    const double value = Read(box);
    if (value < 0) {
        // The text is corrected before the warning, so the box already holds a permitted value
        // while the message is open. In the same way "1.2" becomes "1.0" below.
        box->setText(QStringLiteral("0.0"));
        warn("Validation warning", belowZero);
    } else if (value > 1) {
        box->setText(QStringLiteral("1.0"));
        warn("Validation warning", aboveOne);
    }
}

// At most three decimals, without trailing zeros or a point standing alone;
// without a forced leading zero ".5" (the density's "####.###").
QString ThreeDecimals(const QString& text, bool leadingZero)
{
    if (text.isEmpty())
        return text;
    // Rounds first, then strips: "2.6504" becomes "2.650" and then "2.65"; "100" becomes
    // "100.000", loses its decimal zeros and then the point. The zeros of "100" itself are kept
    // because the loop stops at the point.
    QString shown = QString::number(QLocale::c().toDouble(text), 'f', 3);
    while (shown.contains('.') && shown.endsWith('0'))
        shown.chop(1);
    if (shown.endsWith('.'))
        shown.chop(1);
    // "0.5" becomes ".5", but a plain "0" has no point left by now and stays "0".
    if (!leadingZero && shown.startsWith(QStringLiteral("0.")))
        shown.remove(0, 1);
    return shown;
}

SewerDialogWarning BoxWarning(QWidget* dialog)
{
    // The function keeps the bare dialog pointer, so it must not be called after the dialog is
    // gone. The dialogs hold it in their own warn member, which a caller may replace.
    return [dialog](const std::string& title, const std::string& text) {
        QMessageBox::warning(dialog, QString::fromStdString(title), QString::fromStdString(text));
    };
}

QDialogButtonBox* OkButton(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace sewer_ui

using namespace sewer_ui;

// Today's date and time as a date value, days from 30 December 1899.
double SewerNowSerial()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Whole days plus the elapsed part of the day, in milliseconds out of 86,400,000: noon on 1
    // January 1900 gives 2.5. The clock is read once, so that date and time cannot fall on either
    // side of midnight.
    return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

std::filesystem::path AskSewerFile(ShellContext& shell, bool save, const std::string& title, const std::string& name,
                                   const std::string& description, const std::string& pattern)
{
    FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.fileName = name;
    request.filters = {{description, pattern}, {"All files", "*"}};
    request.folder = shell.settings().userFolder;
    // Opening needs a file that exists; saving accepts a new name and asks before replacing a
    // file.
    request.mustExist = !save;
    request.promptOverwrite = save;
    return shell.ui.fileDialog(request);
}

// The order of construction matters: followSediments() touches the three sediment proportions, so
// all of them must exist before a radio button is first checked.
SewerImportDialog::SewerImportDialog(const std::vector<std::string>& pipes, int sedimentFiles, QWidget* parent)
    : QDialog(parent), warn(BoxWarning(this))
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
    // The button's index k runs from 0, while its proportion sits at k + 1 because place 0 is kept
    // for the soluble BOD. The callback looks the box up when it runs, not when it is made.
    for (int k = 0; k < 3; ++k) {
        sediment_[k] = new QRadioButton(QString::fromLatin1(captions[k]), group);
        proportions_[k + 1] =
            FilteredBox(QStringLiteral("0.75"), kNumberCharacters, group, [this, k] { leave(proportions_[k + 1]); });
        auto* row = new QHBoxLayout;
        row->addWidget(sediment_[k]);
        row->addWidget(new QLabel(QStringLiteral("Proportion volatile solids (remainder non-volatile)"), group));
        row->addWidget(proportions_[k + 1]);
        rows->addRow(row);
        // Only the files found can be used.
        sediment_[k]->setEnabled(k < sedimentFiles);
        connect(sediment_[k], &QRadioButton::toggled, this, [this] { followSediments(); });
    }
    // Chooses as many files as were found, three at most: 2 files check ".HS2", 5 files check
    // ".HS3", and with none no button is checked. Checking inside the loop above would fire
    // toggled while later boxes are still null.
    if (sedimentFiles >= 1)
        sediment_[std::min(sedimentFiles, 3) - 1]->setChecked(true);
    // With no sediment files no button was toggled, so this call is what disables the three
    // proportion boxes.
    followSediments();
    proportions_[0] = FilteredBox(QStringLiteral("1.0"), kNumberCharacters, this, [this] { leave(proportions_[0]); });
    form->addRow(group);
    form->addRow(QStringLiteral("Proportion soluble BOD (remainder added to particulate) .HBD"), proportions_[0]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkButton(this));
}

// A choice includes the files before it: with ".HS2" checked, chosen is 2, so boxes 1 and 2 are
// enabled and box 3 is disabled. Changing buttons fires toggled for the one released as well as
// the one pressed; running twice does no harm, as the state is worked out afresh.
void SewerImportDialog::followSediments()
{
    int chosen = 0;
    for (int k = 0; k < 3; ++k)
        if (sediment_[k]->isChecked())
            chosen = k + 1;
    for (int k = 1; k <= 3; ++k)
        proportions_[k]->setEnabled(k <= chosen);
}

void SewerImportDialog::leave(QLineEdit* box)
{
    HoldWithinOne(box, warn, "Negative values are not permitted", "Values greater than 1 are not permitted");
}

// Enter can press OK while a box keeps the focus, and no focus-out event has then checked its
// text. The check comes before the base call, so choices() reads the corrected value. A correction
// warns but does not keep the dialog open; Cancel skips the check.
void SewerImportDialog::done(int result)
{
    if (result == QDialog::Accepted)
        for (QLineEdit* box : proportions_)
            if (box->hasFocus())
                leave(box);
    QDialog::done(result);
}

SewerImportChoices SewerImportDialog::choices() const
{
    SewerImportChoices c;
    c.pipe = pipes_->currentText().toStdString();
    // The number of files is the checked button's position counted from 1. With no button checked,
    // sedimentFiles keeps the default of SewerImportChoices.
    for (int k = 0; k < 3; ++k)
        if (sediment_[k]->isChecked() && sediment_[k]->isEnabled())
            c.sedimentFiles = k + 1;
    c.solubleBod = Read(proportions_[0]);
    // The disabled boxes are read too, so it is sedimentFiles that tells how many of these shares
    // belong to the choice.
    for (int k = 1; k <= 3; ++k)
        c.volatileShare[static_cast<std::size_t>(k - 1)] = Read(proportions_[k]);
    return c;
}

// The defaults are shown as given, without a check: a box is rewritten when it is left, or on OK
// if it has the focus.
SewerExportDialog::SewerExportDialog(const SewerExportSettings& defaults, QWidget* parent, std::string dateFormat)
    : QDialog(parent), warn(BoxWarning(this)), dateFormat_(std::move(dateFormat))
{
    setWindowTitle(QStringLiteral("Conversions for Sewerage Export Files"));
    auto* form = new QFormLayout;
    title_ = new QLineEdit(QString::fromStdString(defaults.title), this);
    title_->installEventFilter(
        new FocusWatcher(title_, [this] { QTimer::singleShot(0, title_, [this] { title_->selectAll(); }); }, {}));
    // Takes the address of the member, not its value: the callback is built before FilteredBox
    // returns and the member is assigned, so a copy made here would still be null. The address is
    // followed when the box is left.
    const auto left = [this](QLineEdit* const* box) { return [this, box] { leave(*box); }; };
    fraction_ = FilteredBox(QString::number(defaults.bodFraction), kNumberCharacters, this, left(&fraction_));
    size_ = FilteredBox(QString::number(defaults.sedimentSize), kNumberCharacters, this, left(&size_));
    density_ = FilteredBox(QString::number(defaults.sedimentDensity, 'f', 3), kNumberCharacters, this, left(&density_));
    velocity_ = FilteredBox(QString::number(defaults.settlingVelocity), kNumberCharacters, this, left(&velocity_));
    date_ = FilteredBox(QString::fromStdString(defaults.startDate), QStringLiteral("[0-9/: ]*"), this, left(&date_));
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

// Finds the rule by comparing the pointer with the members. An empty size, velocity or density
// stays empty and reads as 0, whereas an empty date is no date and is replaced by today's.
void SewerExportDialog::leave(QLineEdit* box)
{
    if (box == fraction_) {
        HoldWithinOne(box, warn, "Value may not be less than 0", "Value may not be greater than 1.0");
    } else if (box == size_ || box == velocity_) {
        box->setText(ThreeDecimals(box->text(), true));
    } else if (box == density_) {
        box->setText(ThreeDecimals(box->text(), false));
    } else if (box == date_) {
        const std::optional<QString> date = SewerDateText(box->text().toStdString(), dateFormat_);
        if (date) {
            box->setText(*date);
        } else {
            // Replaced before the warning, so the box holds a valid date even when OK is already
            // closing the dialog.
            box->setText(SewerTodayText(dateFormat_));
            warn("Validation warning", "Invalid date or time");
        }
    }
}

void SewerExportDialog::done(int result)
{
    // The title is not in the list because it has no check to run.
    if (result == QDialog::Accepted)
        for (QLineEdit* box : {fraction_, size_, density_, velocity_, date_})
            if (box->hasFocus())
                leave(box);
    QDialog::done(result);
}

SewerExportSettings SewerExportDialog::settings() const
{
    SewerExportSettings s;
    s.title = title_->text().toStdString();
    s.bodFraction = Read(fraction_);
    s.sedimentSize = Read(size_);
    s.sedimentDensity = Read(density_);
    s.settlingVelocity = Read(velocity_);
    // Passed on as text, in the form the date box shows; nothing is parsed here.
    s.startDate = date_->text().toStdString();
    return s;
}

namespace {

// The shell's date format ("dd/mm/yyyy hh:nn", "mm/dd/yyyy hh:nn" or
// "yyyy/mm/dd hh:nn") filled with a date and a time.
QString FormatDateTime(const QDate& date, const QTime& time, const std::string& dateFormat)
{
    // Date and time are filled separately, "mm" standing for the month and "nn" for the minutes. 5
    // March 2024, 14:07 in "dd/mm/yyyy hh:nn" gives "05/03/2024 14:07". A format without a blank
    // still gets a time, as "hh:nn".
    QString f = QString::fromStdString(dateFormat);
    const int space = f.indexOf(' ');
    QString datePart = space < 0 ? f : f.left(space);
    QString timePart = space < 0 ? QStringLiteral("hh:nn") : f.mid(space + 1);
    datePart.replace(QStringLiteral("yyyy"), QString::number(date.year()).rightJustified(4, '0'));
    datePart.replace(QStringLiteral("dd"), QString::number(date.day()).rightJustified(2, '0'));
    datePart.replace(QStringLiteral("mm"), QString::number(date.month()).rightJustified(2, '0'));
    timePart.replace(QStringLiteral("hh"), QString::number(time.hour()).rightJustified(2, '0'));
    timePart.replace(QStringLiteral("nn"), QString::number(time.minute()).rightJustified(2, '0'));
    return datePart + ' ' + timePart;
}

}  // namespace

// With "dd/mm/yyyy hh:nn", "5/3/24 14:7" gives "05/03/2024 14:07", and a year typed as "75" gives
// 1975. Without a time the result is at 00:00. Seconds are checked but do not appear in the
// result, as FormatDateTime does not fill them in.
std::optional<QString> SewerDateText(const std::string& text, const std::string& dateFormat)
{
    const QString trimmed = QString::fromStdString(text).trimmed();
    const int space = trimmed.indexOf(' ');
    const QString datePart = space < 0 ? trimmed : trimmed.left(space);
    const QString timePart = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
    const QStringList fields = datePart.split('/');
    if (fields.size() != 3)
        return std::nullopt;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = fields[i].toInt(&ok);
        if (!ok || fields[i].isEmpty())
            return std::nullopt;
    }
    // The order of day, month and year is the format's.
    int day = numbers[0], month = numbers[1], year = numbers[2];
    // Tests how the format begins; any other beginning is read as day, month, year. So "3/5/2024"
    // is 5 March with "mm/dd/yyyy" and 3 May with "dd/mm/yyyy".
    if (dateFormat.rfind("mm", 0) == 0) {
        month = numbers[0];
        day = numbers[1];
    } else if (dateFormat.rfind("yyyy", 0) == 0) {
        year = numbers[0];
        month = numbers[1];
        day = numbers[2];
    }
    // Two-digit years stand for 1930 to 2029.
    if (fields[dateFormat.rfind("yyyy", 0) == 0 ? 0 : 2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    // The calendar check turns away dates such as 31 February, which pass the test for three whole
    // numbers.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        const QStringList hm = timePart.split(':');
        // Hours alone are refused, and more than three fields would run past the values array
        // below.
        if (hm.size() < 2 || hm.size() > 3)
            return std::nullopt;
        int values[3] = {};
        for (int i = 0; i < hm.size(); ++i) {
            bool ok = false;
            values[i] = hm[i].toInt(&ok);
            if (!ok || hm[i].isEmpty())
                return std::nullopt;
        }
        // Missing seconds stay 0 from the array's start values. QTime refuses hours above 23, so
        // "24:00" counts as no time.
        time = QTime(values[0], values[1], values[2]);
        if (!time.isValid())
            return std::nullopt;
    }
    return FormatDateTime(date, time, dateFormat);
}

QString SewerTodayText(const std::string& dateFormat)
{
    return FormatDateTime(QDate::currentDate(), QTime(0, 0), dateFormat);
}

std::optional<SewerExportSource> RunLinkExportSource(ShellContext& shell, SIMULATE& simulate, std::int16_t linkId)
{
    const CurrentRun& run = simulate.run();
    const Flowstreams& streams = simulate.streams().Streams();
    int index = 0;
    // Streams are numbered from 1, which leaves 0 free to mean not found. The search does not stop
    // at a match, so the last live stream with that link ID is the one taken.
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].Live() && streams[i].ID() == linkId)
            index = i;
    if (index == 0 || !run.IsOpen())
        return std::nullopt;
    SewerExportSource source;
    source.resultsFile = std::filesystem::path(shell.settings().userFolder) /
                         StreamResultsFileName(shell.state.currentWorksId, run.ID, linkId);
    source.compoundsInUse = shell.state.compoundsInUse;
    // The file holds SI units with US units shown too: read as it stands, not taken
    // "back" from US units it never held.
    source.usUnits = false;
    source.streamKind = streams[index].Kind();
    source.streamIndex = index;
    return source;
}

// The source is looked up before any dialog opens, so without an open run or a matching stream the
// command ends silently. Cancelling either dialog also ends it, before the status text is touched.
void ExportStreamToSewerModel(QWidget* parent, ShellContext& shell, SIMULATE& simulate, std::int16_t linkId,
                              int fileSet)
{
    const std::optional<SewerExportSource> source = RunLinkExportSource(shell, simulate, linkId);
    if (!source)
        return;
    const std::filesystem::path target =
        AskSewerFile(shell, true, "Save As Sewerage Model Data File", "*.hyq", "Sewerage export files", "*.hyq");
    if (target.empty())
        return;
    SewerExportSettings defaults;
    defaults.startDate = StreamPointDateText(SewerNowSerial(), 0, shell.state.dateFormat).toStdString();
    SewerExportDialog dialog(defaults, parent, shell.state.dateFormat);
    // Replaces the default message box, so that the dialog's warnings go through the shell's error
    // display.
    dialog.warn = [&shell](const std::string& title, const std::string& text) {
        shell.errors.ShowWarning(title, text);
    };
    if (dialog.exec() != QDialog::Accepted)
        return;
    shell.ui.setStatusText("Converting VELDA data to sewerage export format ...");
    // A result of 0 means success; any other number is shown as an error message. The status
    // returns to "Ready" either way.
    if (const MessageNumber r = ExportSewerModelFiles(*source, target, fileSet, dialog.settings()); r != 0)
        shell.errors.ShowErrorMessage(r);
    shell.ui.setStatusText("Ready");
}

void ImportSewerModelFiles(QWidget* parent, ShellContext& shell, int fileSet,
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
    SewerImportServices services;
    // Runs inside ImportSewerModelFile, once the pipes and sediment files are known. The choices
    // are copied out before the dialog goes out of scope; cancelling gives an empty optional.
    services.choose = [parent, &shell](const std::vector<std::string>& pipes, int sediments) {
        SewerImportDialog dialog(pipes, sediments, parent);
        dialog.warn = [&shell](const std::string& title, const std::string& text) {
            shell.errors.ShowWarning(title, text);
        };
        return dialog.exec() == QDialog::Accepted ? std::optional<SewerImportChoices>(dialog.choices()) : std::nullopt;
    };
    // The service passes text before title, while ShowWarning takes the title first. Both are
    // strings, so the compiler would not notice a mix-up.
    services.warn = [&shell](const std::string& text, const std::string& title) {
        shell.errors.ShowWarning(title, text);
    };
    const SewerImportOutcome outcome = ImportSewerModelFile(hydrograph, fileSet, target, services);
    // The busy state ends before the error message and the questions that follow.
    shell.ui.setBusy(false);
    if (outcome.failure != 0)
        shell.errors.ShowErrorMessage(outcome.failure);
    // The tests run from left to right, so the question is asked only when a profile was written
    // and a callback can take it. Opening it for editing is offered only after makeCurrentProfile
    // has returned true.
    if (outcome.written && makeCurrentProfile && shell.errors.ShowErrorMessage(32287) == answer::Yes) {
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

#pragma once
// The commands of the sewer-model exchange on the desktop: the stream's
// Export entries (HydroWorks QM, MURVELO) and the influent's Import entries,
// with their file dialogs and the two option dialogs ("Sewerage Files Data",
// "Conversions for Sewerage Export Files").

#include "results/streams/sewer_exchange.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace velda::frontend {

class SIMULATE;
class ShellContext;

// The warning a dialog box gives when it is left with a value it does not
// take (title, text); by default a message box over the dialog.
using SewerDialogWarning = std::function<void(const std::string& title, const std::string& text)>;

// "Sewerage Files Data": the pipe to import, how many sediment files to use
// (those beyond the files found are disabled) and the proportions. A
// proportion box takes digits and one point; left with a value above 1 it
// says so and shows "1.0" (below 0: "0.0"); an empty box reads as 0.
class SewerImportDialog : public QDialog {
    Q_OBJECT
public:
    SewerImportDialog(const std::vector<std::string>& pipes, int sedimentFiles, QWidget* parent = nullptr);
    SewerImportChoices choices() const;
    // OK leaves the box that has the focus, with its check.
    void done(int result) override;

    SewerDialogWarning warn;

    QComboBox* pipes() const noexcept { return pipes_; }
    QRadioButton* sediment(int k) const noexcept { return sediment_[k - 1]; }
    QLineEdit* proportion(int k) const noexcept { return proportions_[k]; }  // 0 the soluble BOD

private:
    void followSediments();
    void leave(QLineEdit* box);
    QComboBox* pipes_ = nullptr;
    QRadioButton* sediment_[3] = {};
    QLineEdit* proportions_[4] = {};
};

// "Conversions for Sewerage Export Files": the title, the BOD fraction, the
// sediment properties and the start date of the exported files. Left, the BOD
// fraction is held within 0 and 1 with a message, the sediment values are
// rewritten to three decimals at most, and the start date is read and
// rewritten in the shell's date format ("Invalid date or time" and today at
// 00:00 for a text that is no date).
class SewerExportDialog : public QDialog {
    Q_OBJECT
public:
    SewerExportDialog(const SewerExportSettings& defaults, QWidget* parent = nullptr,
                      std::string dateFormat = "dd/mm/yyyy hh:nn");
    SewerExportSettings settings() const;
    void done(int result) override;

    QLineEdit* fraction() const noexcept { return fraction_; }
    QLineEdit* size() const noexcept { return size_; }
    QLineEdit* density() const noexcept { return density_; }
    QLineEdit* velocity() const noexcept { return velocity_; }
    QLineEdit* startDate() const noexcept { return date_; }

    SewerDialogWarning warn;

private:
    void leave(QLineEdit* box);
    std::string dateFormat_;
    QLineEdit* title_ = nullptr;
    QLineEdit* fraction_ = nullptr;
    QLineEdit* size_ = nullptr;
    QLineEdit* density_ = nullptr;
    QLineEdit* velocity_ = nullptr;
    QLineEdit* date_ = nullptr;
};

// A start date as typed (date, then a blank and an optional time of hours,
// minutes and seconds) rewritten in the shell's date format; nothing when it
// is no date or time. Today at 00:00 in that format.
std::optional<QString> SewerDateText(const std::string& text, const std::string& dateFormat);
QString SewerTodayText(const std::string& dateFormat);

// The open or save dialog of a conversion, in the user folder, with the
// pattern offered beside all files; empty when nothing was chosen.
std::filesystem::path AskSewerFile(ShellContext& shell, bool save, const std::string& title, const std::string& name,
                                   const std::string& description, const std::string& pattern);
// Now as a date value, days from 30 December 1899.
double SewerNowSerial();

// What an export of that link of the open run reads: its results file, as a run writes
// it (in SI units whatever the units shown), and the link's kind and place in the
// works; none when no run is open or the run has no such link.
std::optional<SewerExportSource> RunLinkExportSource(ShellContext& shell, SIMULATE& simulate, std::int16_t linkId);

// Writes the results of the stream of that link in the open run as a file set
// (1 HydroWorks QM, 2 MURVELO), after asking for the name and the options.
void ExportStreamToSewerModel(QWidget* parent, ShellContext& shell, SIMULATE& simulate, std::int16_t linkId,
                              int fileSet);

// Converts a file set into an influent profile, after asking for the
// hydrograph, the target and the options; then offers the profile to the
// influent when makeCurrentProfile is given (true when it was taken), and once
// taken offers to open it (editProfile) when that is given.
void ImportSewerModelFiles(QWidget* parent, ShellContext& shell, int fileSet,
                           const std::function<bool(const std::filesystem::path&)>& makeCurrentProfile = {},
                           const std::function<void(const std::filesystem::path&)>& editProfile = {});

}  // namespace velda::frontend

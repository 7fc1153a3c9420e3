#pragma once
// The commands of the sewer-model exchange on the desktop: the stream's
// Export entries (HydroWorks QM, MURVELO) and the influent's Import entries,
// with their file dialogs and the two option dialogs ("Sewerage Files Data",
// "Conversions for Sewerage Export Files").

#include "results/streams/sewer_exchange.h"

#include <QDialog>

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

// "Sewerage Files Data": the pipe to import, how many sediment files to use
// (those beyond the files found are disabled) and the proportions.
class SewerImportDialog : public QDialog {
    Q_OBJECT
public:
    SewerImportDialog(const std::vector<std::string>& pipes, int sedimentFiles, QWidget* parent = nullptr);
    SewerImportChoices choices() const;

    QComboBox* pipes() const noexcept { return pipes_; }
    QRadioButton* sediment(int k) const noexcept { return sediment_[k - 1]; }
    QLineEdit* proportion(int k) const noexcept { return proportions_[k]; }  // 0 the soluble BOD

private:
    void followSediments();
    QComboBox* pipes_ = nullptr;
    QRadioButton* sediment_[3] = {};
    QLineEdit* proportions_[4] = {};
};

// "Conversions for Sewerage Export Files": the title, the BOD fraction, the
// sediment properties and the start date of the exported files.
class SewerExportDialog : public QDialog {
    Q_OBJECT
public:
    SewerExportDialog(const SewerExportSettings& defaults, QWidget* parent = nullptr);
    SewerExportSettings settings() const;

private:
    QLineEdit* title_ = nullptr;
    QLineEdit* fraction_ = nullptr;
    QLineEdit* size_ = nullptr;
    QLineEdit* density_ = nullptr;
    QLineEdit* velocity_ = nullptr;
    QLineEdit* date_ = nullptr;
};

// Writes the results of the stream of that link in the open run as a file set
// (1 HydroWorks QM, 2 MURVELO), after asking for the name and the options.
void ExportStreamToSewerModel(QWidget* parent, ShellContext& shell, SIMULATE& simulate, std::int16_t linkId,
                              int fileSet);

// Converts a file set into an influent profile, after asking for the
// hydrograph, the target and the options; then offers the profile to the
// influent when makeCurrentProfile is given (true when it was taken).
void ImportSewerModelFiles(QWidget* parent, ShellContext& shell, int fileSet,
                           const std::function<bool(const std::filesystem::path&)>& makeCurrentProfile = {});

}  // namespace velda::frontend

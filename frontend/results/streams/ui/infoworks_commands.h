#pragma once
// The InfoWorks file set on the desktop: the influent's Import entry and the
// stream's Export entry, with their option dialogs ("InfoWorks Import",
// "Export to InfoWorks").

#include "results/streams/sewer_infoworks.h"
#include "results/streams/ui/sewer_exchange_commands.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace velda::frontend {

// "InfoWorks Import": the pipe, the sediment fractions to use (those not
// found disabled), the proportions, BOD or COD (each only when its file is
// there) and the degradable fractions of COD. A proportion left below 0 or
// above 1 says so and shows "0.0" or "1.0".
class InfoWorksImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoWorksImportDialog(const InfoWorksImportOffer& offer, QWidget* parent = nullptr);
    InfoWorksImportChoices choices() const;

    SewerDialogWarning warn;

    QComboBox* pipes() const noexcept { return pipes_; }
    QRadioButton* sediment(int k) const noexcept { return sediment_[k - 1]; }
    QRadioButton* useCod() const noexcept { return cod_; }
    QRadioButton* useBod() const noexcept { return bod_; }
    QLineEdit* box(int k) const noexcept { return boxes_[k]; }  // 0 soluble, 1 and 2 volatile, 3 and 4 degradable

private:
    void follow();
    QComboBox* pipes_ = nullptr;
    QRadioButton* sediment_[2] = {};
    QRadioButton* bod_ = nullptr;
    QRadioButton* cod_ = nullptr;
    QLineEdit* boxes_[5] = {};
    int found_ = 0;
};

// "Export to InfoWorks": title, the particulate share moved to the dissolved
// files, start date, pipe reference, BOD:COD ratio and the kind of the data.
class InfoWorksExportDialog : public QDialog {
    Q_OBJECT
public:
    InfoWorksExportDialog(const InfoWorksExportSettings& defaults, QWidget* parent = nullptr,
                          std::string dateFormat = "dd/mm/yyyy hh:nn");
    // The settings, the start date rewritten as "dd/mm/yy hh:nn".
    InfoWorksExportSettings settings() const;

    SewerDialogWarning warn;

    QLineEdit* fraction() const noexcept { return fraction_; }
    QLineEdit* ratio() const noexcept { return ratio_; }
    QLineEdit* startDate() const noexcept { return date_; }
    QRadioButton* codData() const noexcept { return cod_; }

private:
    std::string dateFormat_;
    QLineEdit* title_ = nullptr;
    QLineEdit* fraction_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* pipe_ = nullptr;
    QLineEdit* ratio_ = nullptr;
    QRadioButton* cod_ = nullptr;
};

// A date in the shell's format as the exported files write it: "dd/mm/yy hh:nn";
// empty when it is no date.
std::string InfoWorksDateText(const std::string& text, const std::string& dateFormat);

// Writes the results of the stream of that link in the open run as the eleven files.
void ExportStreamToInfoWorks(QWidget* parent, ShellContext& shell, SIMULATE& simulate, std::int16_t linkId);

// Converts an InfoWorks set into an influent profile at the open run's
// ambient temperature, then offers it to the influent as the other sets do.
void ImportInfoWorksFiles(QWidget* parent, ShellContext& shell, float ambientTemperature,
                          const std::function<bool(const std::filesystem::path&)>& makeCurrentProfile = {},
                          const std::function<void(const std::filesystem::path&)>& editProfile = {});

}  // namespace velda::frontend

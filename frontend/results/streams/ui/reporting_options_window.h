#pragma once
// The window "Reporting Options" of one stream: whether its results are saved
// and whether it reports during the run, and from there the choice of the
// values it reports ("&Determinands", as a simple, advanced or ADM1 list) and
// of the view of its graph ("Report &view"). The window comes back after
// either until "&Close"; its two check boxes are then stored whatever closed it.

#include "results/streams/stream_dialogs.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace velda::frontend {

class ReportingOptionsWindow : public QDialog {
    Q_OBJECT
public:
    // What hid the window.
    enum class Outcome { Close, Determinands, ReportView };

    ReportingOptionsWindow(bool liquidStream, bool chinese, QWidget* parent = nullptr);

    // The check boxes from the stream's flags, "&Simple" chosen, the options
    // and the two buttons enabled only with in-simulation reporting.
    void load(bool saveResults, bool inSimulation);

    QCheckBox* saveResults() const noexcept { return profile_; }
    QCheckBox* inSimulation() const noexcept { return inSimulation_; }
    QRadioButton* simple() const noexcept { return simple_; }
    QRadioButton* advanced() const noexcept { return advanced_; }
    QRadioButton* adm() const noexcept { return adm_; }
    QPushButton* determinands() const noexcept { return determinands_; }
    QPushButton* reportView() const noexcept { return reportView_; }
    QPushButton* closeButton() const noexcept { return close_; }
    Outcome outcome() const noexcept { return outcome_; }
    DeterminandMode mode() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enableChoices(bool on);
    void finish(Outcome outcome);

    bool liquid_;
    QCheckBox* profile_ = nullptr;
    QCheckBox* inSimulation_ = nullptr;
    QRadioButton* simple_ = nullptr;
    QRadioButton* advanced_ = nullptr;
    QRadioButton* adm_ = nullptr;
    QPushButton* determinands_ = nullptr;
    QPushButton* reportView_ = nullptr;
    QPushButton* close_ = nullptr;
    Outcome outcome_ = Outcome::Close;
};

// The reporting options of the stream: the window shown again after each
// determinand selection or report view until closed, then "Save &Results" and
// "&In-simulation reporting" stored as 1 or 0; with in-simulation reporting on,
// openGraph is asked to open the stream's graph laid out afresh. A test may
// answer each showing of the window through `answer` instead of a person.
void EditStreamReporting(ShellContext& shell, Flowstream& stream, StreamItems& items, QWidget* parent,
                         const std::function<void()>& openGraph,
                         const std::function<void(ReportingOptionsWindow&)>& answer = {});

}  // namespace velda::frontend

#pragma once
// The studies' person through the program's port: every message comes from
// the message catalogue ("{n}" in its text replaced by the detail) and is
// shown as a box, or, while the repeated runs go on unattended, written to the
// log instead of waiting on a box. The progress window (or nothing, in a batch)
// plugs into the progress hooks.

#include "calibration/study_ports.h"
#include "shell/user_interface.h"

#include <functional>

namespace velda::frontend::calibration {

class CatalogueStudyUi final : public StudyUi {
public:
    CatalogueStudyUi(UserInterface& person, std::function<void(const std::string&)> log,
                     const MessageCatalogue& catalogue = MessageCatalogue::Standard())
        : person_(person), log_(std::move(log)), catalogue_(catalogue)
    {
    }

    // The box of a catalogue message, its detail in place of "{n}".
    MessageBoxRequest Request(MessageNumber number, const std::string& detail) const;

    int Ask(MessageNumber number, const std::string& detail = {}) override;
    void Note(MessageNumber number, const std::string& detail = {}) override;
    void StudyBegins() override { studyBegins(); }
    void ShowProgress(std::int32_t iterations, float current, float best) override
    {
        showProgress(iterations, current, best);
    }
    void ProcessEvents() override { processEvents(); }
    bool StopRequested() const override { return stopRequested(); }

    std::function<void()> studyBegins = [] {};
    std::function<void(std::int32_t, float, float)> showProgress = [](std::int32_t, float, float) {};
    std::function<void()> processEvents = [] {};
    std::function<bool()> stopRequested = [] { return false; };

private:
    UserInterface& person_;
    std::function<void(const std::string&)> log_;
    const MessageCatalogue& catalogue_;
};

}  // namespace velda::frontend::calibration

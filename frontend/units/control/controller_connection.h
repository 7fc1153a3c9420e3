#pragma once
// The connection of a controller: what it measures (up to five inputs) and what
// it drives (one output), each named by a kind, the ID of a link or flowsheet
// process, a stage and a number in the list offered for the item. The
// selection form is a model without widgets: it keeps the lists and choices
// that its view shows, and the view only reflects it and passes clicks on.

#include "works/flowsheet_lists.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

namespace connection_kind {
inline constexpr std::int16_t None = 0;
inline constexpr std::int16_t Stream = 1;
inline constexpr std::int16_t Process = 2;
inline constexpr std::int16_t Time = 3;     // ladder inputs only
inline constexpr std::int16_t ModTime = 4;  // ladder inputs only
}  // namespace connection_kind

struct ConnectionPoint {
    std::int16_t type = 0;
    std::int16_t location = 0;  // link ID (stream) or flowsheet process ID (process)
    std::int16_t stage = 0;     // from 1
    std::int16_t number = 0;    // measurement or variable, from 1 in the list offered
    bool operator==(const ConnectionPoint&) const = default;
};

struct ControllerConnection {
    std::array<ConnectionPoint, 5> inputs{};
    ConnectionPoint output;
};

// One drop-down list of the form.
struct ChoiceList {
    std::vector<std::string> entries;
    int selected = -1;  // from 0; -1 none
    bool enabled = true;
};

// One side of the form (the input or the output).
struct ConnectionSide {
    std::int16_t kind = connection_kind::Stream;
    ChoiceList names, stages, quantities;
    std::vector<std::int16_t> ids;  // the link or process ID of each name entry
};

// The PID controller's form shows one input of a stream or process; the ladder
// controller's shows five, each also "Not used", "Time" or "Mod time".
enum class FormKind { Pid, Ladder };

class ControllerConnectionForm {
public:
    // The form for the first input and the output of the record. The controller's own
    // flowsheet process (0 for none) is in neither list: it cannot measure or drive itself.
    ControllerConnectionForm(const Flowsheet& flowsheet, ControllerConnection record, bool usUnits, bool readOnly,
                             std::string caption = "PID Controller", int helpContext = 1050,
                             FormKind kind = FormKind::Pid, std::int16_t ownProcess = 0);

    FormKind Kind() const noexcept { return kind_; }
    // The input the input lists show (0 to 4); the PID form shows input 0 only.
    int CurrentInput() const noexcept { return current_; }
    void ChooseInputSlot(int input);
    // Whether a stream may be chosen as an input: the ladder form offers none without links.
    bool StreamInputsOffered() const;

    const std::string& Caption() const noexcept { return caption_; }
    int HelpContext() const noexcept { return help_; }
    bool ReadOnly() const noexcept { return readOnly_; }
    bool ShowsOutput() const noexcept { return showsOutput_; }
    void HideOutput() noexcept { showsOutput_ = false; }

    const ConnectionSide& Input() const noexcept { return input_; }
    const ConnectionSide& Output() const noexcept { return output_; }
    // The record as chosen so far; the caller takes it only after OK.
    const ControllerConnection& Record() const noexcept { return record_; }

    void ChooseInputKind(std::int16_t kind);
    void ChooseInputName(int entry);
    void ChooseInputStage(int entry);
    void ChooseInputQuantity(int entry);
    void ChooseOutputKind(std::int16_t kind);
    void ChooseOutputName(int entry);
    void ChooseOutputStage(int entry);
    void ChooseOutputQuantity(int entry);

private:
    const FlowsheetProcess* ProcessWithId(std::int16_t id) const;
    const FlowstreamLink* LinkWithId(std::int16_t id) const;
    void FillInputQuantities();
    void FillOutputQuantities();
    static void SelectId(ConnectionSide& side, std::int16_t id);

    ConnectionPoint& In() { return record_.inputs[static_cast<std::size_t>(current_)]; }

    const Flowsheet& flowsheet_;
    ControllerConnection record_;
    FormKind kind_;
    int current_ = 0;
    bool usUnits_;
    bool readOnly_;
    bool showsOutput_ = true;
    std::int16_t own_;
    std::string caption_;
    int help_;
    ConnectionSide input_, output_;
};

// Whether the measured input of a controller may be a process of this type, and its driven output.
bool MeasurableProcessType(std::int16_t typeCode, FormKind kind = FormKind::Pid);
bool DrivableProcessType(std::int16_t typeCode, FormKind kind = FormKind::Pid);
// The ID of the live flowsheet process of that type and unit ID; 0 when there is none.
std::int16_t ProcessOfUnit(const Flowsheet& flowsheet, std::int16_t typeCode, std::int16_t unitId);

}  // namespace velda::frontend

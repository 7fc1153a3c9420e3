// The C face of the linkable component: a handle holds an unattended session
// of the program and the component on it. Nothing thrown crosses the
// boundary: every failure becomes a status and the handle's message.

#include "coupling/api/velda_openmi_api.h"

#include "coupling/api/api_guard.h"
#include "coupling/coupled_session.h"
#include "coupling/openmi/lintaro.h"
#include "coupling/openmi/lintaro_session.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

// Turns C calls into calls on the linkable component and its results into C records, texts and
// statuses. From velda_omi_initialize on, each exported function runs its body inside Guarded,
// checks its arguments, calls the component and passes the StepOutcome to Answer; Refuse gives the
// status and text where this layer itself says no. ItemCall, TextCall and NumberCall hold the
// handling of the caller's answer places that several functions share. The state between calls
// lives in the handle, so a caller opens it, initialises, asks the item counts before fetching
// items, steps, finishes or disposes, and closes it last.
struct velda_omi {
    // Members are destroyed in reverse order, so the component, which is built on *session, goes
    // before the session. Keep the session declared first.
    std::unique_ptr<velda::frontend::CoupledSession> session;
    std::unique_ptr<velda::frontend::openmi::Lintaro> component;
    std::string message;
    std::string unusable;  // why every call is refused: the engine folder cannot be used
};

namespace {

using velda::frontend::capi::Answer;
using velda::frontend::capi::CopyText;
using velda::frontend::capi::Guarded;
using velda::frontend::capi::Refuse;

namespace om = velda::frontend::openmi;
using velda::frontend::StepOutcome;

// Fills the caller's fixed-size record from a component item. False means that at least one text
// was cut to its field; the other fields are filled all the same, so a cut item is still readable.
bool CopyItem(const om::ExchangeItem& from, velda_omi_exchange_item& to)
{
    // Clearing first leaves nothing of an earlier item in a record that the caller uses again.
    to = velda_omi_exchange_item{};
    bool whole = CopyText(from.Element.ID, to.element.id, sizeof to.element.id);
    // CopyText stands left of && on purpose: with whole on the left, one cut text would
    // short-circuit the later copies and leave their fields empty.
    whole = CopyText(from.Element.Description, to.element.description, sizeof to.element.description) && whole;
    to.element.spatial_ref = {from.Element.SpatialRef.x, from.Element.SpatialRef.y, from.Element.SpatialRef.z};
    whole = CopyText(from.Quantity.ID, to.quantity.id, sizeof to.quantity.id) && whole;
    whole = CopyText(from.Quantity.Description, to.quantity.description, sizeof to.quantity.description) && whole;
    whole = CopyText(from.Quantity.Unit.ID, to.quantity.unit.id, sizeof to.quantity.unit.id) && whole;
    whole =
        CopyText(from.Quantity.Unit.Description, to.quantity.unit.description, sizeof to.quantity.unit.description) &&
        whole;
    to.quantity.unit.conversion_factor_to_si = from.Quantity.Unit.ConversionFactorToSI;
    to.quantity.unit.offset_to_si = from.Quantity.Unit.OffsetToSI;
    // The cast relies on EDimensionType numbering the dimensions as the VELDA_OMI_ constants do, 0
    // for length up to 7 for currency. A change of order on one side alone would still compile and
    // put powers in the wrong places.
    for (int d = 0; d < VELDA_OMI_BASE_DIMENSIONS; ++d)
        to.quantity.dimension.power[d] = from.Quantity.Dimension.Power(static_cast<om::EDimensionType>(d));
    return whole;
}

// Runs get on a local item and copies the result out. A failed get leaves the caller's record
// zeroed, with the outcome's status. A cut text answers VELDA_BUFFER_TOO_SMALL although get has
// succeeded, so by then the component has already handed out the item.
template <typename Get>
int32_t ItemCall(velda_omi* handle, velda_omi_exchange_item* item, Get get)
{
    // Tested before get runs, so a call with no place for the item never reaches the component.
    if (item == nullptr)
        return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
    om::ExchangeItem built;
    const StepOutcome outcome = get(built);
    if (!outcome) {
        *item = velda_omi_exchange_item{};
        return Answer(handle, outcome);
    }
    if (!CopyItem(built, *item))
        return Refuse(handle, VELDA_BUFFER_TOO_SMALL, "A text of the item was cut to its field.");
    return Answer(handle, outcome);
}

// Copies a text that is already at hand into the caller's buffer; size counts bytes, not
// characters, which differ for UTF-8 texts.
int32_t TextCall(velda_omi* handle, char* buffer, int32_t size, const std::string& text)
{
    // A negative size must stop here: the cast to size_t below would turn -1 into the largest size
    // there is.
    if (buffer == nullptr || size <= 0)
        return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
    if (!CopyText(text, buffer, static_cast<std::size_t>(size)))
        return Refuse(handle, VELDA_BUFFER_TOO_SMALL, "The text was cut to its buffer.");
    return Answer(handle, {});
}

// Lets get write straight into the caller's double. Nothing is reset on a failure, so the number
// counts only when the status is VELDA_OK.
template <typename Get>
int32_t NumberCall(velda_omi* handle, double* value, Get get)
{
    if (value == nullptr)
        return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
    return Answer(handle, get(*value));
}

}  // namespace

extern "C" {

// Null comes back for a null folder or for anything thrown while the parts are built; without a
// handle there is no message to read. An engine folder with a problem still gives a handle, which
// carries the reason.
velda_omi* velda_omi_open(const char* program_folder, const char* engine_folder)
{
    if (program_folder == nullptr || engine_folder == nullptr)
        return nullptr;
    try {
        auto handle = std::make_unique<velda_omi>();
        // The session must exist before the component, which takes a reference to it and parts
        // drawn from it. The callback drops the texts it is given.
        handle->session = std::make_unique<velda::frontend::CoupledSession>(
            std::filesystem::path(program_folder), std::vector<std::filesystem::path>{engine_folder},
            [](const std::string&) {});
        handle->component = std::make_unique<om::Lintaro>(*handle->session, om::LintaroPartsOf(*handle->session));
        handle->unusable = velda::frontend::capi::EngineFolderProblem(engine_folder);
        // Copied so that velda_omi_last_message can name the problem straight after opening,
        // before any other call.
        handle->message = handle->unusable;
        // Ownership passes to the caller here, to be ended by velda_omi_close. Until this line the
        // unique_ptr frees everything if a step throws.
        return handle.release();
    } catch (...) {
        return nullptr;
    }
}

// Deleting null does nothing, so the result of a failed open may be passed too. Finish is not
// called here: a run to be kept must be finished before.
void velda_omi_close(velda_omi* handle) { delete handle; }

// The pointer leads into the handle's own string: it holds only until the message next changes or
// the handle is closed, so copy the text if it is needed longer. A null handle gives a constant
// empty text.
const char* velda_omi_last_message(const velda_omi* handle) { return handle ? handle->message.c_str() : ""; }

// The arguments are checked in a fixed order and the first bad one sets the status: with works_id
// 0 and run_id 0 the answer is VELDA_NO_WORKS, and the run is not looked at.
int32_t velda_omi_initialize(velda_omi* handle, const char* database_file, int32_t works_id, int32_t run_id,
                             int32_t base_run_id, int32_t start_condition, int32_t reuse, const char* run_name)
{
    return Guarded(handle, [&] {
        if (database_file == nullptr)
            return Refuse(handle, VELDA_NO_DATABASE, "No works database was named.");
        // IDs are 16-bit numbers above 0: one out of that range names none, never another by wrapping.
        if (works_id < 1 || works_id > INT16_MAX)
            return Refuse(handle, VELDA_NO_WORKS,
                          "There is no works " + std::to_string(works_id) + ": works IDs run from 1 to 32767.");
        if (run_id < 1 || run_id > INT16_MAX)
            return Refuse(handle, VELDA_NO_RUN,
                          "There is no run " + std::to_string(run_id) +
                              ": run IDs run from 1 to 32767. Nothing was opened or made.");
        // -1 is the one value outside 1 to 32767 that passes; 0 and -2 are refused.
        if (base_run_id != -1 && (base_run_id < 1 || base_run_id > INT16_MAX))
            return Refuse(handle, VELDA_NO_RUN,
                          "There is no base run " + std::to_string(base_run_id) +
                              ": run IDs run from 1 to 32767, and -1 makes the run from itself. Nothing was opened "
                              "or made.");
        // Only guards the narrowing below. A condition such as 3 passes here and is left to the
        // component to judge.
        if (start_condition < INT16_MIN || start_condition > INT16_MAX)
            return Refuse(handle, VELDA_BAD_VALUE, "The start condition is out of range.");
        // The casts must stay behind the range checks: unchecked, a works_id of 65537 would narrow
        // to 1 and name another works.
        return Answer(handle, handle->component->Initialize(
                                  std::filesystem::path(database_file), static_cast<std::int16_t>(works_id),
                                  static_cast<std::int16_t>(run_id), static_cast<std::int16_t>(base_run_id),
                                  static_cast<std::int16_t>(start_condition), reuse != 0, run_name ? run_name : ""));
    });
}

int32_t velda_omi_time_horizon(velda_omi* handle, velda_omi_time_span* span)
{
    return Guarded(handle, [&] {
        if (span == nullptr)
            return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
        om::ITimeSpan horizon;
        const StepOutcome outcome = handle->component->GetTimeHorizon(horizon);
        // The span is written whatever the outcome, so the caller has to look at the status before
        // using the times.
        span->start = horizon.Start;
        span->finish = horizon.Finish;
        return Answer(handle, outcome);
    });
}

int32_t velda_omi_input_item_count(velda_omi* handle, int32_t* count)
{
    return Guarded(handle, [&] {
        if (count == nullptr)
            return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
        return Answer(handle, handle->component->GetInputExchangeItemCount(*count));
    });
}

int32_t velda_omi_input_item(velda_omi* handle, int32_t index, velda_omi_exchange_item* item)
{
    return Guarded(handle, [&] {
        return ItemCall(handle, item,
                        [&](om::ExchangeItem& built) { return handle->component->GetInputExchangeItem(index, built); });
    });
}

int32_t velda_omi_output_item_count(velda_omi* handle, int32_t* count)
{
    return Guarded(handle, [&] {
        if (count == nullptr)
            return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
        return Answer(handle, handle->component->GetOutputExchangeItemCount(*count));
    });
}

int32_t velda_omi_output_item(velda_omi* handle, int32_t index, velda_omi_exchange_item* item)
{
    return Guarded(handle, [&] {
        return ItemCall(handle, item, [&](om::ExchangeItem& built) {
            return handle->component->GetOutputExchangeItem(index, built);
        });
    });
}

int32_t velda_omi_model_id(velda_omi* handle, char* buffer, int32_t size)
{
    return Guarded(handle, [&] {
        std::string text;
        const StepOutcome outcome = handle->component->GetModelID(text);
        // The component is asked before the buffer is checked: if both would fail, the component's
        // status is the one returned.
        return outcome ? TextCall(handle, buffer, size, text) : Answer(handle, outcome);
    });
}

int32_t velda_omi_model_description(velda_omi* handle, char* buffer, int32_t size)
{
    return Guarded(handle, [&] {
        std::string text;
        const StepOutcome outcome = handle->component->GetModelDescription(text);
        return outcome ? TextCall(handle, buffer, size, text) : Answer(handle, outcome);
    });
}

int32_t velda_omi_component_id(velda_omi* handle, char* buffer, int32_t size)
{
    // The ID comes from a static function, so no run has to be initialised for it.
    return Guarded(handle, [&] { return TextCall(handle, buffer, size, om::Lintaro::GetComponentID()); });
}

int32_t velda_omi_component_description(velda_omi* handle, char* buffer, int32_t size)
{
    return Guarded(handle, [&] { return TextCall(handle, buffer, size, om::Lintaro::GetComponentDescription()); });
}

int32_t velda_omi_perform_time_step(velda_omi* handle)
{
    return Guarded(handle, [&] { return Answer(handle, handle->component->PerformTimeStep()); });
}

int32_t velda_omi_set_values(velda_omi* handle, const char* quantity_id, const char* element_id, const double* values,
                             int32_t count)
{
    return Guarded(handle, [&] {
        // A null values pointer is accepted with count 0, which hands on an empty set.
        if (quantity_id == nullptr || element_id == nullptr || count < 0 || (count > 0 && values == nullptr))
            return Refuse(handle, VELDA_BAD_VALUE, "The quantity, the element or the values are missing.");
        om::IValueSet set;
        for (int32_t i = 0; i < count; ++i)
            set.SetValues(i, values[i]);
        return Answer(handle, handle->component->SetValues(quantity_id, element_id, set));
    });
}

int32_t velda_omi_get_values(velda_omi* handle, const char* quantity_id, const char* element_id, double* values,
                             int32_t capacity, int32_t* count)
{
    return Guarded(handle, [&] {
        // Zeroed before any check, so every refusal that follows leaves a count of 0 rather than
        // an old number.
        if (count != nullptr)
            *count = 0;
        if (quantity_id == nullptr || element_id == nullptr || count == nullptr || capacity < 0 ||
            (capacity > 0 && values == nullptr))
            return Refuse(handle, VELDA_BAD_VALUE, "The quantity, the element or the place for the values is missing.");
        om::IValueSet set;
        const StepOutcome outcome = handle->component->GetValues(quantity_id, element_id, set);
        // Count() is the last index, not the number of values: 0 for a set with one value gives n
        // = 1, and -1 for the empty set gives n = 0.
        const int32_t n = set.Count() + 1;
        // Nothing is copied in part. One value with capacity 0 is refused, and *count stays 0, so
        // it does not tell the size needed. An empty set passes with any capacity, and the
        // outcome's own status is returned.
        if (n > capacity)
            return Refuse(handle, VELDA_BUFFER_TOO_SMALL, "The values do not fit in the place given.");
        for (int32_t i = 0; i < n; ++i)
            values[i] = set.Values(i);
        *count = n;
        return Answer(handle, outcome);
    });
}

int32_t velda_omi_input_time(velda_omi* handle, double* time)
{
    return Guarded(handle, [&] {
        return NumberCall(handle, time, [&](double& t) { return handle->component->GetInputTime(t); });
    });
}

int32_t velda_omi_current_time(velda_omi* handle, double* time)
{
    return Guarded(handle, [&] {
        return NumberCall(handle, time, [&](double& t) { return handle->component->GetCurrentTime(t); });
    });
}

int32_t velda_omi_earliest_needed_time(velda_omi* handle, double* time)
{
    return Guarded(handle, [&] {
        return NumberCall(handle, time, [&](double& t) { return handle->component->GetEarliestNeededTime(t); });
    });
}

int32_t velda_omi_set_constants(velda_omi* handle, const velda_omi_constants* constants)
{
    // Both records are the 23 constants as doubles, in the same order.
    static_assert(sizeof(velda_omi_constants) == 23 * sizeof(double));
    // The asserts compare sizes only, 184 bytes with 8-byte doubles. Two fields swapped in one
    // record would still compile and exchange their constants, so change both records together.
    static_assert(sizeof(om::FractionConstants) == sizeof(velda_omi_constants));
    return Guarded(handle, [&] {
        if (constants == nullptr)
            return Refuse(handle, VELDA_BAD_VALUE, "No constants were given.");
        std::array<double, 23> all{};
        // The array is the bridge between the two record types: memcpy reads the C record as plain
        // doubles, and bit_cast makes the component's record of them, which needs equal sizes.
        std::memcpy(all.data(), constants, sizeof all);
        return Answer(handle, handle->component->SetConstants(std::bit_cast<om::FractionConstants>(all)));
    });
}

int32_t velda_omi_missing_value(velda_omi* handle, double* value)
{
    return Guarded(handle, [&] {
        return NumberCall(handle, value, [](double& v) {
            v = om::Lintaro::GetMissingValue();
            // A default StepOutcome stands for success; the value is a fixed one, so no run is
            // needed.
            return StepOutcome{};
        });
    });
}

int32_t velda_omi_finish(velda_omi* handle)
{
    return Guarded(handle, [&] { return Answer(handle, handle->component->Finish()); });
}

// The handle itself outlives this call: it can be initialised again, and its memory is freed only
// by velda_omi_close.
int32_t velda_omi_dispose(velda_omi* handle)
{
    return Guarded(handle, [&] { return Answer(handle, handle->component->Dispose()); });
}

}  // extern "C"

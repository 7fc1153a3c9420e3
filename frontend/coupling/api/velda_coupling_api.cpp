// The C face of the step-wise coupling: a handle holds an unattended session
// of the program and the coupling that drives it. Nothing thrown crosses the
// boundary: every failure becomes a status and the handle's message.

#include "coupling/api/velda_coupling_api.h"

#include "coupling/api/api_guard.h"
#include "coupling/coupled_session.h"
#include "coupling/step_coupling.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Members are destroyed in reverse order, so the coupling goes before the session it was built on;
// keep the session declared first. A handle that velda_open returns has both pointers set, which
// is why the calls below use them without a test.
struct velda_coupling {
    std::unique_ptr<velda::frontend::CoupledSession> session;
    std::unique_ptr<velda::frontend::StepCoupling> coupling;
    std::string message;
    std::string unusable;  // why every call is refused: the engine folder cannot be used
};

namespace {

using velda::frontend::capi::Answer;
using velda::frontend::capi::CopyText;
using velda::frontend::capi::Guarded;
using velda::frontend::capi::MissingOutputBuffer;
using velda::frontend::capi::Refuse;

using velda::frontend::ExchangeRecord;
using velda::frontend::StepOutcome;

// Only spaces count as blank, and an empty text is blank too; a tab is not. The text must not be
// null, so ReadItems tests the pointers first.
bool Blank(const char* text) { return std::string_view(text).find_first_not_of(' ') == std::string_view::npos; }

// VELDA_OK when the items can be taken, else the status and what is wrong with them: a
// missing array is the count's fault, a count below 0, an item without a name or with a
// stage that no 16-bit number holds a bad value.
int32_t ReadItems(const velda_exchange_item* items, int32_t count, std::vector<ExchangeRecord>& records,
                  std::string& problem)
{
    // This comes before the test for a missing array, since a negative count would pass that test
    // and then skip the loop, and so be taken for an empty list. A count of 0 is accepted, with or
    // without an array.
    if (count < 0) {
        problem = "The count of items, " + std::to_string(count) + ", is below 0.";
        return VELDA_BAD_VALUE;
    }
    if (count > 0 && items == nullptr) {
        problem = "The items array is missing (NULL) for " + std::to_string(count) + " items.";
        return VELDA_COUNT_MISMATCH;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The null tests stand before Blank and stop the evaluation there. Items are numbered from
        // 1 in the messages, so items[0] is reported as Item 1.
        if (items[i].name == nullptr || items[i].parameter == nullptr || Blank(items[i].name) ||
            Blank(items[i].parameter)) {
            problem =
                "Item " + std::to_string(i + 1) + " has no " +
                (items[i].name == nullptr || Blank(items[i].name) ? "name of a unit or stream" : "name of a value") +
                ".";
            return VELDA_BAD_VALUE;
        }
        // Stages are 16-bit numbers: one out of their range is refused, never wrapped.
        if (items[i].stage < INT16_MIN || items[i].stage > INT16_MAX) {
            problem = "Item " + std::to_string(i + 1) + " (" + items[i].name + "): the stage " +
                      std::to_string(items[i].stage) + " is outside -32768 to 32767.";
            return VELDA_BAD_VALUE;
        }
        ExchangeRecord record;
        record.Name = items[i].name;
        record.Parameter = items[i].parameter;
        // The range test above makes this cast exact. Without it a stage of 40000 would become
        // 40000 - 65536 = -25536.
        record.Stage = static_cast<std::int16_t>(items[i].stage);
        record.IsStream = items[i].is_stream != 0;
        // When a later item is refused, the earlier ones are already in records, so a caller may
        // use the list only after VELDA_OK.
        records.push_back(std::move(record));
    }
    return VELDA_OK;
}

// Why buffers of this size cannot hold the texts of a step ("" when they can): every number
// text fits the smallest size, and every output's present text must fit too.
std::string BuffersTooSmall(velda_coupling* handle, int32_t outputCount, int32_t outputSize)
{
    // With no outputs there is no buffer to fill, so whatever size the caller gave is accepted,
    // even 0.
    if (outputCount == 0)
        return {};
    const std::string notRun = " The run was not advanced.";
    if (outputSize < VELDA_OUTPUT_TEXT_SIZE)
        return "Each output buffer must hold at least " + std::to_string(VELDA_OUTPUT_TEXT_SIZE) + " bytes; " +
               std::to_string(outputSize) + " were given." + notRun;
    // Reads the present texts without stepping, so that a buffer already too short is found while
    // the run can still be left where it is.
    std::vector<std::string> in, out;
    if (!handle->coupling->GetInitialValues(in, out))
        return {};  // the step itself says why it cannot be run
    // The comparison is >= because the closing zero needs a byte as well: a text of 100 characters
    // needs 101 bytes, so buffers of 100 are refused.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i].size() >= static_cast<std::size_t>(outputSize))
            return "Output " + std::to_string(i + 1) + " (" + handle->coupling->Outputs()[i].Name + ", " +
                   handle->coupling->Outputs()[i].Parameter + ") is now \"" + out[i] + "\", which needs " +
                   std::to_string(out[i].size() + 1) + " bytes; each buffer holds " + std::to_string(outputSize) + "." +
                   notRun;
    return {};
}

// Empty when the arrays fit the items set, else what is wrong: a count that is not the
// items', or a missing (NULL) array for items that are there.
std::string ArraysProblem(velda_coupling* handle, const void* inputs, int32_t inputCount, const void* outputs,
                          int32_t outputCount)
{
    // The arrays come in as untyped pointers because only their presence is tested; that lets the
    // number calls and the text call share this check.
    const std::size_t in = handle->coupling->Inputs().size(), out = handle->coupling->Outputs().size();
    // A negative count needs no test of its own: cast to an unsigned size, -1 becomes the largest
    // value there is and matches no list. Once this is passed, the counts are the true sizes of
    // the item lists, and the callers' loops over the arrays rely on that.
    if (static_cast<std::size_t>(inputCount) != in || static_cast<std::size_t>(outputCount) != out)
        return "The counts differ from the items set: " + std::to_string(inputCount) + " inputs and " +
               std::to_string(outputCount) + " outputs were given for " + std::to_string(in) + " and " +
               std::to_string(out) + ".";
    if (inputCount > 0 && inputs == nullptr)
        return "The inputs array is missing (NULL) for " + std::to_string(inputCount) + " inputs.";
    if (outputCount > 0 && outputs == nullptr)
        return "The outputs array is missing (NULL) for " + std::to_string(outputCount) + " outputs.";
    return {};
}

// Works and run IDs are 16-bit numbers above 0: one out of that range names none, never another by wrapping.
bool IdInRange(int32_t id) { return id >= 1 && id <= INT16_MAX; }

// The counts are the labels' of the definition file read, with an array for each that is not empty.
bool LabelCountsFit(velda_coupling* handle, const double* inputs, int32_t inputCount, const double* outputs,
                    int32_t outputCount)
{
    // The counts are tested for a sign before they are cast. These are the labels' counts, not
    // those of the items that ArraysProblem compares with.
    return inputCount >= 0 && outputCount >= 0 &&
           static_cast<std::size_t>(inputCount) == handle->coupling->InputLabels().size() &&
           static_cast<std::size_t>(outputCount) == handle->coupling->OutputLabels().size() &&
           (inputCount == 0 || inputs != nullptr) && (outputCount == 0 || outputs != nullptr);
}

// InitVal and TimeStep: the inputs in, the outputs back, in the order of the labels.
template <typename Call>
int32_t LabelledCall(velda_coupling* handle, const double* inputs, int32_t inputCount, double* outputs,
                     int32_t outputCount, Call call)
{
    // Has to run inside Guarded, as the vectors and the call may throw. The check comes first
    // because the input vector is built straight from the caller's pointer and count.
    if (!LabelCountsFit(handle, inputs, inputCount, outputs, outputCount))
        return Refuse(handle, VELDA_COUNT_MISMATCH, "The counts differ from the labels.");
    std::vector<double> out;
    const StepOutcome outcome = call(std::vector<double>(inputs, inputs + inputCount), out);
    // The values are copied before the outcome is reported, also after a failure; an empty out
    // leaves the caller's array as it was. The copy runs to the end of out, so call must give no
    // more than outputCount values.
    std::copy(out.begin(), out.end(), outputs);
    return Answer(handle, outcome);
}
}  // namespace

extern "C" {

// Returns null when a folder is not named or when anything is thrown while the handle is built. An
// engine folder that cannot be used still gives a handle, so that the caller can read the reason
// from velda_last_message; the guarded calls on it are then refused with VELDA_NO_ENGINE. The
// caller owns the handle until velda_close.
velda_coupling* velda_open(const char* program_folder, const char* engine_folder)
{
    if (program_folder == nullptr || engine_folder == nullptr)
        return nullptr;
    // Guarded needs a handle to put its message in, and there is none yet, so this call catches
    // for itself.
    try {
        auto handle = std::make_unique<velda_coupling>();
        handle->session = std::make_unique<velda::frontend::CoupledSession>(
            std::filesystem::path(program_folder), std::vector<std::filesystem::path>{engine_folder},
            [](const std::string&) {});
        // The coupling takes the session by reference, so the session has to be made first.
        handle->coupling = std::make_unique<velda::frontend::StepCoupling>(*handle->session);
        handle->unusable = velda::frontend::capi::EngineFolderProblem(engine_folder);
        handle->message = handle->unusable;
        // Ownership is given up only here; a throw in an earlier step lets the unique_ptr free the
        // half-built handle.
        return handle.release();
    } catch (...) {
        return nullptr;
    }
}

// A null handle is accepted, as deleting null does nothing. Texts got from velda_last_message end
// with the handle.
void velda_close(velda_coupling* handle) { delete handle; }

// The pointer leads into the handle's own text, so it holds only until a later call changes the
// message or the handle is closed; copy the text to keep it. This call does not go through
// Guarded: it leaves the message alone and also answers on a handle whose engine folder is
// unusable.
const char* velda_last_message(const velda_coupling* handle) { return handle ? handle->message.c_str() : ""; }

int32_t velda_set_database(velda_coupling* handle, const char* database_file)
{
    // Guarded runs the lambda only on a handle that is not null and has a usable engine folder, so
    // the body may use handle->coupling at once. Every return in such a lambda must have the same
    // type, which is why refusals go through Refuse instead of returning a bare status constant.
    return Guarded(handle, [&] {
        if (database_file == nullptr)
            return Refuse(handle, VELDA_NO_DATABASE, "No works database was named.");
        return Answer(handle, handle->coupling->SetDatabase(std::filesystem::path(database_file)));
    });
}

int32_t velda_set_works(velda_coupling* handle, int32_t works_id)
{
    return Guarded(handle, [&] {
        // The range is tested on the 32-bit number, before the cast: 65537 would otherwise become
        // works 1.
        if (!IdInRange(works_id))
            return Refuse(handle, VELDA_NO_WORKS,
                          "There is no works " + std::to_string(works_id) + ": works IDs run from 1 to 32767.");
        return Answer(handle, handle->coupling->SetWorks(static_cast<velda::frontend::WorksId>(works_id)));
    });
}

int32_t velda_set_run(velda_coupling* handle, int32_t run_id)
{
    return Guarded(handle, [&] {
        // The refusal comes before SetRun is called, so an ID out of range does not touch the
        // coupling.
        if (!IdInRange(run_id))
            return Refuse(handle, VELDA_NO_RUN,
                          "There is no run " + std::to_string(run_id) + ": run IDs run from 1 to 32767.");
        return Answer(handle, handle->coupling->SetRun(static_cast<velda::frontend::RunId>(run_id)));
    });
}

int32_t velda_set_inputs(velda_coupling* handle, const velda_exchange_item* items, int32_t count)
{
    return Guarded(handle, [&] {
        std::vector<ExchangeRecord> records;
        std::string problem;
        if (const int32_t status = ReadItems(items, count, records, problem); status != VELDA_OK)
            return Refuse(handle, status, problem);
        // The records are handed over only when the whole list was read, so one bad item leaves
        // the inputs set before in place. A count of 0 hands over an empty list.
        return Answer(handle, handle->coupling->SetInputs(std::move(records)));
    });
}

int32_t velda_set_outputs(velda_coupling* handle, const velda_exchange_item* items, int32_t count)
{
    return Guarded(handle, [&] {
        std::vector<ExchangeRecord> records;
        std::string problem;
        if (const int32_t status = ReadItems(items, count, records, problem); status != VELDA_OK)
            return Refuse(handle, status, problem);
        // Takes the same path as the inputs; the order of the items is the order in which the
        // output arrays of later calls are filled.
        return Answer(handle, handle->coupling->SetOutputs(std::move(records)));
    });
}

int32_t velda_output_position(velda_coupling* handle, int32_t index, int32_t* is_stream, int32_t* position)
{
    return Guarded(handle, [&] {
        const auto& outputs = handle->coupling->Outputs();
        // Tested before the index, so that without an open run the caller hears of the missing run
        // and not of a wrong number.
        if (!handle->coupling->RunIsOpen())
            return Refuse(handle, VELDA_NO_RUN, "No run is open: the outputs are found once a run is set.");
        if (is_stream == nullptr || position == nullptr)
            return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
        // The index counts from 0 here, while the messages of the step calls count from 1: index 2
        // is the one they call Output 3.
        if (index < 0 || static_cast<std::size_t>(index) >= outputs.size())
            return Refuse(handle, VELDA_COUNT_MISMATCH,
                          "There is no output " + std::to_string(index) + ": " + std::to_string(outputs.size()) +
                              " outputs are set, numbered from 0.");
        *is_stream = outputs[index].IsStream ? 1 : 0;
        *position = outputs[index].Position;
        return Answer(handle, {});
    });
}

int32_t velda_get_initial_values(velda_coupling* handle, double* inputs, int32_t input_count, double* outputs,
                                 int32_t output_count)
{
    return Guarded(handle, [&] {
        // The counts must match the items set exactly, even if the caller's arrays are larger; the
        // two loops below write without a further test.
        if (const std::string problem = ArraysProblem(handle, inputs, input_count, outputs, output_count);
            !problem.empty())
            return Refuse(handle, VELDA_COUNT_MISMATCH, problem);
        std::vector<std::string> in, out;
        const StepOutcome outcome = handle->coupling->GetInitialValues(in, out);
        // On failure the caller's arrays are left unwritten.
        if (!outcome)
            return Answer(handle, outcome);
        // The coupling gives the values as texts, and ReadExchangeNumber makes the numbers.
        for (std::size_t i = 0; i < in.size(); ++i)
            inputs[i] = velda::frontend::ReadExchangeNumber(in[i]);
        for (std::size_t i = 0; i < out.size(); ++i)
            outputs[i] = velda::frontend::ReadExchangeNumber(out[i]);
        return Answer(handle, outcome);
    });
}

int32_t velda_step(velda_coupling* handle, double dt_hours, const double* inputs, int32_t input_count, double* outputs,
                   int32_t output_count)
{
    return Guarded(handle, [&] {
        if (const std::string problem = ArraysProblem(handle, inputs, input_count, outputs, output_count);
            !problem.empty())
            return Refuse(handle, VELDA_COUNT_MISMATCH, problem);
        std::vector<double> out;
        const StepOutcome outcome =
            handle->coupling->NumberStep(dt_hours, std::vector<double>(inputs, inputs + input_count), out);
        // Copies as many values as NumberStep gave, whatever the outcome; elements beyond them
        // keep what the caller had there, so the status has to be read before the outputs.
        for (std::size_t i = 0; i < out.size(); ++i)
            outputs[i] = out[i];
        return Answer(handle, outcome);
    });
}

int32_t velda_step_text(velda_coupling* handle, double dt_hours, const char* const* inputs, int32_t input_count,
                        char** outputs, int32_t output_count, int32_t output_size)
{
    // All refusals in the part before TextStep leave the run where it was, and the caller may
    // correct the arguments and call again. Keep new checks in that part.
    return Guarded(handle, [&] {
        if (const std::string problem = ArraysProblem(handle, inputs, input_count, outputs, output_count);
            !problem.empty())
            return Refuse(handle, VELDA_COUNT_MISMATCH, problem);
        // Every output needs its buffer: one missing is refused before the step, not skipped.
        if (const std::string missing = MissingOutputBuffer(outputs, output_count); !missing.empty())
            return Refuse(handle, VELDA_BAD_VALUE, missing);
        // The texts are copied first, and a null one ends the call before anything is run.
        std::vector<std::string> in;
        for (int32_t i = 0; i < input_count; ++i) {
            if (inputs[i] == nullptr)
                return Refuse(handle, VELDA_BAD_VALUE, "Input " + std::to_string(i + 1) + " is missing.");
            in.emplace_back(inputs[i]);
        }
        // The buffers are checked before the step: once run, an interval cannot be taken back,
        // and a client that retries with larger buffers would step twice.
        if (const std::string small = BuffersTooSmall(handle, output_count, output_size); !small.empty())
            return Refuse(handle, VELDA_BUFFER_TOO_SMALL, small);
        std::vector<std::string> out;
        const StepOutcome outcome = handle->coupling->TextStep(dt_hours, in, out);
        // CopyText needs a size of at least 1. BuffersTooSmall has already refused sizes below the
        // smallest allowed when there are outputs, and without outputs the loop does not run.
        bool cut = false;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!CopyText(out[i], outputs[i], static_cast<std::size_t>(output_size)))
                cut = true;
        // Only a text that grew in this step can be cut here: the step has been run.
        if (outcome && cut)
            return Refuse(handle, VELDA_BUFFER_TOO_SMALL,
                          "An output text grew in this step beyond its buffer and was cut; the step itself was run.");
        // A failed step ends here even if a text was cut, so its own status and message are kept.
        // VELDA_BUFFER_TOO_SMALL therefore has two meanings for the caller: refused before the
        // step, or run with a text cut. The message tells which, and only the first may be
        // repeated.
        return Answer(handle, outcome);
    });
}

int32_t velda_run_over(velda_coupling* handle, int32_t* over)
{
    // When Guarded itself refuses, over is not written at all.
    return Guarded(handle, [&] {
        if (over == nullptr)
            return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
        // Without a run there is no end to have reached: "not over" would read as a run under way.
        if (!handle->coupling->RunIsOpen()) {
            *over = 0;
            // The 0 gives the caller's variable a definite value, but only the status tells it
            // from a run that is still going.
            return Refuse(handle, VELDA_NO_RUN, "No run is open: set a run first (velda_set_run).");
        }
        *over = handle->coupling->RunOver() ? 1 : 0;
        return Answer(handle, {});
    });
}

int32_t velda_elapsed_hours(velda_coupling* handle, double* hours)
{
    return Guarded(handle, [&] {
        if (hours == nullptr)
            return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
        // Without a run there are no hours to tell: 0 would read as a run at its start.
        if (!handle->coupling->RunIsOpen()) {
            *hours = 0;
            // Here too hours has been set to 0, and the status alone shows that it is no elapsed
            // time.
            return Refuse(handle, VELDA_NO_RUN, "No run is open: set a run first (velda_set_run).");
        }
        *hours = handle->coupling->ElapsedHours();
        return Answer(handle, {});
    });
}

int32_t velda_close_run(velda_coupling* handle, int32_t rc)
{
    return Guarded(handle, [&] { return Answer(handle, handle->coupling->CloseRun(rc)); });
}

int32_t velda_initialize(velda_coupling* handle, const char* definition_file, const char* section, int32_t* input_count,
                         int32_t* output_count)
{
    return Guarded(handle, [&] {
        if (definition_file == nullptr || section == nullptr)
            return Refuse(handle, VELDA_NO_DEFINITION, "No definition file or section was named.");
        if (input_count == nullptr || output_count == nullptr)
            return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
        // The two counts are written whatever the outcome; after a failure they are the sizes of
        // whatever Initialize left in the lists.
        std::vector<std::string> in, out;
        const StepOutcome outcome =
            handle->coupling->Initialize(std::filesystem::path(definition_file), section, in, out);
        *input_count = static_cast<int32_t>(in.size());
        *output_count = static_cast<int32_t>(out.size());
        return Answer(handle, outcome);
    });
}

int32_t velda_label(velda_coupling* handle, int32_t is_output, int32_t index, char* buffer, int32_t size)
{
    return Guarded(handle, [&] {
        // Any value other than 0 in is_output selects the output labels. The index counts from 0
        // within the chosen list.
        const auto& labels = is_output ? handle->coupling->OutputLabels() : handle->coupling->InputLabels();
        if (index < 0 || static_cast<std::size_t>(index) >= labels.size())
            return Refuse(handle, VELDA_COUNT_MISMATCH, "There is no such label.");
        // A size of 0 must not reach CopyText, which subtracts 1 for the closing zero.
        if (buffer == nullptr || size <= 0)
            return Refuse(handle, VELDA_BAD_VALUE, "No place for the answer.");
        // A cut label is still a closed text: "Flow rate" in a buffer of 8 bytes gives "Flow ra"
        // and this status. Asking again with a larger buffer does no harm, since reading a label
        // changes nothing in the coupling.
        if (!CopyText(labels[static_cast<std::size_t>(index)], buffer, static_cast<std::size_t>(size)))
            return Refuse(handle, VELDA_BUFFER_TOO_SMALL, "The label was cut to its buffer.");
        return Answer(handle, {});
    });
}

int32_t velda_init_val(velda_coupling* handle, double start_date, const double* inputs, int32_t input_count,
                       double* outputs, int32_t output_count)
{
    return Guarded(handle, [&] {
        // The lambda carries start_date along, because LabelledCall knows only the two lists of
        // values.
        return LabelledCall(handle, inputs, input_count, outputs, output_count,
                            [&](const std::vector<double>& in, std::vector<double>& out) {
                                return handle->coupling->InitVal(start_date, in, out);
                            });
    });
}

int32_t velda_time_step(velda_coupling* handle, double dt_hours, const double* inputs, int32_t input_count,
                        double* outputs, int32_t output_count)
{
    return Guarded(handle, [&] {
        // Counts and order follow the labels here, whereas velda_step follows the items set by
        // velda_set_inputs and velda_set_outputs.
        return LabelledCall(handle, inputs, input_count, outputs, output_count,
                            [&](const std::vector<double>& in, std::vector<double>& out) {
                                return handle->coupling->TimeStep(dt_hours, in, out);
                            });
    });
}

int32_t velda_run_hidden(velda_coupling* handle, int32_t hidden)
{
    // The switch calls of the coupling report no outcome, so an empty one is answered, which also
    // replaces the message of an earlier call.
    return Guarded(handle, [&] {
        handle->coupling->RunHidden(hidden != 0);
        return Answer(handle, {});
    });
}

int32_t velda_no_save(velda_coupling* handle, int32_t no_save)
{
    return Guarded(handle, [&] {
        handle->coupling->NoSave(no_save != 0);
        return Answer(handle, {});
    });
}

int32_t velda_enable_debug(velda_coupling* handle, int32_t debug)
{
    return Guarded(handle, [&] {
        handle->coupling->EnableDebug(debug != 0);
        return Answer(handle, {});
    });
}

}  // extern "C"

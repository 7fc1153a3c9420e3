/*
 * Turns a request, given by the C API's name of a call, into that call on the client's own handle.
 * FindCall looks the name up in one table that joins the coupling's entries with the OpenMI
 * component's. The entry's handler then reads its arguments in order, makes the call only when the
 * request was read whole, and writes the results after it; a refused request reaches no handle and
 * writes no result. The handlers share no state of their own, so what lasts between requests lies
 * behind the handles. LastMessage takes the same entry to ask the handle that the call was made
 * on.
 */
#include "coupling/server/server_calls.h"

#include "coupling/server/call_arguments.h"
#include "coupling/server/velda_coupling_client.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend::server {

namespace {

using wire::Reader;
using wire::Writer;

// Exchange items as the request carries them: the count, whether they are
// there, and per item its name, parameter, stage and stream flag.
struct Items {
    // Kept even when no items were sent, because the call gets the client's count together with
    // the null pointer.
    std::int32_t count = 0;
    bool present = false;
    // The records in items point into these strings. Moving the whole struct keeps them in place,
    // but a copy would still point into the strings of the original, and adding a text later could
    // move them.
    std::vector<std::optional<std::string>> texts;  // name and parameter of each item
    std::vector<velda_exchange_item> items;
    const velda_exchange_item* data() const { return present ? items.data() : nullptr; }
};

// After a failed read the result may be partly filled, so a caller must check the reader before
// using it.
Items ReadItems(Reader& in)
{
    Items items;
    items.count = in.Int();
    items.present = in.Flag();
    if (in.Failed() || !items.present)
        return items;
    // Each item takes at least 16 bytes, which also bounds what is allocated.
    if (items.count < 0 || items.count > wire::kMaxCount || static_cast<std::size_t>(items.count) * 16 > in.Left()) {
        // With a count of 1000 and 8000 bytes left, the items would need at least 16000 bytes, so
        // the request is refused before the loop starts.
        in.Fail("a count is out of range");
        return items;
    }
    // The numbers are gathered first and the records built in a second pass: while texts still
    // grows, its strings may move, and pointers taken in this loop would be left dangling.
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < items.count && !in.Failed(); ++i) {
        items.texts.push_back(in.Text());
        items.texts.push_back(in.Text());
        numbers.push_back(in.Int());
        numbers.push_back(in.Int());
    }
    if (in.Failed())
        return items;
    // Each item owns two neighbouring places in both lists: item 3 takes its name and parameter
    // from texts 6 and 7, its stage and stream flag from numbers 6 and 7.
    for (std::int32_t i = 0; i < items.count; ++i)
        items.items.push_back(
            {TextOrNull(items.texts[2 * i]), TextOrNull(items.texts[2 * i + 1]), numbers[2 * i], numbers[2 * i + 1]});
    return items;
}

// A place for the results that the call fills: there when the client gave one.
std::vector<double> Place(const wire::BufferRequest& buffer)
{
    return std::vector<double>(buffer.present ? static_cast<std::size_t>(buffer.count) : 0);
}
// An absent buffer must give a null pointer explicitly, since the data pointer of an empty vector
// need not be null.
double* PlaceData(const wire::BufferRequest& buffer, std::vector<double>& place)
{
    return buffer.present ? place.data() : nullptr;
}

// As in every handler here, the check comes before the call, so a damaged request leaves the
// handle's settings as they were.
std::int32_t SetDatabase(const ClientHandles& handles, Reader& in, Writer&)
{
    const std::optional<std::string> file = in.Text();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return velda_set_database(handles.coupling, TextOrNull(file));
}

std::int32_t SetWorks(const ClientHandles& handles, Reader& in, Writer&)
{
    const std::int32_t works = in.Int();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return velda_set_works(handles.coupling, works);
}

std::int32_t SetRun(const ClientHandles& handles, Reader& in, Writer&)
{
    const std::int32_t run = in.Int();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return velda_set_run(handles.coupling, run);
}

// The local items owns the names the records point to and so has to outlive the call.
std::int32_t SetInputs(const ClientHandles& handles, Reader& in, Writer&)
{
    const Items items = ReadItems(in);
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return velda_set_inputs(handles.coupling, items.data(), items.count);
}

std::int32_t SetOutputs(const ClientHandles& handles, Reader& in, Writer&)
{
    const Items items = ReadItems(in);
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return velda_set_outputs(handles.coupling, items.data(), items.count);
}

// Both numbers are answered in this order even when the client asked for one or none; what was not
// asked for, or not written, goes back as 0.
std::int32_t OutputPosition(const ClientHandles& handles, Reader& in, Writer& out)
{
    const std::int32_t index = in.Int();
    const bool wantStream = in.Flag();
    const bool wantPosition = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    std::int32_t isStream = 0, position = 0;
    const std::int32_t status = velda_output_position(handles.coupling, index, wantStream ? &isStream : nullptr,
                                                      wantPosition ? &position : nullptr);
    out.Int(isStream);
    out.Int(position);
    return status;
}

// Both requests are read before any place is made. The answer holds the inputs and then the
// outputs, each at the full size the client asked for and whatever the status; places the call did
// not write hold 0.
std::int32_t GetInitialValues(const ClientHandles& handles, Reader& in, Writer& out)
{
    const wire::BufferRequest inputs = in.Buffer();
    const wire::BufferRequest outputs = in.Buffer();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    std::vector<double> inPlace = Place(inputs), outPlace = Place(outputs);
    const std::int32_t status = velda_get_initial_values(handles.coupling, PlaceData(inputs, inPlace), inputs.count,
                                                         PlaceData(outputs, outPlace), outputs.count);
    out.Doubles(PlaceData(inputs, inPlace), inputs.present ? inputs.count : 0);
    out.Doubles(PlaceData(outputs, outPlace), outputs.present ? outputs.count : 0);
    return status;
}

// The outputs come back at the size the client gave, not at a number the call reports: a place for
// 3 is answered with three values, zeros where the call wrote nothing.
std::int32_t Step(const ClientHandles& handles, Reader& in, Writer& out)
{
    const double dt = in.Double();
    const wire::DoubleArray inputs = in.Doubles();
    const wire::BufferRequest outputs = in.Buffer();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    std::vector<double> outPlace = Place(outputs);
    const std::int32_t status =
        velda_step(handles.coupling, dt, inputs.data(), inputs.count, PlaceData(outputs, outPlace), outputs.count);
    out.Doubles(PlaceData(outputs, outPlace), outputs.present ? outputs.count : 0);
    return status;
}

// The step with texts in place of numbers. The client's array of output buffers is rebuilt here,
// including a buffer it left out, so that the call meets the same arguments as in the client's
// process.
std::int32_t StepText(const ClientHandles& handles, Reader& in, Writer& out)
{
    const double dt = in.Double();
    const wire::TextArray inputs = in.Texts();
    const wire::BufferRequest outputs = in.Buffer();
    const std::int32_t size = in.Int();
    // The first output whose buffer the client left NULL, when it says one.
    std::optional<std::int32_t> missing;
    // This number is optional and comes last, so bytes still left are what shows that it was sent.
    // The range check protects the indexing of outTexts further down.
    if (!in.Failed() && in.Left() > 0) {
        missing = in.Int();
        if (!outputs.present || *missing < 0 || *missing >= outputs.count)
            in.Fail("the missing output buffer is none of the outputs");
    }
    // The product is taken in 64 bits, as 100000 outputs of 50000 bytes make 5000000000, which a
    // 32-bit number cannot hold. A size of 0 or below passes, because the call is to judge it.
    if (!in.Failed() && outputs.present && size > 0 &&
        (size > wire::kMaxTextBuffer || static_cast<std::int64_t>(outputs.count) * size > wire::kMaxFrame / 2))
        in.Fail("the output buffers are too large");
    if (!in.Finish())
        return VELDA_BAD_REQUEST;

    // Only pointers are gathered; the texts stay in inputs, which lives to the end of the handler.
    std::vector<const char*> inTexts;
    for (const auto& text : inputs.values)
        inTexts.push_back(TextOrNull(text));
    // The texts come back in buffers of the client's size. A size the call refuses
    // (0 or below) still gets buffers, of a byte each, so that the call judges the size as
    // it does in the client's own process (too small), not the missing buffers (a bad value).
    const std::size_t bufferSize = size > 0 ? static_cast<std::size_t>(size) : 0;
    // The distance between two buffers, kept apart from bufferSize: for a size of 0 it is 1, while
    // the length read back later stays 0.
    const std::size_t made = std::max<std::size_t>(bufferSize, 1);
    std::size_t count = outputs.present ? static_cast<std::size_t>(outputs.count) : 0;
    // A buffer the call leaves unwritten keeps this mark: a step refused before it was run
    // sends no texts back, so the client's buffers stay as they were.
    constexpr char kUnwritten = '\x01';
    // One block holds all the buffers. For 3 outputs of 20 bytes it has 61 bytes and the buffers
    // start at 0, 20 and 40. The extra byte keeps it from being empty when there are no outputs.
    std::vector<char> storage(made * count + 1, '\0');
    std::vector<char*> outTexts(count, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        outTexts[i] = storage.data() + i * made;
        outTexts[i][0] = kUnwritten;
    }
    // Done after the loop, which writes the mark through every pointer and so needs them all set.
    if (missing)
        outTexts[static_cast<std::size_t>(*missing)] = nullptr;
    const std::int32_t status =
        velda_step_text(handles.coupling, dt, inputs.present ? inTexts.data() : nullptr, inputs.count,
                        outputs.present ? outTexts.data() : nullptr, outputs.count, size);
    // The first output stands for all: if its buffer is missing or still begins with the mark, no
    // texts are sent.
    const bool written = count > 0 && outTexts[0] != nullptr && outTexts[0][0] != kUnwritten;
    if (!written)
        count = 0;
    // The count and the flag go ahead of the texts. With nothing written both are 0 and the loop
    // below sends nothing.
    out.Int(static_cast<std::int32_t>(count));
    out.Byte(outputs.present && written ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const char* text = outTexts[i];
        // The length is bounded by the client's size, so a text without an end mark cannot run on
        // into the next buffer. A missing buffer is sent as an empty text, which keeps the later
        // ones in their places.
        out.Text(text != nullptr ? std::string_view(text, ::strnlen(text, bufferSize)) : std::string_view());
    }
    return status;
}

// The answer is 0 both for a run that is not over and for a call that wrote nothing; the status
// tells them apart.
std::int32_t RunOver(const ClientHandles& handles, Reader& in, Writer& out)
{
    const bool want = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    std::int32_t over = 0;
    const std::int32_t status = velda_run_over(handles.coupling, want ? &over : nullptr);
    out.Int(over);
    return status;
}

std::int32_t ElapsedHours(const ClientHandles& handles, Reader& in, Writer& out)
{
    const bool want = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    double hours = 0;
    const std::int32_t status = velda_elapsed_hours(handles.coupling, want ? &hours : nullptr);
    out.Double(hours);
    return status;
}

// The code is handed on unchanged, and its meaning is left to the call.
std::int32_t CloseRun(const ClientHandles& handles, Reader& in, Writer&)
{
    const std::int32_t rc = in.Int();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return velda_close_run(handles.coupling, rc);
}

// The definition-file way and the switches.

std::int32_t Initialize(const ClientHandles& handles, Reader& in, Writer& out)
{
    const std::optional<std::string> file = in.Text();
    const std::optional<std::string> section = in.Text();
    const bool wantInputs = in.Flag();
    const bool wantOutputs = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    // Both counts start at the mark, so a count that was not asked for or not set is not taken for
    // a true 0.
    std::int32_t inputs = wire::kUnwritten, outputs = wire::kUnwritten;
    const std::int32_t status = velda_initialize(handles.coupling, TextOrNull(file), TextOrNull(section),
                                                 wantInputs ? &inputs : nullptr, wantOutputs ? &outputs : nullptr);
    out.Int(inputs);
    out.Int(outputs);
    return status;
}

// The two selecting numbers go to the call unchecked. The text place is sent back whatever the
// status, so the answer has one shape.
std::int32_t Label(const ClientHandles& handles, Reader& in, Writer& out)
{
    const std::int32_t isOutput = in.Int();
    const std::int32_t index = in.Int();
    TextPlace buffer = ReadTextPlace(in);
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    const std::int32_t status = velda_label(handles.coupling, isOutput, index, buffer.data(), buffer.size);
    buffer.WriteTo(out);
    return status;
}

// InitVal and TimeStep: a number, the inputs and a place for the outputs.
template <std::int32_t (*Call)(velda_coupling*, double, const double*, std::int32_t, double*, std::int32_t)>
std::int32_t LabelledStep(const ClientHandles& handles, Reader& in, Writer& out)
{
    const double number = in.Double();
    const wire::DoubleArray inputs = in.Doubles();
    const wire::BufferRequest outputs = in.Buffer();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    // Made only after the check, so a request that was not read whole allocates no place for
    // results.
    std::vector<double> outPlace = Place(outputs);
    const std::int32_t status =
        Call(handles.coupling, number, inputs.data(), inputs.count, PlaceData(outputs, outPlace), outputs.count);
    out.Doubles(PlaceData(outputs, outPlace), outputs.present ? outputs.count : 0);
    return status;
}

// The number is not reduced to 0 or 1 on the way, so the call sees the value the client gave.
template <std::int32_t (*Call)(velda_coupling*, std::int32_t)>
std::int32_t Switch(const ClientHandles& handles, Reader& in, Writer&)
{
    const std::int32_t on = in.Int();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return Call(handles.coupling, on);
}

// One entry per call, by the C API's name of it.
constexpr ServerCall kCalls[] = {
    {"velda_set_database", SetDatabase},
    {"velda_set_works", SetWorks},
    {"velda_set_run", SetRun},
    {"velda_set_inputs", SetInputs},
    {"velda_set_outputs", SetOutputs},
    {"velda_output_position", OutputPosition},
    {"velda_get_initial_values", GetInitialValues},
    {"velda_step", Step},
    {"velda_step_text", StepText},
    {"velda_run_over", RunOver},
    {"velda_elapsed_hours", ElapsedHours},
    {"velda_close_run", CloseRun},
    {"velda_initialize", Initialize},
    {"velda_label", Label},
    {"velda_init_val", LabelledStep<velda_init_val>},
    {"velda_time_step", LabelledStep<velda_time_step>},
    {"velda_run_hidden", Switch<velda_run_hidden>},
    {"velda_no_save", Switch<velda_no_save>},
    {"velda_enable_debug", Switch<velda_enable_debug>},
};

// Every call the server carries: the coupling's, then the component's.
const std::vector<ServerCall>& AllCalls()
{
    // Built once, at the first use, and never changed afterwards. The pointers from FindCall and
    // the span from ServerCalls look into this vector and would dangle if it grew later.
    static const std::vector<ServerCall> all = [] {
        std::vector<ServerCall> calls(std::begin(kCalls), std::end(kCalls));
        const std::span<const ServerCall> openmi = OpenMICalls();
        calls.insert(calls.end(), openmi.begin(), openmi.end());
        return calls;
    }();
    return all;
}

}  // namespace

std::span<const ServerCall> ServerCalls() { return AllCalls(); }

// Names must match exactly, and an unknown one gives null, which the caller has to check before
// using the entry. The search goes in table order, so of two equal names the coupling's entry
// would be found first.
const ServerCall* FindCall(std::string_view name)
{
    const std::vector<ServerCall>& calls = AllCalls();
    const auto found =
        std::find_if(calls.begin(), calls.end(), [name](const ServerCall& call) { return call.name == name; });
    return found != calls.end() ? &*found : nullptr;
}

// Each handle has its own last message, so the entry passed here must be the one whose call was
// just made; an entry of the other face would give the message of the other handle.
const char* LastMessage(const ServerCall& call, const ClientHandles& handles)
{
    return call.face == CallFace::OpenMI ? velda_omi_last_message(handles.omi) : velda_last_message(handles.coupling);
}

}  // namespace velda::frontend::server

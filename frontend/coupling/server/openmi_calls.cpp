// The server's entries of the OpenMI component's calls, made on the client's
// component handle. As the coupling's entries, each reads all its arguments
// and checks that nothing is missing or left over before the call is made.

#include "coupling/server/call_arguments.h"
#include "coupling/server/openmi_wire.h"
#include "coupling/server/server_calls.h"
#include "coupling/server/velda_coupling_client.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend::server {

namespace {

using wire::Reader;
using wire::Writer;

// The reads stand in the order the arguments have in the request, so a line moved here misreads
// what follows it. The pointers passed to the call point into the local strings, which must
// therefore live until it returns.
std::int32_t Initialize(const ClientHandles& handles, Reader& in, Writer&)
{
    const std::optional<std::string> database = in.Text();
    const std::int32_t works = in.Int();
    const std::int32_t run = in.Int();
    const std::int32_t baseRun = in.Int();
    const std::int32_t startCondition = in.Int();
    const std::int32_t reuse = in.Int();
    const std::optional<std::string> runName = in.Text();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return velda_omi_initialize(handles.omi, TextOrNull(database), works, run, baseRun, startCondition, reuse,
                                TextOrNull(runName));
}

// The flag tells whether the client passed a place for the result. Without one the call gets a
// null pointer, as it would in the client's own process, and judges that itself.
std::int32_t TimeHorizon(const ClientHandles& handles, Reader& in, Writer& out)
{
    const bool want = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    // Zeroed, because both numbers are sent back whatever the status: a call that writes nothing
    // is answered with 0 and 0, and the answer keeps its shape.
    velda_omi_time_span span{};
    const std::int32_t status = velda_omi_time_horizon(handles.omi, want ? &span : nullptr);
    out.Double(span.start);
    out.Double(span.finish);
    return status;
}

// The C function is a template argument, so each instance has the plain handler signature that the
// table needs.
template <std::int32_t (*Call)(velda_omi*, std::int32_t*)>
std::int32_t ItemCount(const ClientHandles& handles, Reader& in, Writer& out)
{
    const bool want = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    std::int32_t count = 0;
    const std::int32_t status = Call(handles.omi, want ? &count : nullptr);
    out.Int(count);
    return status;
}

// The index is passed on as it came, so the call itself decides whether it is in range. When it
// writes no item, the zeroed record goes back as empty texts and zeros.
template <std::int32_t (*Call)(velda_omi*, std::int32_t, velda_omi_exchange_item*)>
std::int32_t Item(const ClientHandles& handles, Reader& in, Writer& out)
{
    const std::int32_t index = in.Int();
    const bool want = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    velda_omi_exchange_item item{};
    const std::int32_t status = Call(handles.omi, index, want ? &item : nullptr);
    wire::WriteOpenMIItem(out, item);
    return status;
}

// The texts, in a buffer of the client's size.
template <std::int32_t (*Call)(velda_omi*, char*, std::int32_t)>
std::int32_t Text(const ClientHandles& handles, Reader& in, Writer& out)
{
    // Reading the place also makes the buffer the call writes to, so it must come before the check
    // that the request is used up.
    TextPlace buffer = ReadTextPlace(in);
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    const std::int32_t status = Call(handles.omi, buffer.data(), buffer.size);
    buffer.WriteTo(out);
    return status;
}

// For calls that take only the handle. The request is still checked, so one that carries arguments
// is refused and not silently accepted.
template <std::int32_t (*Call)(velda_omi*)>
std::int32_t Plain(const ClientHandles& handles, Reader& in, Writer&)
{
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return Call(handles.omi);
}

// The array belongs to this handler and is lent to the call until it returns. The count goes with
// it even when the client sent no array.
std::int32_t SetValues(const ClientHandles& handles, Reader& in, Writer&)
{
    const std::optional<std::string> quantity = in.Text();
    const std::optional<std::string> element = in.Text();
    const wire::DoubleArray values = in.Doubles();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    return velda_omi_set_values(handles.omi, TextOrNull(quantity), TextOrNull(element), values.data(), values.count);
}

// The count is answered first and then the values, so that the client learns the number even when
// no values follow. With a place for 10, a count of 4 sends 4 and four values; a count of 12 sends
// 12 and none, since 12 is more than the place holds.
std::int32_t GetValues(const ClientHandles& handles, Reader& in, Writer& out)
{
    const std::optional<std::string> quantity = in.Text();
    const std::optional<std::string> element = in.Text();
    const wire::BufferRequest values = in.Buffer();
    const bool wantCount = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    std::vector<double> place(values.present ? static_cast<std::size_t>(values.count) : 0);
    // Starts at a mark instead of 0, so that a count the call never set differs from a true count
    // of 0.
    std::int32_t count = wire::kUnwritten;
    const std::int32_t status =
        velda_omi_get_values(handles.omi, TextOrNull(quantity), TextOrNull(element),
                             values.present ? place.data() : nullptr, values.count, wantCount ? &count : nullptr);
    out.Int(count);
    // Only the values the call wrote.
    const std::int32_t written = count > 0 && count <= static_cast<std::int32_t>(place.size()) ? count : 0;
    out.Doubles(place.data(), written);
    return status;
}

// The number is sent whatever the status, as 0 when the call wrote none, so the status must be
// looked at before the number is used.
template <std::int32_t (*Call)(velda_omi*, double*)>
std::int32_t Number(const ClientHandles& handles, Reader& in, Writer& out)
{
    const bool want = in.Flag();
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    double value = 0;
    const std::int32_t status = Call(handles.omi, want ? &value : nullptr);
    out.Double(value);
    return status;
}

// The constants travel as one bare array in the order of the record's fields. No array at all is
// allowed and reaches the call as a null pointer.
std::int32_t SetConstants(const ClientHandles& handles, Reader& in, Writer&)
{
    // The copy below needs a record of 23 doubles and nothing else. A field added to it stops the
    // build here; the count check below must then change as well.
    static_assert(sizeof(velda_omi_constants) == 23 * sizeof(double));
    const wire::DoubleArray values = in.Doubles();
    // Guards the copy, which takes the whole record's size: with 22 numbers it would read past the
    // end of the array. The failure set here makes the check that follows refuse the request.
    if (!in.Failed() && values.present && values.count != 23)
        in.Fail("the constants are not 23 numbers");
    if (!in.Finish())
        return VELDA_BAD_REQUEST;
    velda_omi_constants constants{};
    if (values.present)
        std::memcpy(&constants, values.values.data(), sizeof constants);
    return velda_omi_set_constants(handles.omi, values.present ? &constants : nullptr);
}

// One entry per call, by the C API's name of it.
constexpr ServerCall kCalls[] = {
    {"velda_omi_initialize", Initialize, CallFace::OpenMI},
    {"velda_omi_time_horizon", TimeHorizon, CallFace::OpenMI},
    {"velda_omi_input_item_count", ItemCount<velda_omi_input_item_count>, CallFace::OpenMI},
    {"velda_omi_input_item", Item<velda_omi_input_item>, CallFace::OpenMI},
    {"velda_omi_output_item_count", ItemCount<velda_omi_output_item_count>, CallFace::OpenMI},
    {"velda_omi_output_item", Item<velda_omi_output_item>, CallFace::OpenMI},
    {"velda_omi_model_id", Text<velda_omi_model_id>, CallFace::OpenMI},
    {"velda_omi_model_description", Text<velda_omi_model_description>, CallFace::OpenMI},
    {"velda_omi_component_id", Text<velda_omi_component_id>, CallFace::OpenMI},
    {"velda_omi_component_description", Text<velda_omi_component_description>, CallFace::OpenMI},
    {"velda_omi_perform_time_step", Plain<velda_omi_perform_time_step>, CallFace::OpenMI},
    {"velda_omi_set_values", SetValues, CallFace::OpenMI},
    {"velda_omi_get_values", GetValues, CallFace::OpenMI},
    {"velda_omi_input_time", Number<velda_omi_input_time>, CallFace::OpenMI},
    {"velda_omi_current_time", Number<velda_omi_current_time>, CallFace::OpenMI},
    {"velda_omi_earliest_needed_time", Number<velda_omi_earliest_needed_time>, CallFace::OpenMI},
    {"velda_omi_set_constants", SetConstants, CallFace::OpenMI},
    {"velda_omi_missing_value", Number<velda_omi_missing_value>, CallFace::OpenMI},
    {"velda_omi_finish", Plain<velda_omi_finish>, CallFace::OpenMI},
    {"velda_omi_dispose", Plain<velda_omi_dispose>, CallFace::OpenMI},
};

}  // namespace

// The span looks into a constant table, so it stays valid for the whole run of the program.
std::span<const ServerCall> OpenMICalls() { return kCalls; }

}  // namespace velda::frontend::server

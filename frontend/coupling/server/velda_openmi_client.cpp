// The client's half of the OpenMI component's calls through the server, on
// the same connection and in the same form as the coupling's calls.

#include "coupling/server/velda_openmi_client.h"

#include "coupling/server/client_call.h"
#include "coupling/server/openmi_wire.h"

#include <cstring>
#include <type_traits>

namespace {

using namespace velda::frontend::client;
using velda::frontend::wire::Reader;
using velda::frontend::wire::Writer;
namespace wire = velda::frontend::wire;

// The writing step for calls that have no arguments besides the client; the request then carries
// just the call's name.
auto NoArguments = [](Writer&) {};

// A number written into the caller's place.
template <typename T>
auto Into(T* place)
{
    // The pointer is captured by value because the reader runs after Into has returned; a
    // reference to the parameter would dangle by then.
    return [place](Reader& in) {
        T value{};
        // The type of the caller's place selects how the answer is read: double as Double,
        // anything else as Int. Number and Count use it with double and int32_t; another type,
        // such as float, would compile but be read as an integer.
        if constexpr (std::is_same_v<T, double>)
            value = in.Double();
        else
            value = in.Int();
        // The value has been read by now even when there is no place for it, so a null pointer
        // does not hide a malformed answer.
        if (place != nullptr)
            *place = value;
        return !in.Failed();
    };
}

// Serves the calls whose single result is a double. The name must match the server's entry
// exactly: a misspelt one still compiles and is noticed only at run time, as VELDA_UNKNOWN_CALL.
int32_t Number(velda_client* client, std::string_view name, double* value)
{
    return Remote(
        client, name, [&](Writer& out) { out.Byte(value != nullptr ? 1 : 0); }, Into(value));
}

// Differs from Number only in the pointer's type, from which Into takes the integer form of the
// answer.
int32_t Count(velda_client* client, std::string_view name, int32_t* count)
{
    return Remote(
        client, name, [&](Writer& out) { out.Byte(count != nullptr ? 1 : 0); }, Into(count));
}

// Shared by the input and output items. The index is sent unchecked; judging its range is left to
// the server's side.
int32_t Item(velda_client* client, std::string_view name, int32_t index, velda_omi_exchange_item* item)
{
    return Remote(
        client, name,
        [&](Writer& out) {
            out.Int(index);
            out.Byte(item != nullptr ? 1 : 0);
        },
        [&](Reader& in) {
            // Read into a local item first, so that an answer that breaks off in the middle leaves
            // the caller's item as it was.
            velda_omi_exchange_item read{};
            if (!wire::ReadOpenMIItem(in, read))
                return false;
            if (item != nullptr)
                *item = read;
            return true;
        });
}

// Sends whether there is a buffer and its size, never its contents; CopyText then fills it within
// the same size.
int32_t Text(velda_client* client, std::string_view name, char* buffer, int32_t size)
{
    return Remote(
        client, name,
        [&](Writer& out) {
            out.Byte(buffer != nullptr ? 1 : 0);
            out.Int(size);
        },
        [&](Reader& in) { return CopyText(in, buffer, size); });
}

}  // namespace

extern "C" {

int32_t velda_remote_omi_initialize(velda_client* client, const char* database_file, int32_t works_id, int32_t run_id,
                                    int32_t base_run_id, int32_t start_condition, int32_t reuse, const char* run_name)
{
    return Remote(
        client, "velda_omi_initialize",
        [&](Writer& out) {
            out.Text(database_file);
            // Five integers follow one another here, so two in the wrong order would still make a
            // well-formed request and be taken for each other. The order has to agree with the
            // server's entry.
            out.Int(works_id);
            out.Int(run_id);
            out.Int(base_run_id);
            out.Int(start_condition);
            out.Int(reuse);
            out.Text(run_name);
        },
        NoResults);
}

int32_t velda_remote_omi_time_horizon(velda_client* client, velda_omi_time_span* span)
{
    return Remote(
        client, "velda_omi_time_horizon", [&](Writer& out) { out.Byte(span != nullptr ? 1 : 0); },
        [&](Reader& in) {
            const double start = in.Double(), finish = in.Double();
            // The braces fill the span's members in the order of their declaration, so start must
            // stay the first: an answer of 10.0 and 34.0 gives {10.0, 34.0}.
            if (span != nullptr)
                *span = {start, finish};
            return !in.Failed();
        });
}

int32_t velda_remote_omi_input_item_count(velda_client* client, int32_t* count)
{
    return Count(client, "velda_omi_input_item_count", count);
}

int32_t velda_remote_omi_input_item(velda_client* client, int32_t index, velda_omi_exchange_item* item)
{
    return Item(client, "velda_omi_input_item", index, item);
}

int32_t velda_remote_omi_output_item_count(velda_client* client, int32_t* count)
{
    return Count(client, "velda_omi_output_item_count", count);
}

int32_t velda_remote_omi_output_item(velda_client* client, int32_t index, velda_omi_exchange_item* item)
{
    return Item(client, "velda_omi_output_item", index, item);
}

int32_t velda_remote_omi_model_id(velda_client* client, char* buffer, int32_t size)
{
    return Text(client, "velda_omi_model_id", buffer, size);
}

int32_t velda_remote_omi_model_description(velda_client* client, char* buffer, int32_t size)
{
    return Text(client, "velda_omi_model_description", buffer, size);
}

int32_t velda_remote_omi_component_id(velda_client* client, char* buffer, int32_t size)
{
    return Text(client, "velda_omi_component_id", buffer, size);
}

int32_t velda_remote_omi_component_description(velda_client* client, char* buffer, int32_t size)
{
    return Text(client, "velda_omi_component_description", buffer, size);
}

// Carries no values itself: inputs are handed over with velda_remote_omi_set_values and results
// fetched with velda_remote_omi_get_values.
int32_t velda_remote_omi_perform_time_step(velda_client* client)
{
    return Remote(client, "velda_omi_perform_time_step", NoArguments, NoResults);
}

int32_t velda_remote_omi_set_values(velda_client* client, const char* quantity_id, const char* element_id,
                                    const double* values, int32_t count)
{
    return Remote(
        client, "velda_omi_set_values",
        [&](Writer& out) {
            out.Text(quantity_id);
            out.Text(element_id);
            out.Doubles(values, count);
        },
        NoResults);
}

int32_t velda_remote_omi_get_values(velda_client* client, const char* quantity_id, const char* element_id,
                                    double* values, int32_t capacity, int32_t* count)
{
    // The count comes back also on a failure (0), as the call writes it; the
    // values only as many as the call wrote.
    return Remote(
        client, "velda_omi_get_values",
        [&](Writer& out) {
            out.Text(quantity_id);
            out.Text(element_id);
            out.Buffer(values, capacity);
            out.Byte(count != nullptr ? 1 : 0);
        },
        [&](Reader& in) {
            // The answer holds the count first and then the array of values. Both are read and
            // checked before anything is written to the caller.
            const int32_t n = in.Int();
            const wire::DoubleArray written = in.Doubles();
            if (in.Failed())
                return false;
            if (count != nullptr && n != wire::kUnwritten)
                *count = n;
            // The values are copied whole or not at all: with capacity 3 and 5 values in the
            // answer, none is copied. *count has been set above all the same, so it alone does not
            // prove that values was filled.
            if (values != nullptr && written.present && written.count <= capacity)
                std::copy(written.values.begin(), written.values.end(), values);
            return true;
        },
        ResultsOn::Always);
}

int32_t velda_remote_omi_input_time(velda_client* client, double* time)
{
    return Number(client, "velda_omi_input_time", time);
}

int32_t velda_remote_omi_current_time(velda_client* client, double* time)
{
    return Number(client, "velda_omi_current_time", time);
}

int32_t velda_remote_omi_earliest_needed_time(velda_client* client, double* time)
{
    return Number(client, "velda_omi_earliest_needed_time", time);
}

int32_t velda_remote_omi_set_constants(velda_client* client, const velda_omi_constants* constants)
{
    // The struct is sent as a plain run of 23 doubles, so a member added or removed must stop the
    // build here until the numbers below and the server's reading are changed too. Only the size
    // is checked: two members that change places pass unnoticed, though their values would be
    // swapped in the request if the server kept the old order.
    static_assert(sizeof(velda_omi_constants) == 23 * sizeof(double));
    return Remote(
        client, "velda_omi_set_constants",
        [&](Writer& out) {
            double all[23] = {};
            // memcpy must not be given a null source, so the array is filled only when there are
            // constants.
            if (constants != nullptr)
                std::memcpy(all, constants, sizeof all);
            // Missing constants are sent as a null array and not as the 23 zeros of the local one,
            // so the server can tell them from constants that are really zero.
            out.Doubles(constants != nullptr ? all : nullptr, 23);
        },
        NoResults);
}

int32_t velda_remote_omi_missing_value(velda_client* client, double* value)
{
    return Number(client, "velda_omi_missing_value", value);
}

// Acts on the server's component only; the client and its connection stay, to be closed with
// velda_client_close.
int32_t velda_remote_omi_finish(velda_client* client)
{
    return Remote(client, "velda_omi_finish", NoArguments, NoResults);
}

// Despite its name it frees nothing on this side: the client remains the caller's to close.
int32_t velda_remote_omi_dispose(velda_client* client)
{
    return Remote(client, "velda_omi_dispose", NoArguments, NoResults);
}

}  // extern "C"

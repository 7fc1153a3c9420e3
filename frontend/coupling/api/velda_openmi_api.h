#ifndef VELDA_OPENMI_API_H
#define VELDA_OPENMI_API_H
/* The works as an OpenMI linkable component, as plain C.

   A caller opens a handle, initialises it with a works database, a works, a
   run and its base run, fetches the exchange items the works offers, and then
   advances the run one interval at a time: influent values set before an
   interval, stream and unit values read after it. Values are in SI units
   (kg/m3, m3/s, K, mol/m3 for alkalinity), times are modified Julian dates.
   Texts are UTF-8; arrays come with their count.

   Every call answers VELDA_OK (0) or a status of velda_coupling_api.h; the
   text of the handle's last failure is velda_omi_last_message(handle). No
   call ever waits on a question. A value set here is an array of doubles with
   its count of values (0 for the empty set). */

#include "velda_coupling_api.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct velda_omi velda_omi;

enum { VELDA_OMI_TEXT = 256 };

/* The base dimensions, in the order of the powers of velda_omi_dimension. */
enum {
    VELDA_OMI_LENGTH = 0,
    VELDA_OMI_MASS = 1,
    VELDA_OMI_TIME = 2,
    VELDA_OMI_ELECTRIC_CURRENT = 3,
    VELDA_OMI_TEMPERATURE = 4,
    VELDA_OMI_AMOUNT_OF_SUBSTANCE = 5,
    VELDA_OMI_LUMINOUS_INTENSITY = 6,
    VELDA_OMI_CURRENCY = 7,
    VELDA_OMI_BASE_DIMENSIONS = 8
};

typedef struct velda_omi_unit {
    char id[VELDA_OMI_TEXT];
    char description[VELDA_OMI_TEXT];
    double conversion_factor_to_si;
    double offset_to_si;
} velda_omi_unit;

typedef struct velda_omi_dimension {
    int32_t power[VELDA_OMI_BASE_DIMENSIONS];
} velda_omi_dimension;

typedef struct velda_omi_quantity {
    char id[VELDA_OMI_TEXT];
    char description[VELDA_OMI_TEXT];
    velda_omi_unit unit;
    velda_omi_dimension dimension;
} velda_omi_quantity;

typedef struct velda_omi_spatial_ref {
    double x, y, z;
} velda_omi_spatial_ref;

typedef struct velda_omi_element {
    char id[VELDA_OMI_TEXT];
    char description[VELDA_OMI_TEXT];
    velda_omi_spatial_ref spatial_ref;
} velda_omi_element;

/* An input or output exchange item: an element (an influent, a stream, or a
   stage of a unit, "<unit>: Stage <n>") and a quantity of it. */
typedef struct velda_omi_exchange_item {
    velda_omi_element element;
    velda_omi_quantity quantity;
} velda_omi_exchange_item;

typedef struct velda_omi_time_span {
    double start, finish;
} velda_omi_time_span;

/* The fractions that split and combine the COD, nitrogen and phosphorus
   values of the influents and streams; all 0 until set. */
typedef struct velda_omi_constants {
    double ss, si, xs, xi, sa;
    double sol_ss, sol_si, sol_sns, sol_sni, sol_sps, sol_spi;
    double sol_xs, sol_xi, sol_xns, sol_xni, sol_xps, sol_xpi;
    double sol_bod, deg_cod, deg_sol, deg_part, sol_cod_to_bod, part_cod_to_bod;
} velda_omi_constants;

/* The program folder (templates, messages) and the folder of the engine library.
   Null when the handle cannot be made. An engine folder that does not hold the
   engine library is found here, as by velda_open (VELDA_NO_ENGINE). */
velda_omi* velda_omi_open(const char* program_folder, const char* engine_folder);
void velda_omi_close(velda_omi* handle);
/* The text of the handle's last failure ("" after a success); owned by the handle. */
const char* velda_omi_last_message(const velda_omi* handle);

/* Opens the works database (only an existing file) and the works, and makes
   the run run_id from the base run base_run_id (-1: the run itself), with the
   base run's times, steps and solver settings. start_condition 0 starts it
   from the base run's start, its stored initial states (the start that
   velda_set_run of the base run gives); 1 from the base run's end states, its
   operation schedules moved back by the base run's length so that they go
   on; 2 from its end states with the schedules from their start. Either
   reads its influent profiles from hour 0 again, not from where the base
   run ended. 1 and 2 need
   a finished base run with end states: any other base run is refused
   (VELDA_NO_RUN, with why) and no run is made; any other condition is refused
   before anything is opened (VELDA_BAD_VALUE). The run keeps run_id when
   reuse is nonzero or the ID is free, else it takes the next free one (the
   model ID says which); a finished run is never made over: reuse of a
   finished run's ID, or base run -1 on a finished run, is refused
   (VELDA_RUN_IS_OVER) and nothing of it changes. A run whose end is not after
   its start is refused (VELDA_NO_RUN, naming both times). Works
   and run IDs run from 1 to 32767 (a base run may also be -1): any other is
   refused (VELDA_NO_WORKS, VELDA_NO_RUN) before anything is opened. While a
   run made here is open and not finished it answers VELDA_RUN_IS_OPEN, with
   why, and the open run stays as it was: finish it (saving it) or dispose
   of the component (dropping it) first. The item counts start again. */
int32_t velda_omi_initialize(velda_omi* handle, const char* database_file, int32_t works_id, int32_t run_id,
                             int32_t base_run_id, int32_t start_condition, int32_t reuse, const char* run_name);
int32_t velda_omi_time_horizon(velda_omi* handle, velda_omi_time_span* span);
/* The counts, counted once after each initialisation. Only items fetched after
   their count was asked take part in the exchange. Fetching an item changes
   nothing: an input item that is not set before an interval keeps the value
   the run gives it, its influent's profile value for that interval, as do all
   the influent's other quantities. A value set holds for the coming interval
   only, in place of the profile's (an influent without a profile takes every
   value from outside and holds the last one set). */
int32_t velda_omi_input_item_count(velda_omi* handle, int32_t* count);
int32_t velda_omi_input_item(velda_omi* handle, int32_t index, velda_omi_exchange_item* item);
int32_t velda_omi_output_item_count(velda_omi* handle, int32_t* count);
int32_t velda_omi_output_item(velda_omi* handle, int32_t index, velda_omi_exchange_item* item);
/* Texts written into a buffer of size bytes; VELDA_BUFFER_TOO_SMALL when cut. */
int32_t velda_omi_model_id(velda_omi* handle, char* buffer, int32_t size);
int32_t velda_omi_model_description(velda_omi* handle, char* buffer, int32_t size);
int32_t velda_omi_component_id(velda_omi* handle, char* buffer, int32_t size);
int32_t velda_omi_component_description(velda_omi* handle, char* buffer, int32_t size);
/* One interval of the run's input step; the last ends at the run's end, never
   past it. VELDA_RUN_IS_OVER once the end is reached. */
int32_t velda_omi_perform_time_step(velda_omi* handle);
/* values[0] for the first fetched input item of the quantity and element
   (ignoring case), for the coming interval; VELDA_NAME_NOT_FOUND and nothing
   changed when there is none. A value the influent cannot take (a flow or a
   concentration below 0, a temperature outside 273.15 to 373.15 K, a number
   beyond single precision) is refused with VELDA_BAD_VALUE, and nothing is set;
   so is one the constants cannot split (a BOD with both BOD constants 0). The
   value an item reads now, handed back, changes nothing. */
int32_t velda_omi_set_values(velda_omi* handle, const char* quantity_id, const char* element_id, const double* values,
                             int32_t count);
/* The current value of the first fetched output item into values (capacity
   places); *count is the number of values, 0 (the empty set) with
   VELDA_NAME_NOT_FOUND when no such item has been fetched. A value the unit
   does not have is the missing value. */
int32_t velda_omi_get_values(velda_omi* handle, const char* quantity_id, const char* element_id, double* values,
                             int32_t capacity, int32_t* count);
/* The start at the first call, then the end of the next interval (the run's
   end at the latest). */
int32_t velda_omi_input_time(velda_omi* handle, double* time);
int32_t velda_omi_current_time(velda_omi* handle, double* time);
int32_t velda_omi_earliest_needed_time(velda_omi* handle, double* time);
/* Every constant is a fraction from 0 to 1: one outside, or no number, is refused
   with VELDA_BAD_VALUE naming it, and the constants in force stay. */
int32_t velda_omi_set_constants(velda_omi* handle, const velda_omi_constants* constants);
/* -999. */
int32_t velda_omi_missing_value(velda_omi* handle, double* value);
/* Stops the run where it stands, completes it and saves it. Before the run's
   first interval there is nothing to complete: refused (VELDA_NO_RUN), nothing
   saved. After a finish that saved, a step or another finish answers
   VELDA_RUN_IS_OVER. */
int32_t velda_omi_finish(velda_omi* handle);
/* Closes the run (changes not saved by velda_omi_finish are dropped) and the works. */
int32_t velda_omi_dispose(velda_omi* handle);

#ifdef __cplusplus
}
#endif

#endif

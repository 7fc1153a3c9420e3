#ifndef VELDA_COUPLING_API_H
#define VELDA_COUPLING_API_H
/* The step-wise coupling for outside programs, as plain C.

   A caller opens a handle, names the works database, the works and the run,
   says which values it hands in and which it wants back, and asks for one
   interval at a time. Texts are UTF-8; arrays come with their count.

   Every call answers VELDA_OK (0) or a status: a negative VELDA_* below, or
   the number of the program's message that says why the run failed. The
   text of the last failure of a handle is velda_last_message(handle). No call
   ever waits on a question. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct velda_coupling velda_coupling;

enum {
    VELDA_OK = 0,
    VELDA_NAME_NOT_FOUND = -1,   /* an item names no unit or stream, or nothing they take */
    VELDA_NO_DATABASE = -2,      /* no such works database, or none open */
    VELDA_NO_WORKS = -3,         /* no such works, or none open */
    VELDA_NO_RUN = -4,           /* no such run, none open, or it could not be opened or made */
    VELDA_COUNT_MISMATCH = -5,   /* the counts or arrays differ from the items set */
    VELDA_BAD_VALUE = -6,        /* a value, a step or an argument that cannot be taken */
    VELDA_RUN_FAILED = -7,       /* the interval or the save failed */
    VELDA_RUN_IS_OVER = -8,      /* the run has reached its end, or is finished (read-only) */
    VELDA_BAD_HANDLE = -9,       /* the handle is null */
    VELDA_BUFFER_TOO_SMALL = -10 /* a text was cut to its buffer */
};

/* One exchanged value: the unit or stream by name (a leading "@@" is
   ignored), the named value, the stage, and for an input whether the name is
   a stream's. */
typedef struct velda_exchange_item {
    const char* name;
    const char* parameter;
    int32_t stage;
    int32_t is_stream;
} velda_exchange_item;

/* The program folder (templates, messages) and the folder of the engine library.
   Null when the handle cannot be made. An engine folder that does not hold the
   engine library is found here: the handle's message names the folder at once,
   and every call on the handle answers VELDA_NO_ENGINE with that message. */
velda_coupling* velda_open(const char* program_folder, const char* engine_folder);
void velda_close(velda_coupling* handle);
/* The text of the handle's last failure ("" after a success); owned by the handle. */
const char* velda_last_message(const velda_coupling* handle);

/* While a run is open these three answer VELDA_RUN_IS_OPEN and change nothing:
   the open run is never dropped or saved unasked (velda_close_run first). */
int32_t velda_set_database(velda_coupling* handle, const char* database_file);
int32_t velda_set_works(velda_coupling* handle, int32_t works_id);
/* Opens the run from its start (its stored initial states). A finished run is
   read-only and is refused (VELDA_RUN_IS_OVER), unless velda_no_save is on:
   it is then stepped again from its start and never saved. A run whose end is
   not after its start is refused (VELDA_NO_RUN, naming both times), nothing run
   or saved. */
int32_t velda_set_run(velda_coupling* handle, int32_t run_id);
/* Every item is checked when it is set: a unit or stream that is not there, a
   stage the unit does not have, a name it does not take (an input) or give (an
   output), or an input its stage would not act on (a DO set point where the
   stage runs at a fixed KLa) answers VELDA_NAME_NOT_FOUND, with a line per
   refused item that says why and which names or stages would be taken. A
   unit's stage runs from 1 to its number of stages (0 and below are refused,
   never taken as 1); a stream input names stage 1, a stream output any stage.
   A refused call changes nothing: the items set before stay, and act, as they
   were. At a step, a value that its unit or input cannot take (a KLa outside
   0 to 1000 per hour, a flow below 0) answers VELDA_BAD_VALUE with its range,
   and a status or action that is no word it knows (or a number in its place)
   with the words it takes, before anything is set or run. */
int32_t velda_set_inputs(velda_coupling* handle, const velda_exchange_item* items, int32_t count);
int32_t velda_set_outputs(velda_coupling* handle, const velda_exchange_item* items, int32_t count);
/* Where an item was found: 1 a stream, 0 a unit; position from 1, 0 when not found.
   VELDA_NO_RUN while no run is open. */
int32_t velda_output_position(velda_coupling* handle, int32_t index, int32_t* is_stream, int32_t* position);

/* The value in force of every input (a unit's setting at the item's stage; a
   stream's, what its influent delivers now, from its profile or as handed in)
   and the current value of every output, as numbers (-999 where there is none).
   Handing an input's value back at a step changes nothing. The run's first
   checks are made here as at the first step: a missing influent profile is
   refused, naming the file. */
int32_t velda_get_initial_values(velda_coupling* handle, double* inputs, int32_t input_count, double* outputs,
                                 int32_t output_count);
/* One interval of dt hours; each input is set at the stage its item names, and
   an input of -999 (the missing value) leaves that input as it is. A
   step shorter than the engine's smallest step (one millisecond, 1/3600000 h) is
   refused; the step that would pass the run's end is cut to end there, so the run
   keeps its end time. A call that is refused (a count, a step or a value it cannot
   take) sets no input and does not advance the run. */
int32_t velda_step(velda_coupling* handle, double dt_hours, const double* inputs, int32_t input_count, double* outputs,
                   int32_t output_count);
/* The smallest output_size of velda_step_text: every number text fits in it. */
enum { VELDA_OUTPUT_TEXT_SIZE = 32 };
/* As velda_step with texts, each handed to its unit as it takes it: a number,
   or a word (a pump's "STOPPED", an action); an input "IGNORE" (any case)
   leaves that input as it is.
   Each output text is written into its buffer of output_size bytes (a NULL
   buffer is refused with VELDA_BAD_VALUE before anything is set or run). A size
   below VELDA_OUTPUT_TEXT_SIZE (0 and below too), or one that an output's present text does not
   fit, is refused with VELDA_BUFFER_TOO_SMALL before anything is set or run:
   the run stays where it was, and the call can be made again with larger
   buffers. Only a text that grows in the step itself (a status text, never a
   number) can still be cut: the step has then been run, the text is cut to its
   buffer, and the call answers VELDA_BUFFER_TOO_SMALL with a message that says
   so. */
int32_t velda_step_text(velda_coupling* handle, double dt_hours, const char* const* inputs, int32_t input_count,
                        char** outputs, int32_t output_count, int32_t output_size);
/* *over becomes 1 once the steps have reached the run's end, else 0;
   VELDA_NO_RUN (and 0) while no run is open. */
int32_t velda_run_over(velda_coupling* handle, int32_t* over);
/* The hours the steps have run; VELDA_NO_RUN (and 0) while no run is open. */
int32_t velda_elapsed_hours(velda_coupling* handle, double* hours);
/* rc -100 closes the run without saving; any other saves it, then closes it
   (but see velda_no_save). The save writes the run as the steps left it: its
   end states, where the steps ended (its end time; finished once its end was
   reached), its results files, and every unit setting that an input changed
   (a KLa, a set point, a wastage flow), which keeps the last value handed in
   as the run's own setting, as a change in the program's dialogs would; the
   next velda_set_run of that run starts from it. Its initial states are
   kept. Inputs to streams feed the intervals only and are never stored. To
   keep the stored run as it was, close with -100 or switch velda_no_save on. */
int32_t velda_close_run(velda_coupling* handle, int32_t rc);

/* The definition-file way: a definition file's section names the PFS project
   file (and through it the works database, the works and the run) and the
   values exchanged by label; the values then cross in the order of the labels. */
enum { VELDA_NO_DEFINITION = -11 /* no such definition file, or no such section in it */ };
enum {
    VELDA_RUN_IS_OPEN = -12, /* a run is open: close it first */
    VELDA_NO_ENGINE = -13    /* the handle's engine folder holds no engine library */
};

/* Reads the section (any case) of the definition file and prepares the run;
   the numbers of input and of output labels come back in the two counts.
   While a run is open it answers VELDA_RUN_IS_OPEN and changes nothing. */
int32_t velda_initialize(velda_coupling* handle, const char* definition_file, const char* section, int32_t* input_count,
                         int32_t* output_count);
/* The label of input (is_output 0) or output (is_output 1) number index, from
   0, written into buffer of size bytes. */
int32_t velda_label(velda_coupling* handle, int32_t is_output, int32_t index, char* buffer, int32_t size);
/* Before the first step: the run starts at start_date (days since 30 December
   1899, the time of day as the fraction; the run keeps its length), takes the
   inputs and is evaluated at its start without advancing time; the outputs
   come back (-999 where there is none). The counts are those of the labels. */
int32_t velda_init_val(velda_coupling* handle, double start_date, const double* inputs, int32_t input_count,
                       double* outputs, int32_t output_count);
/* One interval of dt hours with the inputs given (they hold until changed). */
int32_t velda_time_step(velda_coupling* handle, double dt_hours, const double* inputs, int32_t input_count,
                        double* outputs, int32_t output_count);

/* Switches that may be set at any time and hold for every later call (0 off,
   any other on): hidden, no window, box or diagnostics line (no call ever
   waits on a question either way); no save, closing a run never saves it;
   debug, the program's debug flag. */
int32_t velda_run_hidden(velda_coupling* handle, int32_t hidden);
int32_t velda_no_save(velda_coupling* handle, int32_t no_save);
int32_t velda_enable_debug(velda_coupling* handle, int32_t debug);

#ifdef __cplusplus
}
#endif

#endif

#ifndef VELDA_COUPLING_CLIENT_H
#define VELDA_COUPLING_CLIENT_H
/* The step-wise coupling through a running velda server, as plain C.

   velda started with FILE= and RUN= and MEMORY, RTC1 or RTC2, or with
   -SERVER, runs without a window and serves the calls of
   velda_coupling_api.h on a Unix socket in the user's runtime folder
   ($XDG_RUNTIME_DIR, else /tmp/velda-<uid>): velda-<pid>.sock. It prints
   "VELDA_SOCKET=<path>" on its standard output when it is ready. It serves
   one client at a time; another is refused with VELDA_SERVER_BUSY. A client
   that sends no request within 10 s of connecting or of its last answer is
   let go (its run closed without saving), so that the others are served, and
   so is one whose request is longer than the server takes: its next call
   answers VELDA_CONNECTION_LOST, and its message gives the server's reason.

   Each velda_remote_* call does what the velda_* call of the same name does
   on the server's handle, with the same arguments and answers; an array
   handed in is sent whole, so it must hold as many elements as its count
   says (a negative count sends none). Closing the
   client closes the server's handle (a run still open is closed without
   saving) and frees the server for the next client; velda_client_end_server
   ends the server itself. The OpenMI component's calls through the same
   client are in velda_openmi_client.h.

   A failed call writes nothing back, except where its velda_* call says
   what it writes on a failure (the counts of velda_initialize, the count of
   velda_omi_get_values). */

#include "velda_coupling_api.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses of the connection besides those of velda_coupling_api.h. */
enum {
    VELDA_BAD_REQUEST = -51,     /* the server could not read the request */
    VELDA_UNKNOWN_CALL = -52,    /* the server knows no such call */
    VELDA_SERVER_BUSY = -53,     /* the server has a client already */
    VELDA_CONNECTION_LOST = -54, /* the connection failed or the server went away */
    VELDA_NO_SERVER = -55        /* nothing serves on that socket */
};

typedef struct velda_client velda_client;

/* Null when no connection could be made; *status (when not null) then says why. */
velda_client* velda_client_connect(const char* socket_path, int32_t* status);
void velda_client_close(velda_client* client);
/* The text of the last answer's message ("" after a success); owned by the client. */
const char* velda_client_last_message(const velda_client* client);
/* Ends the server once it has answered; the client is then of no further use. */
int32_t velda_client_end_server(velda_client* client);

int32_t velda_remote_set_database(velda_client* client, const char* database_file);
int32_t velda_remote_set_works(velda_client* client, int32_t works_id);
int32_t velda_remote_set_run(velda_client* client, int32_t run_id);
int32_t velda_remote_set_inputs(velda_client* client, const velda_exchange_item* items, int32_t count);
int32_t velda_remote_set_outputs(velda_client* client, const velda_exchange_item* items, int32_t count);
int32_t velda_remote_output_position(velda_client* client, int32_t index, int32_t* is_stream, int32_t* position);
int32_t velda_remote_get_initial_values(velda_client* client, double* inputs, int32_t input_count, double* outputs,
                                        int32_t output_count);
int32_t velda_remote_step(velda_client* client, double dt_hours, const double* inputs, int32_t input_count,
                          double* outputs, int32_t output_count);
int32_t velda_remote_step_text(velda_client* client, double dt_hours, const char* const* inputs, int32_t input_count,
                               char** outputs, int32_t output_count, int32_t output_size);
int32_t velda_remote_run_over(velda_client* client, int32_t* over);
int32_t velda_remote_elapsed_hours(velda_client* client, double* hours);
int32_t velda_remote_close_run(velda_client* client, int32_t rc);

/* The definition-file way and the switches. */
int32_t velda_remote_initialize(velda_client* client, const char* definition_file, const char* section,
                                int32_t* input_count, int32_t* output_count);
int32_t velda_remote_label(velda_client* client, int32_t is_output, int32_t index, char* buffer, int32_t size);
int32_t velda_remote_init_val(velda_client* client, double start_date, const double* inputs, int32_t input_count,
                              double* outputs, int32_t output_count);
int32_t velda_remote_time_step(velda_client* client, double dt_hours, const double* inputs, int32_t input_count,
                               double* outputs, int32_t output_count);
int32_t velda_remote_run_hidden(velda_client* client, int32_t hidden);
int32_t velda_remote_no_save(velda_client* client, int32_t no_save);
int32_t velda_remote_enable_debug(velda_client* client, int32_t debug);

#ifdef __cplusplus
}
#endif

#endif

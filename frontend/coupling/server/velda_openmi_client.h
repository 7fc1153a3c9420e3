#ifndef VELDA_OPENMI_CLIENT_H
#define VELDA_OPENMI_CLIENT_H
/* The OpenMI component through a running velda server, as plain C.

   The server gives each client a component handle of its own beside its
   coupling handle (closed, a run still open dropped unsaved, when the client
   goes). Each velda_remote_omi_* call does what the velda_omi_* call of the
   same name does on that handle, with the same arguments and answers; the
   message of the last answer is velda_client_last_message. */

#include "velda_coupling_client.h"
#include "velda_openmi_api.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t velda_remote_omi_initialize(velda_client* client, const char* database_file, int32_t works_id, int32_t run_id,
                                    int32_t base_run_id, int32_t start_condition, int32_t reuse, const char* run_name);
int32_t velda_remote_omi_time_horizon(velda_client* client, velda_omi_time_span* span);
int32_t velda_remote_omi_input_item_count(velda_client* client, int32_t* count);
int32_t velda_remote_omi_input_item(velda_client* client, int32_t index, velda_omi_exchange_item* item);
int32_t velda_remote_omi_output_item_count(velda_client* client, int32_t* count);
int32_t velda_remote_omi_output_item(velda_client* client, int32_t index, velda_omi_exchange_item* item);
int32_t velda_remote_omi_model_id(velda_client* client, char* buffer, int32_t size);
int32_t velda_remote_omi_model_description(velda_client* client, char* buffer, int32_t size);
int32_t velda_remote_omi_component_id(velda_client* client, char* buffer, int32_t size);
int32_t velda_remote_omi_component_description(velda_client* client, char* buffer, int32_t size);
int32_t velda_remote_omi_perform_time_step(velda_client* client);
int32_t velda_remote_omi_set_values(velda_client* client, const char* quantity_id, const char* element_id,
                                    const double* values, int32_t count);
int32_t velda_remote_omi_get_values(velda_client* client, const char* quantity_id, const char* element_id,
                                    double* values, int32_t capacity, int32_t* count);
int32_t velda_remote_omi_input_time(velda_client* client, double* time);
int32_t velda_remote_omi_current_time(velda_client* client, double* time);
int32_t velda_remote_omi_earliest_needed_time(velda_client* client, double* time);
int32_t velda_remote_omi_set_constants(velda_client* client, const velda_omi_constants* constants);
int32_t velda_remote_omi_missing_value(velda_client* client, double* value);
int32_t velda_remote_omi_finish(velda_client* client);
int32_t velda_remote_omi_dispose(velda_client* client);

#ifdef __cplusplus
}
#endif

#endif

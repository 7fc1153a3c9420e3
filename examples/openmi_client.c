/* A whole client of the OpenMI component, in C and through the public header
   only: it makes run 2 of the sample works from the start of run 1, lists the
   exchange items the works offers, and steps the run with a colder influent
   (12 °C where the profile has 15 °C), reading the effluent's ammonia and the
   last aerated stage's oxygen after every interval. Every other influent
   value stays the profile's. At the end it saves the run (or, when the last
   argument is "nosave", drops it).

     openmi_client PROGRAM_FOLDER ENGINE_FOLDER WORKS_DATABASE [STEPS [nosave]]

   The folders and the database are those of coupling_client.c. STEPS
   defaults to 8 (two hours of the run's quarter-hour steps). */

#include "velda_openmi_api.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { SAMPLE_WORKS = 1, NEW_RUN = 2, BASE_RUN = 1, AT_BASE_RUN_START = 0 };

static int failed(velda_omi* handle, const char* call, int32_t status)
{
    if (status == VELDA_OK)
        return 0;
    fprintf(stderr, "%s answered %d: %s\n", call, (int)status, velda_omi_last_message(handle));
    return 1;
}

/* Fetches every item (only fetched items take part) and prints the first of each kind. */
static int fetch_items(velda_omi* v)
{
    int32_t inputs = 0, outputs = 0;
    if (failed(v, "velda_omi_input_item_count", velda_omi_input_item_count(v, &inputs)) ||
        failed(v, "velda_omi_output_item_count", velda_omi_output_item_count(v, &outputs)))
        return 1;
    printf("%d input items, %d output items\n", (int)inputs, (int)outputs);
    velda_omi_exchange_item item;
    for (int32_t i = 0; i < inputs; ++i) {
        if (failed(v, "velda_omi_input_item", velda_omi_input_item(v, i, &item)))
            return 1;
        if (i == 0)
            printf("input 0: %s of %s, %s\n", item.quantity.id, item.element.id, item.quantity.unit.id);
    }
    for (int32_t i = 0; i < outputs; ++i) {
        if (failed(v, "velda_omi_output_item", velda_omi_output_item(v, i, &item)))
            return 1;
        if (i == 0)
            printf("output 0: %s of %s, %s\n", item.quantity.id, item.element.id, item.quantity.unit.id);
    }
    return 0;
}

/* The first value of an output item. */
static int read_value(velda_omi* v, const char* quantity, const char* element, double* value)
{
    int32_t count = 0;
    if (failed(v, "velda_omi_get_values", velda_omi_get_values(v, quantity, element, value, 1, &count)))
        return 1;
    return count == 1 ? 0 : 1;
}

static int drive(velda_omi* v, const char* database, int steps, int save)
{
    if (failed(v, "velda_omi_initialize",
               velda_omi_initialize(v, database, SAMPLE_WORKS, NEW_RUN, BASE_RUN, AT_BASE_RUN_START, 0,
                                    "Cold influent from the dry weather")))
        return 1;
    char id[VELDA_OMI_TEXT];
    if (failed(v, "velda_omi_model_id", velda_omi_model_id(v, id, sizeof id)))
        return 1;
    velda_omi_time_span horizon;
    if (failed(v, "velda_omi_time_horizon", velda_omi_time_horizon(v, &horizon)))
        return 1;
    printf("%s: %.4f to %.4f (modified Julian days)\n", id, horizon.start, horizon.finish);
    if (fetch_items(v))
        return 1;

    printf("%7s %14s %14s\n", "hours", "NH4 kg/m3", "DO kg/m3");
    const double cold = 273.15 + 12.0; /* K */
    for (int step = 1; step <= steps; ++step) {
        /* Set before the interval, it holds for that interval. */
        if (failed(v, "velda_omi_set_values", velda_omi_set_values(v, "T", "Influent", &cold, 1)) ||
            failed(v, "velda_omi_perform_time_step", velda_omi_perform_time_step(v)))
            return 1;
        double now = 0, ammonia = 0, oxygen = 0;
        if (failed(v, "velda_omi_current_time", velda_omi_current_time(v, &now)) ||
            read_value(v, "SNH", "Effluent", &ammonia) || read_value(v, "SO2", "Biological reactor: Stage 5", &oxygen))
            return 1;
        printf("%7.2f %14.7f %14.7f\n", (now - horizon.start) * 24.0, ammonia, oxygen);
    }

    /* Finishing saves the run where the steps have brought it; disposing alone drops it. */
    if (save && failed(v, "velda_omi_finish", velda_omi_finish(v)))
        return 1;
    if (failed(v, "velda_omi_dispose", velda_omi_dispose(v)))
        return 1;
    /* The run keeps NEW_RUN when that ID is free, else it took the next free one (its model ID says which). */
    printf(save ? "%s saved\n" : "%s dropped\n", id);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s PROGRAM_FOLDER ENGINE_FOLDER WORKS_DATABASE [STEPS [nosave]]\n", argv[0]);
        return 2;
    }
    const int steps = argc > 4 ? atoi(argv[4]) : 8;
    const int save = !(argc > 5 && strcmp(argv[5], "nosave") == 0);
    if (steps < 1) {
        fprintf(stderr, "STEPS must be a whole number above 0\n");
        return 2;
    }
    velda_omi* v = velda_omi_open(argv[1], argv[2]);
    if (v == NULL) {
        fprintf(stderr, "velda_omi_open: no handle could be made\n");
        return 1;
    }
    const int rc = drive(v, argv[3], steps, save);
    velda_omi_close(v);
    return rc;
}

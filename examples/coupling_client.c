/* A whole client of the step-wise coupling, in C and through the public header
   only: it opens the sample works' dry-weather run, and at every quarter-hour
   step reads the effluent's ammonia and the last aerated stage's oxygen and
   hands in that stage's KLa from a simple ammonia rule. At the end it saves
   the steps into the run, or drops them when the last argument is "nosave".

     coupling_client PROGRAM_FOLDER ENGINE_FOLDER WORKS_DATABASE [STEPS [nosave]]

   PROGRAM_FOLDER holds the program's own databases (build/share/velda),
   ENGINE_FOLDER the engine library (build/lib); WORKS_DATABASE is a copy of
   the sample works (build/share/velda/samples/SAMPLE.MDB with the influent
   profile beside it). STEPS defaults to 8 (two hours). */

#include "velda_coupling_api.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The sample's works, run, units and streams. */
enum { SAMPLE_WORKS = 1, DRY_WEATHER_RUN = 1, LAST_STAGE = 5 };
static const double STEP_HOURS = 0.25;

/* Reports a failed call with the handle's message; 1 when the call failed. */
static int failed(velda_coupling* handle, const char* call, int32_t status)
{
    if (status == VELDA_OK)
        return 0;
    fprintf(stderr, "%s answered %d: %s\n", call, (int)status, velda_last_message(handle));
    return 1;
}

/* The KLa (1/h) for the last stage: more air while the effluent's ammonia
   (g/m3) is above 1, less below, within 2 to 8. */
static double kla_for(double ammonia)
{
    double kla = 3.5 + 2.0 * (ammonia - 1.0);
    if (kla < 2.0)
        kla = 2.0;
    if (kla > 8.0)
        kla = 8.0;
    return kla;
}

static int drive(velda_coupling* v, const char* database, int steps, int save)
{
    if (failed(v, "velda_set_database", velda_set_database(v, database)) ||
        failed(v, "velda_set_works", velda_set_works(v, SAMPLE_WORKS)) ||
        failed(v, "velda_set_run", velda_set_run(v, DRY_WEATHER_RUN)))
        return 1;

    /* What the client hands in and what it reads back: a unit's value names
       its stage, a stream's is read at stage 1. */
    const velda_exchange_item inputs[] = {{"Biological reactor", "KLA_MAX", LAST_STAGE, 0}};
    const velda_exchange_item outputs[] = {
        {"Effluent", "AMMONIA", 1, 0},
        {"Effluent", "FLOW", 1, 0},
        {"Biological reactor", "DO", LAST_STAGE, 0},
    };
    enum { IN = sizeof inputs / sizeof inputs[0], OUT = sizeof outputs / sizeof outputs[0] };
    if (failed(v, "velda_set_inputs", velda_set_inputs(v, inputs, IN)) ||
        failed(v, "velda_set_outputs", velda_set_outputs(v, outputs, OUT)))
        return 1;

    double in[IN], out[OUT];
    if (failed(v, "velda_get_initial_values", velda_get_initial_values(v, in, IN, out, OUT)))
        return 1;
    printf("start: KLa of stage %d %.3f 1/h, effluent ammonia %.3f g/m3\n", LAST_STAGE, in[0], out[0]);
    printf("%7s %10s %12s %10s %10s\n", "hours", "KLa 1/h", "NH4 g/m3", "Q m3/h", "DO g/m3");

    for (int step = 1; step <= steps; ++step) {
        int32_t over = 0;
        if (failed(v, "velda_run_over", velda_run_over(v, &over)))
            return 1;
        if (over)
            break;
        in[0] = kla_for(out[0]);
        if (failed(v, "velda_step", velda_step(v, STEP_HOURS, in, IN, out, OUT)))
            return 1;
        double hours = 0;
        velda_elapsed_hours(v, &hours);
        printf("%7.2f %10.3f %12.4f %10.1f %10.4f\n", hours, in[0], out[0], out[1], out[2]);
    }

    /* -100 drops the steps; any other code saves them into the run. */
    if (failed(v, "velda_close_run", velda_close_run(v, save ? 0 : -100)))
        return 1;
    printf(save ? "run %d saved\n" : "run %d closed without saving\n", DRY_WEATHER_RUN);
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

    velda_coupling* v = velda_open(argv[1], argv[2]);
    if (v == NULL) {
        fprintf(stderr, "velda_open: no handle could be made\n");
        return 1;
    }
    /* No window, box or diagnostics line: every failure comes back as a status. */
    velda_run_hidden(v, 1);
    const int rc = drive(v, argv[3], steps, save);
    velda_close(v); /* a run still open is closed without saving */
    return rc;
}

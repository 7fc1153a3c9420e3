/*
 * Public interface of the simulation engine library libvelda32v5.so.
 *
 * Every argument passes by reference: scalars as pointers, arrays as the address
 * of their first element. Integers are 32-bit, reals are double precision.
 * Element numbers in the comments count from 1, as the arrays are laid out.
 */
#ifndef VELDA32V5_H
#define VELDA32V5_H

#include <stdint.h>

#if defined(VELDA_ENGINE_BUILD)
#define VELDA_API __attribute__((visibility("default")))
#else
#define VELDA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Sizes of the records that cross the boundary. */
enum {
  VELDA_STREAM_RECORD_LENGTH = 93,   /* flow, temperature, pH, 90 components */
  VELDA_PROCESS_RECORD_LENGTH = 11,  /* 3 inlets, 3 outlets, 4 slice starts, ModelCode */
  VELDA_FEED_RECORD_LENGTH = 3,      /* stream, start in InfluentData, kind */
  VELDA_FEED_BLOCK_LENGTH = 186,     /* two stream records per feed: call start and call end */
  VELDA_INTEGER_CONTROL_LENGTH = 6,
  VELDA_REAL_CONTROL_LENGTH = 211
};

/* IntegerControl elements (1-based). */
enum {
  VELDA_IC_METHOD = 1,          /* IntegratorMethod in; -1 out when it names no integrator */
  VELDA_IC_STATUS = 2,          /* kind of call in; EngineStatus out */
  VELDA_IC_RECYCLE = 5,         /* RecycleCalculation: 0 = one output pass */
  VELDA_IC_MAX_PASSES = 6       /* bound of the recycle passes */
};

/* RealControl elements (1-based). */
enum {
  VELDA_RC_RELTOL = 1,
  VELDA_RC_ABSTOL = 2,
  VELDA_RC_INITIAL_STEP = 3,
  VELDA_RC_MIN_STEP = 4,
  VELDA_RC_MAX_STEP = 5,
  VELDA_RC_LAST_STEP = 6,
  VELDA_RC_BOD_VOLATILE_SOLIDS = 7,
  VELDA_RC_BOD_BIOMASS = 8,
  VELDA_RC_AMBIENT_TEMPERATURE = 9,
  VELDA_RC_CONVERGENCE_TOLERANCE = 10,
  VELDA_RC_INDUSTRIAL_SWITCH = 11,
  /* the first of 20 values, one per industrial compound, of each property */
  VELDA_RC_MOLECULAR_WEIGHT = 12,
  VELDA_RC_BOILING_POINT = 32,
  VELDA_RC_MOLAR_VOLUME = 52,
  VELDA_RC_HENRY_CONSTANT = 72,
  VELDA_RC_DIFFUSIVITY = 92,
  VELDA_RC_OCTANOL_WATER = 112,
  VELDA_RC_INHIBITION = 132,
  VELDA_RC_RATE_A = 152,
  VELDA_RC_RATE_B = 172,
  VELDA_RC_RATE_C = 192
};

/* EngineStatus values returned in IntegerControl element 2. */
enum {
  VELDA_STATUS_RELEASE = 0,
  VELDA_STATUS_SUCCESS = 2,           /* or -2 */
  VELDA_STATUS_INPUT_ERROR = 3,       /* storage or input error */
  VELDA_STATUS_TOLERANCE = 4,         /* accuracy not reached at the minimum step */
  VELDA_STATUS_NO_PROGRESS = 5        /* the step no longer changes the time */
};

/* Model codes with a role in the driver. */
enum {
  VELDA_MODEL_AMBIENT = 30000,
  VELDA_MODEL_USER = 4000
};

/*
 * One call releases (status word 0), starts (1 or -1) or continues (any other
 * value) a run and integrates from *tStart to *tEnd. tStart and tEnd may point
 * at the same variable.
 */
VELDA_API void K5404(double* tStart, double* tEnd,
                     int32_t* nProcesses, int32_t* nStreams, int32_t* nFeeds,
                     int32_t* nStates, int32_t* nOutputs, int32_t* nParameters,
                     int32_t* nOperations, int32_t* nInfluentData,
                     int32_t* CalculationOrder, int32_t* ProcessTable,
                     int32_t* FeedTable, double* InfluentData,
                     double* ParameterArray, double* OperationArray,
                     double* StreamTable, double* StateVector, double* OutputArray,
                     int32_t* IntegerControl, double* RealControl);

/* The calculation order of the units for the output pass, computed from the ProcessTable. */
VELDA_API void Order(int32_t* nProcesses, int32_t* nStreams,
                     int32_t* CalculationOrder, int32_t* ProcessTable);

#ifdef __cplusplus
}
#endif

#endif /* VELDA32V5_H */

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
  VELDA_STREAM_RECORD_LENGTH = 93,  /* flow, temperature, pH, 90 components */
  VELDA_PROCESS_RECORD_LENGTH = 11, /* 3 inlets, 3 outlets, 4 slice starts, ModelCode */
  VELDA_FEED_RECORD_LENGTH = 3,     /* stream, start in InfluentData, kind */
  VELDA_FEED_BLOCK_LENGTH = 186,    /* two stream records per feed: call start and call end */
  VELDA_INTEGER_CONTROL_LENGTH = 6,
  VELDA_REAL_CONTROL_LENGTH = 211
};

/* ProcessRecord fields (1-based). */
enum {
  VELDA_PR_INLET_1 = 1, /* inlets 1 to 3 and outlets 1 to 3: stream numbers, 0 for none */
  VELDA_PR_INLET_2 = 2,
  VELDA_PR_INLET_3 = 3,
  VELDA_PR_OUTLET_1 = 4,
  VELDA_PR_OUTLET_2 = 5,
  VELDA_PR_OUTLET_3 = 6,
  VELDA_PR_PARAMETER_START = 7, /* the unit's slices: first element, 0 for none */
  VELDA_PR_OPERATION_START = 8,
  VELDA_PR_STATE_START = 9,
  VELDA_PR_OUTPUT_START = 10,
  VELDA_PR_MODEL_CODE = 11
};

/* StreamRecord elements (1-based): flow, temperature, pH, then the components, of
   which the first 44 are the standard determinands (element 3 + c holds determinand c). */
enum {
  VELDA_SR_FLOW = 1,
  VELDA_SR_TEMPERATURE = 2,
  VELDA_SR_PH = 3,
  VELDA_SR_VFA = 4, /* the first component */
  VELDA_SR_SOL_BOD = 5,
  VELDA_SR_SOL_INERT_COD = 6,
  VELDA_SR_PART_BOD = 7,
  VELDA_SR_PART_INERT_COD = 8,
  VELDA_SR_VOL_S = 9,
  VELDA_SR_NON_VOL_S = 10,
  VELDA_SR_SOL_NH3 = 11,
  VELDA_SR_SOL_NO3 = 12,
  VELDA_SR_SOL_ORG_N = 13,
  VELDA_SR_PART_ORG_N = 14,
  VELDA_SR_SOL_PO4 = 15,
  VELDA_SR_SOL_O2 = 16,
  VELDA_SR_PHB_IN_VP_REM = 17,
  VELDA_SR_PHB_IN_NVP_REM = 18,
  VELDA_SR_POLYP_IN_VP_REM = 19,
  VELDA_SR_POLYP_IN_NVP_REM = 20,
  VELDA_SR_V_AUTO = 21,
  VELDA_SR_NV_AUTO = 22,
  VELDA_SR_V_HET = 23,
  VELDA_SR_NV_HET = 24,
  VELDA_SR_VP_REM = 25,
  VELDA_SR_NVP_REM = 26,
  VELDA_SR_MEOH = 27,
  VELDA_SR_MEP = 28,
  VELDA_SR_ALKALINITY = 29,
  VELDA_SR_TDS = 30,
  VELDA_SR_NO2 = 31,
  VELDA_SR_SOLUBLE_METAL = 32,
  VELDA_SR_GLY_VIA_PAO = 33,
  VELDA_SR_GLY_N_VIA_PAO = 34,
  VELDA_SR_GLY_VIA_GBAC = 35,
  VELDA_SR_GLY_N_VIA_GBAC = 36,
  VELDA_SR_XVIG = 37,
  VELDA_SR_XNVG = 38,
  VELDA_SR_PHVG = 39,
  VELDA_SR_PHNG = 40,
  VELDA_SR_DOC = 41,
  VELDA_SR_SNDON = 42,
  VELDA_SR_XNDON = 43,
  VELDA_SR_XPO4 = 44,
  VELDA_SR_XNDPO4 = 45,
  VELDA_SR_SORGPO4 = 46,
  VELDA_SR_SORGNDPO4 = 47
};

/* IntegerControl elements (1-based). */
enum {
  VELDA_IC_METHOD = 1, /* IntegratorMethod in; -1 out when it names no integrator */
  VELDA_IC_STATUS = 2, /* kind of call in; EngineStatus out */
  VELDA_IC_NOISE_SEED =
      3,                /* seed of the sensors' measurement noise in a run; the front end sends 0 */
  VELDA_IC_RESTART = 4, /* in, on a continuing call: nonzero when the caller changed the works
                           since the last call (a unit's value handed in), so that the
                           integrators start afresh from the states given */
  VELDA_IC_RECYCLE = 5, /* RecycleCalculation: 0 = one output pass */
  VELDA_IC_MAX_PASSES = 6 /* bound of the recycle passes */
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
  VELDA_STATUS_SUCCESS = 2,     /* or -2 */
  VELDA_STATUS_INPUT_ERROR = 3, /* storage or input error */
  VELDA_STATUS_TOLERANCE = 4,   /* accuracy not reached at the minimum step */
  VELDA_STATUS_NO_PROGRESS = 5  /* the step no longer changes the time */
};

/* What ended the integration of a call that failed with status 4 or 5 (StopCause). */
enum {
  VELDA_STOP_UNKNOWN = 0,      /* the method said no more than its status */
  VELDA_STOP_WORK_BUDGET = 1,  /* the call's work budget, or the method's own limit of
                                  steps or evaluations for one call, was spent */
  VELDA_STOP_NOT_FINITE = 2,   /* rates or states not finite at the states tried */
  VELDA_STOP_STABILITY = 3,    /* a fixed step outside the method's stability interval */
  VELDA_STOP_SMALLEST_STEP = 4 /* the error test or the corrector failed at the smallest
                                  step the method allows */
};

/* Model codes with a role in the driver. */
enum { VELDA_MODEL_AMBIENT = 30000, VELDA_MODEL_USER = 4000 };

/*
 * One call releases (status word 0), starts (1 or -1) or continues (any other
 * value) a run and integrates from *tStart to *tEnd. tStart and tEnd may point
 * at the same variable.
 */
VELDA_API void K5404(double* tStart, double* tEnd, int32_t* nProcesses, int32_t* nStreams,
                     int32_t* nFeeds, int32_t* nStates, int32_t* nOutputs, int32_t* nParameters,
                     int32_t* nOperations, int32_t* nInfluentData, int32_t* CalculationOrder,
                     int32_t* ProcessTable, int32_t* FeedTable, double* InfluentData,
                     double* ParameterArray, double* OperationArray, double* StreamTable,
                     double* StateVector, double* OutputArray, int32_t* IntegerControl,
                     double* RealControl);

/*
 * For a caller that steps several runs on one thread in turn: the run that the next
 * calls of K5404 on this thread start, continue or release is the one of *key (any
 * number the caller chooses; 0 before any selection). The run selected before waits,
 * untouched, until its key is selected again. DropRun frees the run of *key, whether
 * selected or waiting, and leaves the selection as it is.
 */
VELDA_API void SelectRun(const int64_t* key);
VELDA_API void DropRun(const int64_t* key);

/*
 * The bytes of work arrays that the calling thread's last start call of K5404 sized its
 * run at (its method's layout for the works' states, outputs and streams), whether it
 * could allocate them or not: a start refused with status 3 because the works are too
 * large for its method's work arrays (larger than the machine's memory) reports what
 * it would have needed. 0 before any start call.
 */
VELDA_API void WorkAreaSize(double* bytes);

/*
 * After a call of K5404 on this thread that failed with status 4 or 5: the units whose
 * states weigh most against the run's tolerances where the integration stopped,
 * heaviest first. A unit's weight is the largest |dy/dt| / (rtol |y| + atol) of its
 * states, in tolerances per hour (infinite for a state or derivative that is not a
 * number). *count in: the room in units and weights; out: the entries written. Units
 * are ProcessTable positions (1-based). Nothing after a call that did not fail.
 */
VELDA_API void FailedStates(int32_t* count, int32_t* units, double* weights);

/*
 * After a call of K5404 on this thread that failed with status 4 or 5: what ended its
 * integration, a VELDA_STOP_ value (of the first segment that failed). VELDA_STOP_UNKNOWN
 * after a call that did not fail.
 */
VELDA_API void StopCause(int32_t* cause);

/*
 * The partner settler's summary of its effluent (13 values: flow, temperature, pH,
 * phosphate, total phosphorus, particulate COD, particulate organic nitrogen, ammonia,
 * alkalinity, suspended solids, turbidity, conductivity, 0) as the current run last
 * saved it. Element 1 of the buffer names the unit by its ProcessTable position, or
 * at 0 or below asks for the first unit that saved one; zeros when there is none.
 */
VELDA_API void GetSedOutput(double* buffer);

/*
 * The messages of the calling thread's run since its start call: what a start check
 * refused and why, and the integrators' message records, one record a line. *length in:
 * the buffer's size; out: the characters of the whole text (without the terminating
 * zero). The buffer receives as much of the text as fits, always zero-terminated; a
 * null buffer or a size of 0 only asks for the length.
 */
VELDA_API void EngineMessages(char* buffer, int32_t* length);

/*
 * Intermittent-decant tank geometry, for the front end's unit module. The tank has a
 * BaseLength by BaseWidth floor; both long walls, and SidewallShape (0, 1 or 2) of the end
 * walls, slope outwards at SidewallSlope m per m of height.
 * VOLUME1: the volume held to the given depth (m3).
 * IDEADEPTH: the depth at which the tank holds the given volume (m); 0 for a volume of 0 or
 * less on sloping walls, and -1 for a tank it cannot solve (a floor of no length or width,
 * a negative slope on which the iteration does not converge).
 */
VELDA_API double VOLUME1(double* BaseLength, double* BaseWidth, double* SidewallShape,
                         double* SidewallSlope, double* Depth);
VELDA_API double IDEADEPTH(double* BaseLength, double* BaseWidth, double* SidewallShape,
                           double* SidewallSlope, double* Volume);

/* The calculation order of the units for the output pass, computed from the ProcessTable. */
VELDA_API void Order(int32_t* nProcesses, int32_t* nStreams, int32_t* CalculationOrder,
                     int32_t* ProcessTable);

/*
 * Slice layouts that the front end packs and the engine reads.
 * The ProcessRecord's inlets and outlets as ranges of three.
 */
enum { VELDA_PR_FIRST_INLET = VELDA_PR_INLET_1, VELDA_PR_FIRST_OUTLET = VELDA_PR_OUTLET_1 };

/* The generic layered final settler, version 3 (model code 711). */
enum {
  VELDA_SETTLER3_MODEL_CODE = 711,
  VELDA_SETTLER3_LAYER_VALUES =
      46, /* per layer: 44 determinands, non-settleable solids, temperature */
  VELDA_SETTLER3_VOLATILE_SOLIDS = 6, /* elements within a layer */
  VELDA_SETTLER3_NON_VOLATILE_SOLIDS = 7,
  VELDA_SETTLER3_OXYGEN = 13,
  VELDA_SETTLER3_NON_SETTLEABLE = 45,
  VELDA_SETTLER3_LAYER_TEMPERATURE = 46,
  VELDA_SETTLER3_MAX_LAYERS = 100,
  VELDA_SETTLER3_PARAMETERS = 15, /* parameter slice; the wastage integral follows the layers */
  VELDA_SETTLER3_OPERATIONS = 6   /* values of the operation slice that the engine reads */
};

/* The primary tank of model 3 (model code 203): stages of 44 determinands, the
 * non-settleable parts of the 28 particulate ones and the temperature. */
enum {
  VELDA_PRIMARY3_MODEL_CODE = 203,
  VELDA_PRIMARY3_STAGE_VALUES = 73,
  VELDA_PRIMARY3_PARAMETERS = 11,
  VELDA_PRIMARY3_OPERATIONS = 1
};

/* The industrial client's layered final settler: per layer the 64 determinands, the
 * non-settleable solids and the temperature; the wastage integral follows the layers. */
enum { VELDA_INDUSTRIAL_SETTLER_MODEL_CODE = 731, VELDA_INDUSTRIAL_SETTLER_LAYER_VALUES = 66 };

/* The primary settling tank on the 64-determinand set (model 4): each stage adds the
 * 20 industrial compounds before the temperature, 93 values in all; parameters and
 * operations as model 3. */
enum { VELDA_PRIMARY64_MODEL_CODE = 204, VELDA_PRIMARY64_STAGE_VALUES = 93 };

/* The other settling tanks' slices: values per stage or layer, the states after them. */
enum {
  VELDA_PRIMARY1_STAGE_VALUES = 12, /* model code 201 */
  VELDA_PRIMARY2_STAGE_VALUES = 19, /* model code 202 */
  VELDA_OTTERPOHL_STATES =
      66, /* model codes 210 and 211: 64 determinands, lag or age, temperature */
  VELDA_FOUR_LAYER_VALUES = 10,        /* model code 701: four layers, the wastage integral at 41 */
  VELDA_OWN_SETTLER_LAYER_VALUES = 11, /* model codes 702 and 713 */
  VELDA_OWN_SETTLER2_LAYER_VALUES = 12, /* model codes 703, 704, 706, 714 to 716 */
  VELDA_SETTLER4_LAYER_VALUES = 22,     /* model code 705 */
  VELDA_GENERIC_LAYER_VALUES = 25,      /* model code 710 */
  VELDA_REACTIVE3_TRAILING_STATES =
      2, /* model code 715: the tank temperature, then the wastage integral */
  VELDA_LAMELLA_LAYER_VALUES = 66, /* model code 732 */
  VELDA_PARTNER_STAGE_VALUES = 76, /* model code 4101; one value follows the stages */
  VELDA_SED_OUTPUT_VALUES = 13,    /* GetSedOutput's buffer */
  VELDA_VIABILITY_OUTPUTS = 2      /* 701 to 703: the next update's time and the interval */
};

/* The reactive layered settlers on the IWA models (model codes 717 to 720): the settler
 * temperature, then the layers of values below, then the wastage integral. */
enum {
  VELDA_REACTIVE_ASM1_LAYER_VALUES = 14, /* model code 717: 13 ASM1 values, non-settleable solids */
  VELDA_REACTIVE_ASM2D_LAYER_VALUES =
      18, /* model codes 718, 719: 17 ASM2d values, non-settling solids */
  VELDA_REACTIVE_ASM3_LAYER_VALUES =
      15, /* model code 720: 13 ASM3 values, phosphate, non-settleable solids */
  VELDA_REACTIVE_ASM_PARAMETERS = 16, /* the front end's slice; the engine reads 1 to 15 */
  VELDA_REACTIVE_ASM_OPERATIONS = 6   /* values of the operation slice that the engine reads */
};

/* Values per stage of the ASM1 and ASM3 lanes: the components and the stage's aeration integral. */
enum { VELDA_ASM1_LANE_STAGE_VALUES = 14, VELDA_ASM3_LANE_STAGE_VALUES = 15 };

/* The generation-5 lanes on the engine's own kinetics (model codes 505 and 508, ditch
 * 605): values per stage (ten model values, the stored phosphorus, the stage's aeration
 * integral); the wastage integral follows the stages. */
enum { VELDA_OWN5_LANE_STAGE_VALUES = 12 };

/* The ASM2 family's lanes (model codes 520 to 525) and oxidation ditches (620 to 624):
 * values per stage (the components and the stage's aeration integral) of the
 * 22-component set (520 to 522) and of the 17-component set (523 to 525), the kinetic
 * blocks of ASM2 and its variants A to C and of ASM2d and variant W, and the operation
 * values ahead of the aeration arrays (wastage, then the metal dose). The ditches on ASM1
 * and ASM3 (610, 630) keep the lanes' stage blocks and their six leading operations. */
enum {
  VELDA_ASM2_LANE_STAGE_VALUES = 23,
  VELDA_ASM2C_LANE_STAGE_VALUES = 18,
  VELDA_ASM2_KINETIC_PARAMETERS = 78,
  VELDA_ASM2D_KINETIC_PARAMETERS = 80,
  VELDA_ASM2_LEADING_OPERATIONS = 9,
  VELDA_ASM1_LEADING_OPERATIONS = 6
};

/* Storage, sewer and instrument units: slice lengths that the front end packs.
 * Storm tanks (101 to 103), blind storm tanks (151 to 153), in-line (31) and off-line
 * (41) storage: 18 parameters, 2 operation values; the in-line tank has 2 output
 * slots (slot 2 its emptying time). Catchments (51, 52): 3 parameters, 14 operation
 * values, 19 output slots (17 the release flow, 19 the emptying time). Sensors (1901
 * to 1904): 4 parameters (kind, number, stage, variable), 6 operation values, 7
 * output slots. The black box (1201): 5 parameters per standard determinand. */
enum {
  VELDA_STORM_STATES_1 = 17,
  VELDA_STORM_STATES_2 = 26,
  VELDA_STORM_STATES_3 = 103,
  VELDA_STORM_STATES_4 = 123, /* model 3 and Ind1..Ind20 (the storm tank with metals) */
  VELDA_STORM_PARAMETERS_4 = 17,
  VELDA_STORM_PARAMETERS = 18,
  VELDA_STORM_OPERATIONS = 2,
  VELDA_INLINE_OUTPUTS = 2,
  VELDA_CATCHMENT_STATES_1 = 28,
  VELDA_CATCHMENT_STATES_2 = 49,
  VELDA_CATCHMENT_PARAMETERS = 3,
  VELDA_CATCHMENT_OPERATIONS = 14,
  VELDA_CATCHMENT_OUTPUTS = 19,
  VELDA_SENSOR_PARAMETERS = 4,
  VELDA_SENSOR_OPERATIONS = 6,
  VELDA_SENSOR_OUTPUTS = 7,
  VELDA_BLACK_BOX_PARAMETERS = 220,
  VELDA_MONITOR_STATES = 129
};

/* Anaerobic digestion: slice lengths that the front end packs. The ADM1 digesters (851
 * to 853): 124 parameters (the vessel volume, then the kinetic block), 34 operation
 * values, 43 states (volume, temperature, the 41 ADM1 states), and 10, 16 or 17 output
 * slots by form; the second and third forms receive their output slice from slot 11 on
 * in their derivative routine. Converters: 10 operation values (861), 8 (871), 144
 * (5901). Mesophilic digester 1 (801): 3 parameters, 7 states. Models 2 and 2B (802,
 * 803): 8 parameters, 3 or 4 operation values, 19 or 21 states, 12 output slots; both
 * read the doubly charged cation from operation slot 2, and 2B its retention-time flow
 * from slot 4. The COD-loading digester (804): 13 parameters, 12 states. */
enum {
  VELDA_ADM1_PARAMETERS = 124,
  VELDA_ADM1_OPERATIONS = 34,
  VELDA_ADM1_STATES = 43,
  VELDA_ADM1_OUTPUTS_ODE = 10,
  VELDA_ADM1_OUTPUTS_PH = 16,
  VELDA_ADM1_OUTPUTS_PH_H2 = 17,
  VELDA_ASM1_TO_ADM1_OPERATIONS = 10,
  VELDA_ADM1_TO_ASM1_OPERATIONS = 8,
  VELDA_FOOD_CONVERTER_OPERATIONS = 144,
  VELDA_MAD1_PARAMETERS = 3,
  VELDA_MAD1_STATES = 7,
  VELDA_MAD2_PARAMETERS = 8,
  VELDA_MAD2_OPERATIONS = 3,
  VELDA_MAD2B_OPERATIONS = 4,
  VELDA_MAD2_STATES = 19,
  VELDA_MAD2B_STATES = 21,
  VELDA_MAD2_OUTPUTS = 12,
  VELDA_COD_LOADING_PARAMETERS = 13,
  VELDA_COD_LOADING_STATES = 12
};

/*
 * Optimisation: the minimisers, fit criteria and bound transforms that the front end's
 * calibration and optimisation studies call. The records below are filled by the front
 * end and only read by the engine.
 */

/* One calibrated or optimised parameter (48 bytes). */
typedef struct OptimParameter {
  int16_t processId;   /* unit that owns the parameter */
  int16_t unitIndex;   /* index within its module */
  int16_t model;       /* model number of the unit */
  int16_t processType; /* ProcessTypeCode of the unit */
  int16_t stage;
  int16_t
      parameter; /* parameter number; in optimisation -1 capital, -2 operating, -3 net present cost */
  union {
    struct {
      int16_t first; /* calibration: first linked entry */
      int16_t count; /* and the number of linked entries */
    } linked;
    int32_t unused; /* optimisation: left 0 */
  } links;
  double best;  /* best value found so far */
  double lower; /* bounds, in the units of the parameter vector */
  double upper;
  double costWeight; /* optimisation only */
} OptimParameter;

/* One measured value and its simulated counterpart (64 bytes). */
typedef struct CriterionPoint {
  double observed;
  double simulated; /* at the time of the observation */
  double lower;     /* acceptable band, for the bounded measure */
  double upper;
  double weight;
  double time;        /* hours */
  int16_t sourceKind; /* 0 stream, 1 process unit */
  int16_t source;     /* stream ID (kind 0) or model number (kind 1) */
  int16_t processType;
  int16_t unitIndex;
  int16_t stage;
  int16_t output;
  int32_t unused;
} CriterionPoint;

/* One constrained output of an optimisation (64 bytes); value, bounds and weight are read. */
typedef struct OptConstraint {
  double reserved;
  double value; /* the quantity compared with the bounds */
  double lower;
  double upper;
  double weight;
  double reserved2;
  int16_t sourceKind;
  int16_t source;
  int16_t processType;
  int16_t unitIndex;
  int16_t stage;
  int16_t output;
  int32_t unused;
} OptConstraint;

/* CriterionType: the measure of Criteria. */
enum {
  VELDA_CRITERION_LEAST_SQUARES = 0,
  VELDA_CRITERION_ABSOLUTE = 1,
  VELDA_CRITERION_MIN_MAX = 2,
  VELDA_CRITERION_BOUNDED = 3
};

/* State codes of the minimisers (caller-owned; codes of 11 and more ask for the value at
   the point the minimiser placed, then a call again). */
enum {
  VELDA_OPTIM_START = 0, /* in: start a study; out: converged */
  VELDA_OPTIM_CONVERGED = 0,
  VELDA_OPTIM_LIMIT = 1,      /* evaluation limit reached; passed back in, continues */
  VELDA_OPTIM_NO_STORAGE = 2, /* work storage not obtained; nothing is held */
  VELDA_OPTIM_RELEASE = -1,   /* in: final call, releases the study */
  VELDA_OPTIM_FIRST_REQUEST = 11
};

/* A value that the drivers give a point outside the bounds. */
#define VELDA_OPTIM_POOR_VALUE 1.0E37

/*
 * Nelder-Mead simplex by reverse communication. The point to evaluate is always in
 * ptemp; the best point is not handed back (the caller keeps it as values come in).
 * Converged (state 0) when the values' relative spread is below the tolerance and every
 * vertex lies within the tolerance of the best one, coordinate by coordinate, relative
 * to the best vertex's coordinate (or to the bounds' range times the tolerance near 0).
 */
VELDA_API void Simplex(const int32_t* n, const double* tolerance, int32_t* count,
                       const int32_t* limit, int32_t* state, double* ptemp, const double* value,
                       const OptimParameter* tparam);

/*
 * Principal-axis minimiser by reverse communication. x holds the start and, on
 * convergence, the best point with its value in *fmin; the point to evaluate is in t.
 * The call that delivers the starting point's value rewrites *tolerance and *stepBound.
 * Before it reports convergence it asks (state 800) for the best point moved the
 * tolerance (plus sqrt(eps) of the point's length) either way along each parameter; a
 * better value there resumes the search.
 */
VELDA_API void Praxis(const int32_t* n, double* tolerance, double* stepBound, double* x,
                      double* fmin, int32_t* count, const int32_t* limit, int32_t* state, double* t,
                      const double* value, const OptimParameter* tparam);

/* The fit of m points by the measure of *type; 0 for an unknown type or no points. */
VELDA_API double Criteria(const int32_t* type, const CriterionPoint* tdata, const int32_t* m);

/* Weighted bound violations of m constraints plus the cost-weighted parameter values. */
VELDA_API double OptCriteria(const OptConstraint* tdata, const int32_t* m,
                             const OptimParameter* tparam, const double* value, const int32_t* n);

/* Any real into the open interval of each parameter's bounds, and the tangent back;
   din and dout may be the same vector. */
VELDA_API void ConvertBound(const double* din, double* dout, const OptimParameter* tparam,
                            const int32_t* n);
VELDA_API void ConvertBound2(const double* din, double* dout, const OptimParameter* tparam,
                             const int32_t* n);

#ifdef __cplusplus
}
#endif

/* The front end's view and the engine's of the records cannot drift apart. */
#ifdef __cplusplus
#include <cstddef>
static_assert(sizeof(OptimParameter) == 48 && offsetof(OptimParameter, parameter) == 10 &&
                  offsetof(OptimParameter, links) == 12 && offsetof(OptimParameter, best) == 16 &&
                  offsetof(OptimParameter, lower) == 24 && offsetof(OptimParameter, upper) == 32 &&
                  offsetof(OptimParameter, costWeight) == 40,
              "OptimParameter layout");
static_assert(sizeof(CriterionPoint) == 64 && offsetof(CriterionPoint, simulated) == 8 &&
                  offsetof(CriterionPoint, lower) == 16 && offsetof(CriterionPoint, upper) == 24 &&
                  offsetof(CriterionPoint, weight) == 32 && offsetof(CriterionPoint, time) == 40 &&
                  offsetof(CriterionPoint, sourceKind) == 48 &&
                  offsetof(CriterionPoint, output) == 58 && offsetof(CriterionPoint, unused) == 60,
              "CriterionPoint layout");
static_assert(sizeof(OptConstraint) == 64 && offsetof(OptConstraint, value) == 8 &&
                  offsetof(OptConstraint, lower) == 16 && offsetof(OptConstraint, upper) == 24 &&
                  offsetof(OptConstraint, weight) == 32 &&
                  offsetof(OptConstraint, sourceKind) == 48,
              "OptConstraint layout");
#else
#include <stddef.h>
_Static_assert(sizeof(OptimParameter) == 48 && offsetof(OptimParameter, lower) == 24 &&
                   offsetof(OptimParameter, upper) == 32 &&
                   offsetof(OptimParameter, costWeight) == 40,
               "OptimParameter layout");
_Static_assert(sizeof(CriterionPoint) == 64 && offsetof(CriterionPoint, weight) == 32,
               "CriterionPoint layout");
_Static_assert(sizeof(OptConstraint) == 64 && offsetof(OptConstraint, weight) == 32,
               "OptConstraint layout");
#endif

#endif /* VELDA32V5_H */

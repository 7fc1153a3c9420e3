/*
 * Entries of the user-model plug-in library libvelda_user.so, which the engine
 * links when it is loaded. A site builds its own library with these two entries;
 * the engine calls them for every unit whose ModelCode is 4000.
 *
 * Every argument passes by reference. A stream argument of a connection that the
 * unit does not have refers to a scratch record of the engine: neither read it
 * nor rely on what is written into it.
 */
#ifndef VELDA_USER_H
#define VELDA_USER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Derivative entry: writes the unit's derivative slice D. */
void USER(double* in1, double* in2, double* in3, double* out1, double* out2, double* out3,
          int32_t* modelCode, int32_t* nStages, int32_t* nRecycles, double* unitSpecification,
          double* kineticCalibration, double* switchingParameters, double* stoichiometry,
          double* recycles, double* distribution, double* operationValues, double* states,
          double* derivatives, double* outputs, double* bodOfVolatileSolids, double* bodOfBiomass,
          double* time);

/* Output entry: writes the outlet records and the unit's output slice. */
void USERS(double* in1, double* in2, double* in3, double* out1, double* out2, double* out3,
           int32_t* modelCode, int32_t* nStages, int32_t* nRecycles, double* unitSpecification,
           double* kineticCalibration, double* switchingParameters, double* stoichiometry,
           double* recycles, double* distribution, double* operationValues, double* states,
           double* outputs, double* bodOfVolatileSolids, double* bodOfBiomass, double* time);

#ifdef __cplusplus
}
#endif

#endif /* VELDA_USER_H */

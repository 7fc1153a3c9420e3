#pragma once
// Control routines of the biofilm reactors: trickling filters (CONTBFIL), aerated
// filters (CONTBAF, SETBAF, GETCONTROLBAF), fluidised beds (CONTBFB) and rotating and
// submerged contactors (CONTRBC, which CONTSBC is). A measurement reads the liquid
// block of one stage of the reactor's state slice (12 values on the own kinetics, 13 on
// ASM1); the aerated filters' air flow is the one manipulated quantity.
//
// Which code runs which routine is one table (kBiofilmControlRows in the .cpp): a
// reactor kind that comes later adds its rows there.

#include <cstdint>

#include "control/control_families.h"

namespace velda::engine {

enum class BiofilmKinetics { Own, Asm1 };

// A liquid block's quantity: own kinetics codes 1-7; ASM1 codes 1-7 and, with c the
// reactor's last common code, c+1 soluble COD, c+2 total COD, c+3 Kjeldahl nitrogen.
// fv, fb: the volatile-solids and biomass factors. 0 for a code outside the table.
double biofilm_liquid_value(int32_t code, BiofilmKinetics k, const CheckedSlice& block, int32_t c,
                            double fv, double fb);

// The 1-based state position where stage `stage`'s liquid block starts.
int64_t trickling_liquid(BiofilmKinetics k, int32_t stage, const CheckedSlice& P1);
int64_t aerated_liquid(BiofilmKinetics k, int32_t stage, const CheckedSlice& P1);
int64_t bed_liquid(BiofilmKinetics k, const CheckedSlice& P1);
int64_t contactor_liquid(BiofilmKinetics k, int32_t stage, const CheckedSlice& P1);

// 301: the seven values of a stage of the simple filter.
double CONTBFIL(int32_t code, const CheckedSlice& Y, int32_t stage, double fv, double fb);
// 302, 303.
double CONTBFIL(int32_t code, int32_t stage, BiofilmKinetics k, const CheckedSlice& Y,
                const CheckedSlice& P1, double fv, double fb);
// 2801, 2901 (own), 2810, 2910 (ASM1); code 8 is the head loss, output 1.
double CONTBAF(int32_t code, int32_t stage, BiofilmKinetics k, const CheckedSlice& Y,
               const CheckedSlice& X, const CheckedSlice& P1, double fv, double fb);
// Code 1: AirFlow (operation 24 own kinetics, 26 ASM1); any other code changes nothing.
void SETBAF(int32_t code, BiofilmKinetics k, const CheckedSlice& P2, double value);
double GETCONTROLBAF(int32_t code, BiofilmKinetics k, const CheckedSlice& P2);
// 3001, 3010: every measurement from the first stage; codes 8-10 the outputs 1-3.
double CONTBFB(int32_t code, BiofilmKinetics k, const CheckedSlice& Y, const CheckedSlice& X,
               const CheckedSlice& P1, double fv, double fb);
// 3101, 3110, 3201, 3210: the tank liquid of stage k, the last sector's block.
double CONTRBC(int32_t code, int32_t stage, BiofilmKinetics k, const CheckedSlice& Y,
               const CheckedSlice& P1, double fv, double fb);
inline double CONTSBC(int32_t code, int32_t stage, BiofilmKinetics k, const CheckedSlice& Y,
                      const CheckedSlice& P1, double fv, double fb) {
  return CONTRBC(code, stage, k, Y, P1, fv, fb);
}

// The family of a biofilm code that has control routines, or nullptr.
const ControlFamily* biofilm_control_family(int32_t modelCode);

}  // namespace velda::engine

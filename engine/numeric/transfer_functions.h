#pragma once
// Derivative routines of a signal unit that follows a measured quantity of the
// flowsheet: a first-order lag (TFN1) and a second-order response (TFN2).
//
// The arrays are the whole engine arrays. IY is the position of the unit's first state
// in Y; IP the position just before its seven settings in P:
//   P(IP + 1) gain K, P(IP + 2) time constant tau (h), P(IP + 3) damping (TFN2 only),
//   P(IP + 4) .. P(IP + 7) the measured quantity: kind, number and two codes, each the
//   integer part of the stored value. Kind 0 switches the unit off: it holds its states.
// TFN1 has one state, the filtered signal. TFN2 has two: Y(IY) the rate of change of the
// response and Y(IY + 1) the response x, with tau^2 x'' + tau c x' + x = K u.
// BODVS and BODBIO are RealControl elements 7 and 8, handed on to the measurement.

#include <cstdint>

namespace velda::engine {

void TFN1(const double& t, const double* P, const double* U, const double* Y, double* DY,
          const int32_t& IY, const int32_t& IP, const double* S, const int32_t* PT, const double* O,
          const double& BODVS, const double& BODBIO);

void TFN2(const double& t, const double* P, const double* U, const double* Y, double* DY,
          const int32_t& IY, const int32_t& IP, const double* S, const int32_t* PT, const double* O,
          const double& BODVS, const double& BODBIO);

// The measured value that a kind, number, stage and variable code name; the engine
// control layer provides it.
double GETVALUE(const double& t, const int32_t& kind, const int32_t& number, const int32_t& stage,
                const int32_t& code, const double* S, const int32_t* PT, const double* P,
                const double* U, const double* Y, const double* O, const double& BODVS,
                const double& BODBIO);

}  // namespace velda::engine

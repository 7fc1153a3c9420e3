#pragma once
// Clearing, copying, scaling and mixing blocks of stream-record values. The target
// is always the first argument and may be the same array as a source: element i is
// read and written in the same step only.

namespace velda::engine {

inline constexpr int kAllComponents = 90;       // elements 4 to 93 of a stream record
inline constexpr int kStandardComponents = 44;  // elements 4 to 47
inline constexpr int kBasicComponents = 23;     // elements 4 to 26

// All 93 values of a record to 0, pH included.
void ZERO1(double* record);
// 90 values to 0.
void ZERO2(double* target);

// target(i) = factor * source(i), over 90 values.
void MULTIPLY1(double* target, const double* source, const double& factor);
// target(i) += factor * source(i), over 90 values.
void MULTIPLY2(double* target, const double* source, const double& factor);
// target(i) = first(i) * second(i), over 90 values.
void MULTIPLY3(double* target, const double* first, const double* second);
// As MULTIPLY1 and MULTIPLY2 over the 44 standard components.
void MULTIPLY1A(double* target, const double* source, const double& factor);
void MULTIPLY2A(double* target, const double* source, const double& factor);
// As MULTIPLY1 and MULTIPLY2 over the 23 basic components.
void MULTIPLY1B(double* target, const double* source, const double& factor);
void MULTIPLY2B(double* target, const double* source, const double& factor);

}  // namespace velda::engine

#pragma once
// Depths entered in single precision turned into layer or stage numbers. A depth
// is taken at the decimal value it was entered as (1.8 stays 1.8, never
// 1.79999995), so that a depth at a rounding point lands where its decimal says.

#include <cstdint>

namespace velda::frontend {

// The decimal value that a single stands for, as the shortest decimal that reads
// back as the same single: 1.8f gives the double nearest 1.8.
double DecimalValue(float value);

// Int(0.5 + layers × depth / total), Int rounding down, worked out in the decimal
// values of depth and total: of 10 layers over 4 m, 1.8 m is layer 5 and 1.79 m
// layer 4. A total of 0 or less gives 0.
std::int32_t NearestLayerOfDepth(std::int32_t layers, float depth, float total);

}  // namespace velda::frontend

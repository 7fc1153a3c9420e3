/*
 * Gives the dimension and value-set types bounds-checked access: reading outside the range yields
 * 0, and writing to an invalid dimension or a negative index does nothing.
 */
#include "coupling/openmi/openmi_support.h"

namespace velda::frontend::openmi {

namespace {

bool IsBase(EDimensionType dimension) { return dimension >= eLength && dimension < NUM_BASE_DIMENSIONS; }

}  // namespace

std::int32_t CDimension::Power(EDimensionType dimension) const
{
    return IsBase(dimension) ? powers_[static_cast<std::size_t>(dimension)] : 0;
}

void CDimension::SetPower(EDimensionType dimension, std::int32_t power)
{
    if (IsBase(dimension))
        powers_[static_cast<std::size_t>(dimension)] = power;
}

void CDimension::SetAll(std::int32_t length, std::int32_t mass, std::int32_t time, std::int32_t current,
                        std::int32_t temperature, std::int32_t molarity, std::int32_t luminosity, std::int32_t currency)
{
    // The order must match the enumerators' values, because Power and SetPower index this same
    // array by them.
    powers_ = {length, mass, time, current, temperature, molarity, luminosity, currency};
}

double IValueSet::Values(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
        return 0;
    return values_[static_cast<std::size_t>(index)];
}

void IValueSet::SetValues(std::int32_t index, double value)
{
    if (index < 0)
        return;
    // Writing past the end grows the set and fills the gap with zeros: index 3 in an empty set
    // makes four values, the first three 0.
    if (static_cast<std::size_t>(index) >= values_.size())
        values_.resize(static_cast<std::size_t>(index) + 1, 0.0);
    values_[static_cast<std::size_t>(index)] = value;
}

}  // namespace velda::frontend::openmi

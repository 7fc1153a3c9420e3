#pragma once
// The plain value classes that the linkable component hands to an OpenMI
// wrapper: a unit and its conversion to SI, the powers of the base
// dimensions, a quantity, an element with its spatial reference, a time span,
// a value set and the exchange items that pair an element with a quantity.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend::openmi {

enum class EElementType : std::int32_t {
    IDBased = 0,
    XYLine = 1,
    XYPoint = 2,
    XYPolygon = 3,
    XYPolyLine = 4,
    XYZLine = 5,
    XYZPoint = 6,
    XYZPolygon = 7,
    XYZPolyhedron = 8,
    XYZPolyLine = 9,
};

enum EDimensionType : std::int32_t {
    eLength = 0,
    eMass = 1,
    eTime = 2,
    eElectricCurrent = 3,
    eTemperature = 4,
    eAmountOfSubstance = 5,
    eLuminousIntensity = 6,
    eCurrency = 7,
    NUM_BASE_DIMENSIONS = 8,
};

struct CUnit {
    std::string ID;
    std::string Description;
    double ConversionFactorToSI = 1;
    double OffsetToSI = 0;

    void Unit(std::string id, double factor, double offset, std::string description)
    {
        ID = std::move(id);
        ConversionFactorToSI = factor;
        OffsetToSI = offset;
        Description = std::move(description);
    }
    bool operator==(const CUnit&) const = default;
};

class CDimension {
public:
    // A power outside the base dimensions reads as 0 and is never stored.
    std::int32_t Power(EDimensionType dimension) const;
    void SetPower(EDimensionType dimension, std::int32_t power);
    void SetAll(std::int32_t length = 0, std::int32_t mass = 0, std::int32_t time = 0, std::int32_t current = 0,
                std::int32_t temperature = 0, std::int32_t molarity = 0, std::int32_t luminosity = 0,
                std::int32_t currency = 0);
    bool operator==(const CDimension&) const = default;

private:
    std::array<std::int32_t, NUM_BASE_DIMENSIONS> powers_{};
};

struct CQuantity {
    std::string ID;
    std::string Description;
    CUnit Unit;
    CDimension Dimension;

    void SetDimension(const CDimension& dimension) { Dimension = dimension; }
    bool operator==(const CQuantity&) const = default;
};

struct CSpatialRef {
    double x = 0, y = 0, z = 0;

    void SpatialRef(double px, double py, double pz)
    {
        x = px;
        y = py;
        z = pz;
    }
    const CSpatialRef& Location() const { return *this; }
    void SetLocation(const CSpatialRef& from) { SpatialRef(from.x, from.y, from.z); }
    bool operator==(const CSpatialRef&) const = default;
};

struct CElement {
    std::string ID;
    std::string Description;
    CSpatialRef SpatialRef;
    bool operator==(const CElement&) const = default;
};

// Times as modified Julian dates.
struct ITimeSpan {
    double Start = 0;
    double Finish = 0;
};

class IValueSet {
public:
    // The highest index stored; -1 while the set is empty.
    std::int32_t Count() const { return static_cast<std::int32_t>(values_.size()) - 1; }
    // The value at an index from 0; 0 where none is stored.
    double Values(std::int32_t index) const;
    // Stores at an index from 0; the set grows to hold it. A negative index stores nothing.
    void SetValues(std::int32_t index, double value);

private:
    std::vector<double> values_;
};

struct ExchangeItem {
    CElement Element;
    CQuantity Quantity;
};
using InputExchangeItem = ExchangeItem;
using OutputExchangeItem = ExchangeItem;

}  // namespace velda::frontend::openmi

#include "units/framework/cost_routines.h"

#include "units/framework/cost_model.h"

namespace velda::frontend {

namespace {

// The settings of the model, read first.
const CostSettings& Read()
{
    Costing().ReadCostSettings();
    return Costing().Settings();
}

// All items on one row.
CostLines OnRow(int row, float civil, float mechanical, float power, float labour, float materials)
{
    CostLines l;
    l.civilRow = l.mechanicalRow = l.operatingRow = row;
    l.civilSize1 = civil;
    l.mechanicalSize1 = mechanical;
    l.power = power;
    l.labour = labour;
    l.materials = materials;
    return l;
}

// A tank priced on its circular row or the row after it; the operating items always on the circular row.
CostLines Shaped(int circularRow, int shape, float volume, float area)
{
    CostLines l;
    const bool circular = shape == CircularShape;
    l.civilRow = l.mechanicalRow = circular ? circularRow : circularRow + 1;
    l.operatingRow = circularRow;
    l.civilSize1 = circular ? area : volume / 1000.0f;
    return l;
}

void Price(std::int16_t mode, float& cost, const CostLines& lines) { Costing().Price(mode, cost, lines); }

// The aeration quantity of diffused air, or nothing when the utilisation is not given.
constexpr float OxygenPerAir = 0.009369144284821985f;

}  // namespace

void PrimaryTankCost(std::int16_t mode, float& cost, float volume, float area)
{
    CostLines l = Shaped(1, Read().primaryShape, volume, area);
    l.mechanicalSize1 = area;
    l.power = 8760.0f;
    l.labour = l.materials = area;
    Price(mode, cost, l);
}

void StormTankCost(std::int16_t mode, float& cost, float volume, float area, float pumpRate)
{
    CostLines l = Shaped(3, Read().stormShape, volume, area);
    l.mechanicalSize1 = area;
    l.mechanicalSize2 = pumpRate;
    l.power = pumpRate;
    l.labour = volume;
    l.materials = pumpRate;
    Price(mode, cost, l);
}

void TricklingFilterCost(std::int16_t mode, float& cost, float area, float depth, float i3)
{
    Read();
    const float media = area * depth;
    CostLines l = OnRow(5, media / 1000.0f, i3, 365.0f * i3, media, media);
    l.mechanicalSize2 = media / 1000.0f;
    Price(mode, cost, l);
}

void HumusTankCost(std::int16_t mode, float& cost, float area)
{
    const bool circular = Read().humusShape == CircularShape;
    CostLines l = Shaped(6, circular ? CircularShape : 1, 0, area);
    l.civilSize1 = circular ? area : area / 1000.0f;
    l.mechanicalSize1 = area;
    l.power = 8760.0f;
    l.labour = l.materials = area;
    Price(mode, cost, l);
}

void FinalSettlerCost(std::int16_t mode, float& cost, float area, float depth)
{
    const bool circular = Read().secondaryShape == CircularShape;
    CostLines l = Shaped(8, circular ? CircularShape : 1, 0, area);
    l.civilSize1 = circular ? area : area * depth / 1000.0f;
    l.mechanicalSize1 = area;
    l.power = 8760.0f;
    l.labour = l.materials = area;
    Price(mode, cost, l);
}

void ActivatedSludgeCost(std::int16_t mode, float& cost, float volume, float kla1, float kla2)
{
    const CostSettings& s = Read();
    const int row = s.aerationType == SurfaceAeration ? 10 : s.aerationType == FineBubbleAeration ? 11 : 12;
    CostLines l = OnRow(row, volume / 1000.0f, 0, 0, 0, 0);
    float quantity = 0;
    if (row == 10) {
        l.mechanicalSize1 = volume / 1000.0f;
        l.operatingUncosted = s.aeratorEfficiency == 0.0f;
        if (!l.operatingUncosted)
            quantity = kla1 * volume / (100000.0f * s.aeratorEfficiency);
    } else {
        const bool uncosted = s.airUtilisation == 0.0f;
        l.mechanicalUncosted = l.operatingUncosted = uncosted;
        if (!uncosted) {
            const float air = OxygenPerAir * s.airUtilisation * 1000.0f;
            l.mechanicalSize1 = kla2 * volume / air;
            quantity = kla1 * volume / air;
        }
    }
    l.power = l.labour = l.materials = quantity;
    Price(mode, cost, l);
}

void BMADCost(std::int16_t mode, float& cost, float sludgeVolume, float i2)
{
    Read();
    Price(mode, cost, OnRow(13, sludgeVolume / 1000.0f, sludgeVolume / 1000.0f, i2, i2, i2));
}

void ChemicalSedCost(std::int16_t mode, float& cost, float depth, float area, float i3, float i4, float i5)
{
    Read();
    const float v = depth * area / 1000.0f;
    CostLines l = OnRow(14, v, v, 1.0f, v, i3 + i4 + i5);
    l.mechanicalSize2 = area / 1000.0f;
    Price(mode, cost, l);
}

void WetWellCost(std::int16_t mode, float& cost, float volume, float rate1, float rate2)
{
    Read();
    const float rates = rate1 + rate2;
    Price(mode, cost, OnRow(15, volume / 1000.0f, rates, rates, rates, rates));
}

void StorageTankCost(std::int16_t mode, float& cost, float volume, float pumpRate)
{
    Read();
    Price(mode, cost, OnRow(16, volume / 1000.0f, pumpRate, pumpRate, volume / 1000.0f, pumpRate));
}

void InlineTankCost(std::int16_t mode, float& cost, float volume, float area, float pumpRate)
{
    CostLines l = Shaped(17, Read().inlineShape, volume, area);
    l.mechanicalSize1 = pumpRate;
    l.power = pumpRate;
    l.labour = l.materials = 1.0f;
    Price(mode, cost, l);
}

void OfflineTankCost(std::int16_t mode, float& cost, float volume, float area, float pumpRate)
{
    // The mechanical plant is priced on the offline tank's own rows like every other shaped tank.
    CostLines l = Shaped(19, Read().offlineShape, volume, area);
    l.mechanicalSize1 = pumpRate;
    l.power = pumpRate;
    l.labour = l.materials = 1.0f;
    Price(mode, cost, l);
}

void BlindTankCost(std::int16_t mode, float& cost, float volume, float area, float pumpRate)
{
    CostLines l = Shaped(21, Read().blindShape, volume, area);
    l.mechanicalSize1 = pumpRate;
    l.power = pumpRate;
    l.labour = volume;
    l.materials = pumpRate;
    Price(mode, cost, l);
}

void SBRCost(std::int16_t mode, float& cost, float maxVolume, float area, float i3)
{
    Read();
    Price(mode, cost, OnRow(23, area, area, i3, maxVolume, i3));
}

void BatchReactorCost(std::int16_t mode, float& cost, float maxVolume, float area, float i3)
{
    Read();
    CostLines l = OnRow(24, area, area, i3, maxVolume, i3);
    l.civilSize2 = maxVolume / 1000.0f;
    Price(mode, cost, l);
}

void DAFCost(std::int16_t mode, float& cost, float volume, float depth, float pressure)
{
    Read();
    Price(mode, cost, OnRow(25, volume / depth, volume / depth, pressure, volume, pressure));
}

void DisinfectionCost(std::int16_t mode, float& cost, float volume, float flow, float conc)
{
    const bool chlorine = Read().disinfectionKind == ChlorineDisinfection;
    const float dose = flow * conc;
    CostLines l;
    if (chlorine) {
        const float power = dose * 0.000024f * 365.0f;
        l = OnRow(26, volume / 1000.0f, dose * 0.000024f, power, power, power);
    } else {
        l = OnRow(27, volume / 1000.0f, dose * 0.001f, dose * 0.024f * 365.0f, dose * 0.024f, dose * 0.024f);
    }
    Price(mode, cost, l);
}

void OxidationDitchCost(std::int16_t mode, float& cost, float volume, float kla)
{
    const CostSettings& s = Read();
    CostLines l = OnRow(28, volume / 1000.0f, volume / 1000.0f, 0, 0, 0);
    l.operatingUncosted = s.aeratorEfficiency == 0.0f;
    if (!l.operatingUncosted)
        l.power = l.labour = l.materials = kla * volume / (100000.0f * s.aeratorEfficiency);
    Price(mode, cost, l);
}

void TADCost(std::int16_t mode, float& cost, float volume)
{
    Read();
    Price(mode, cost, OnRow(29, volume, volume, 1.0f, 1.0f, 1.0f));
}

void IncineratorCost(std::int16_t mode, float& cost, float incinA, float incinU)
{
    Read();
    CostLines l = OnRow(30, incinA, incinA, incinA * incinU, incinA, incinA);
    l.civilSize2 = incinU;
    Price(mode, cost, l);
}

void DrierCost(std::int16_t mode, float& cost, float area, float i2)
{
    Read();
    Price(mode, cost, OnRow(31, area / 1000.0f, 1.0f, i2, area, i2));
}

void LamellaCost(std::int16_t mode, float& cost, float volume)
{
    Read();
    Price(mode, cost, OnRow(32, volume / 1000.0f, volume, 1.0f, 1.0f, 1.0f));
}

void DeepShaftCost(std::int16_t mode, float& cost, float i1, float i2)
{
    Read();
    Price(mode, cost, OnRow(33, i1 / 1000.0f, i1, i2, i1, i2));
}

void BAFCost(std::int16_t mode, float& cost, float packedVolume, float i2)
{
    Read();
    Price(mode, cost, OnRow(34, packedVolume / 1000.0f, packedVolume, i2, i2, i2));
}

void RBCCost(std::int16_t mode, float& cost, float troughVolume)
{
    Read();
    const float v = troughVolume / 1000.0f;
    Price(mode, cost, OnRow(35, v, v, v, v, v));
}

void SBCCost(std::int16_t mode, float& cost, float troughVolume)
{
    Read();
    const float v = troughVolume / 1000.0f;
    Price(mode, cost, OnRow(36, v, v, v, v, v));
}

void FluidBedCost(std::int16_t mode, float& cost, float packedVolume)
{
    Read();
    Price(mode, cost, OnRow(37, packedVolume / 1000.0f, packedVolume, packedVolume, packedVolume, packedVolume));
}

void ChemicalPRemovalCost(std::int16_t mode, float& cost, float volume, float metalDose, float metalFlow)
{
    Read();
    Price(mode, cost, OnRow(38, volume / 1000.0f, volume / 1000.0f, 1.0f, volume, metalFlow * metalDose * 0.001f));
}

void HeatExchangerCost(std::int16_t mode, float& cost, float area)
{
    Read();
    CostLines l = OnRow(39, area / 1000.0f, area / 1000.0f, 1.0f, area, 1.0f);
    l.mechanicalSize2 = area / 1000.0f;
    Price(mode, cost, l);
}

}  // namespace velda::frontend

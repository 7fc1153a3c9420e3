#pragma once
// One cost routine per kind of unit: each writes the capital (mode 0),
// operating (1) or whole-life (2) cost of a unit with the given sizes into
// cost, from the program's cost model; another mode leaves cost as it was.
// The first call of any of them reads costs.dat and may raise its
// file-not-found error once.

#include <cstdint>

namespace velda::frontend {

// Volume m3, area m2.
void PrimaryTankCost(std::int16_t mode, float& cost, float volume, float area);
// Volume m3, area m2, pump rate m3/h of the first operation row.
void StormTankCost(std::int16_t mode, float& cost, float volume, float area, float pumpRate);
void TricklingFilterCost(std::int16_t mode, float& cost, float area, float depth, float i3);
void HumusTankCost(std::int16_t mode, float& cost, float area);
void FinalSettlerCost(std::int16_t mode, float& cost, float area, float depth);
// Volume m3; the two aeration values (the volume-weighted highest KLa of the stages, 1/h).
void ActivatedSludgeCost(std::int16_t mode, float& cost, float volume, float kla1, float kla2);
void BMADCost(std::int16_t mode, float& cost, float sludgeVolume, float i2);
void ChemicalSedCost(std::int16_t mode, float& cost, float depth, float area, float i3, float i4, float i5);
void WetWellCost(std::int16_t mode, float& cost, float volume, float rate1, float rate2);
void StorageTankCost(std::int16_t mode, float& cost, float volume, float pumpRate);
void InlineTankCost(std::int16_t mode, float& cost, float volume, float area, float pumpRate);
void OfflineTankCost(std::int16_t mode, float& cost, float volume, float area, float pumpRate);
void BlindTankCost(std::int16_t mode, float& cost, float volume, float area, float pumpRate);
void SBRCost(std::int16_t mode, float& cost, float maxVolume, float area, float i3);
void BatchReactorCost(std::int16_t mode, float& cost, float maxVolume, float area, float i3);
void DAFCost(std::int16_t mode, float& cost, float volume, float depth, float pressure);
// Volume m3, flow and concentration of the first operation row.
void DisinfectionCost(std::int16_t mode, float& cost, float volume, float flow, float conc);
void OxidationDitchCost(std::int16_t mode, float& cost, float volume, float kla);
void TADCost(std::int16_t mode, float& cost, float volume);
void IncineratorCost(std::int16_t mode, float& cost, float incinA, float incinU);
void DrierCost(std::int16_t mode, float& cost, float area, float i2);
void LamellaCost(std::int16_t mode, float& cost, float volume);
void DeepShaftCost(std::int16_t mode, float& cost, float i1, float i2);
void BAFCost(std::int16_t mode, float& cost, float packedVolume, float i2);
void RBCCost(std::int16_t mode, float& cost, float troughVolume);
void SBCCost(std::int16_t mode, float& cost, float troughVolume);
void FluidBedCost(std::int16_t mode, float& cost, float packedVolume);
void ChemicalPRemovalCost(std::int16_t mode, float& cost, float volume, float metalDose, float metalFlow);
void HeatExchangerCost(std::int16_t mode, float& cost, float area);

}  // namespace velda::frontend

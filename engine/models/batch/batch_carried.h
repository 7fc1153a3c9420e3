#pragma once
// What a batch tank on ASM1 or ASM3 carries in each layer beside its model's components.
// These models give their inert COD a fixed content of organic nitrogen (ASM1 its
// particulate inerts alone) and their organic matter no phosphorus, while a feed's inert COD
// brings a content of its own (another family's, an influent's) and a feed's organic
// phosphorus. A lane hands them on at the rate its inert COD leaves
// (flowsheet/carried_inerts.h); a batch tank holds its water over a cycle, so what came in
// is held as states of its own, the record's elements 42 to 47 in their order: the soluble
// and the particulate inert nitrogen beyond the model's content of the inert COD beside
// them, then the particulate organic phosphorus, its inert part, the soluble organic
// phosphorus and its inert part, as they came. They mix, settle (the particulate ones with
// the solids) and leave with their layer, and no process touches them. The outlets write
// the inerts' nitrogen at the model's content of the inert COD they carry (none where the
// model gives it none) plus what their layer holds beyond it, so that the model's content
// falls only on the inert products its decay makes, and the organic phosphorus as it came,
// none of it settled on the phosphate.
// A layer that holds none of them (a state stored before they were held) writes its inerts
// at the model's content, as the tank wrote them then.

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "common/smooth_switch.h"

namespace velda::engine::batch_carried {

inline constexpr int kFirst = VELDA_SR_SNDON, kCount = VELDA_SR_SORGNDPO4 - VELDA_SR_SNDON + 1;
// The carried values that settle with the solids, counted from 1 within the carried block:
// the particulate inert nitrogen, organic phosphorus and inert phosphorus.
inline constexpr int kParticulates[] = {VELDA_SR_XNDON - kFirst + 1, VELDA_SR_XPO4 - kFirst + 1,
                                        VELDA_SR_XNDPO4 - kFirst + 1};

// What a feed record brings to carry: `carried` takes kCount values.
inline void of_feed(const InertContents& contents, const double* inlet, double* carried) {
  for (int j = 0; j < kCount; ++j) carried[j] = inlet[kFirst - 1 + j];
  for (const InertCarrier& k : kInertCarriers) {
    const InertContent c = contents.*k.of;
    if (c.carried) carried[k.element - kFirst] -= c.content * inlet[k.carrier - 1];
  }
}

// What a tank's outlets write of a feed's carried values, whose inert COD they write as it
// came: the feed's own, so that none of them settles on the ammonia or the phosphate.
inline void as_fed(const double* inlet, double* written) {
  for (int j = 0; j < kCount; ++j) written[kFirst - 1 + j] = inlet[kFirst - 1 + j];
}

// Writes a layer's carried values into its outlet record, after the model's map wrote the
// record's inert COD. What a layer holds beyond the content moves as its inert COD does, so
// the two together come to no less than the feeds brought, 0 or more; what an integrator's
// step leaves of them below 0 is within its rounding, and written as none (exactly as held
// from a millionth of a millionth of a g/m3 on).
inline void write(const InertContents& contents, const double* carried, double* record) {
  constexpr double kRounding = 1e-12;
  for (int j = 0; j < kCount; ++j) record[kFirst - 1 + j] = carried[j];
  for (const InertCarrier& k : kInertCarriers) {
    const InertContent c = contents.*k.of;
    if (c.carried) record[k.element - 1] += c.content * record[k.carrier - 1];
  }
  for (int j = 0; j < kCount; ++j)
    record[kFirst - 1 + j] = smooth_positive(record[kFirst - 1 + j], kRounding);
}

}  // namespace velda::engine::batch_carried

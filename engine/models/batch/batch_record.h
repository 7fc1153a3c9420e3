#pragma once
// Positions of the determinands in a stream record (one-based), as the batch reactors'
// feed conversions and outlet maps read and write them.

namespace velda::engine::batch_record {

enum : int {
  kVFA = 4,
  kSolBOD,
  kSolInertCOD,
  kPartBOD,
  kPartInertCOD,
  kVolS,
  kNonVolS,
  kSolNH3,
  kSolNO3,
  kSolOrgN,
  kPartOrgN,
  kSolPO4,
  kSolO2,
  kPHBInVPRem,
  kPolyPInVPRem = 19,
  kVAuto = 21,
  kNVAuto,
  kVHet,
  kNVHet,
  kVPRem,
  kMeOH = 27,
  kMeP,
  kAlkalinity,
  kSndon = 42,
  kXndon,
  kXpo4,
  kXndpo4,
  kSorgpo4,
  kSorgndpo4
};

}  // namespace velda::engine::batch_record

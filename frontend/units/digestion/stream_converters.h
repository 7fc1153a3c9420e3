#pragma once
// The stream converters between the activated-sludge determinands and the 26
// digestion components: AS2ADM (process type 860, engine code 861) and ADM2AS
// (870, 871). Both are stateless; their conversion parameters (nitrogen
// contents and fractions) go to the engine in the operation slice.

#include "units/framework/declared_unit_module.h"

#include <array>

namespace velda::frontend {

namespace converter_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace converter_link

// Nothing per layer: a converter keeps no state.
struct ConverterLayer {};

template <std::size_t N>
struct ConverterRecord : UnitRecord<2> {
    static constexpr std::size_t Parameters = N;
    std::int16_t CalibSwgDefault = FlagTrue;
    std::array<float, N> parameters{};
};

using AS2ADMRecord = ConverterRecord<10>;
using ADM2ASRecord = ConverterRecord<8>;

// What tells the two converters apart.
struct ConverterKind {
    std::string module;  // and the name of its master table
    ProcessTypeCode type = 0;
    std::vector<float> defaults;
    std::int16_t calibRows = 10;
    std::int16_t staticHelp = 0, calibHelp = 0, connectionsHelp = 0;
    ModuleMessages messages;
    MessageNumber unconnected = 0;
    MessageNumber unknownModel = 0;
};

template <std::size_t N>
class StreamConverter final : public DeclaredUnitModule<ConverterRecord<N>, ConverterLayer> {
    using R = ConverterRecord<N>;
    using Base = DeclaredUnitModule<R, ConverterLayer>;

public:
    StreamConverter(UnitServices services, const ConverterKind& kind);
    ~StreamConverter() override;

private:
    static typename Base::Declaration Declare(StreamConverter& self, const ConverterKind& kind);
};

using AS2ADM = StreamConverter<10>;
using ADM2AS = StreamConverter<8>;

// The converters of the two directions as this system builds them.
ConverterKind AsmToAdmKind();
ConverterKind AdmToAsmKind();

}  // namespace velda::frontend

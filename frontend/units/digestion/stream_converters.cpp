// The two stream converters as declarations: their table, dialogs, the
// parameter table in long form and the operation slice of the parameters.

#include "units/digestion/stream_converters.h"

#include "shell/program_state.h"
#include "units/digestion/long_tables.h"
#include "units/framework/common_dialogs.h"

namespace velda::frontend {

ConverterKind AsmToAdmKind()
{
    ConverterKind k;
    k.module = "AS2ADM";
    k.type = 860;
    k.defaults = {0.098f, 0.0376f, 0.08f, 0.06f, 0.0f, 0.06f, 0.7f, 0.4f, 0.68f, 0.0f};
    k.calibRows = 10;
    k.staticHelp = 860;
    k.calibHelp = 890;
    k.connectionsHelp = 910;
    k.messages.readUnits = 12232;
    k.messages.readRunData = 12231;
    k.messages.createUnit = 12229;
    k.messages.initialiseRunData = 12228;
    k.unconnected = 12227;
    k.unknownModel = 32046;
    return k;
}

ConverterKind AdmToAsmKind()
{
    ConverterKind k;
    k.module = "ADM2AS";
    k.type = 870;
    k.defaults = {0.098f, 0.0376f, 0.08f, 0.06f, 0.0f, 0.06f, 0.79f, 0.0f};
    k.calibRows = 9;
    k.staticHelp = 870;
    k.calibHelp = 900;
    k.connectionsHelp = 920;
    k.messages.readUnits = 12241;
    k.messages.readRunData = 12244;
    k.messages.createUnit = 12246;
    k.messages.initialiseRunData = 12247;
    k.unconnected = 12248;
    k.unknownModel = 32047;
    return k;
}

template <std::size_t N>
StreamConverter<N>::StreamConverter(UnitServices services, const ConverterKind& kind)
    : Base(std::move(services), Declare(*this, kind))
{
}

template <std::size_t N>
StreamConverter<N>::~StreamConverter() = default;

template <std::size_t N>
typename StreamConverter<N>::Base::Declaration StreamConverter<N>::Declare(StreamConverter& self,
                                                                           const ConverterKind& kind)
{
    typename Base::Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = kind.module;
    d.tables.typeCode = kind.type;
    d.tables.messages = kind.messages;
    d.tables.master.name = kind.module;
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", converter_link::Inlet),
                               C::Link("OutletLinkID", converter_link::Outlet)};
    // Works saved before converters existed have no table: they hold none.
    d.tables.master.missingTableReadsEmpty = true;
    d.tables.runTables = {std::make_shared<LongSetTable<R, N>>(kind.module + "_CalibSwg", "ProcessID", RunFamily::Other,
                                                               &R::parameters, &R::CalibSwgDefault, "ID")};
    d.fields = {Stored<R>("Model", &R::Model)};
    d.inlets = {converter_link::Inlet};
    d.outlets = {converter_link::Outlet};
    d.maxLayers = 1;
    d.layer = [](R&, int, int) -> ConverterLayer& {
        static ConverterLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    ModelDeclaration<R, ConverterLayer> model;
    model.model = 1;
    model.label = "";
    model.modelCode = kind.type + 1;
    for (std::size_t i = 0; i < N; ++i)
        model.operation.push_back([i](R& u, EnginePass&) { return static_cast<double>(u.parameters[i]); });
    d.models = {model};
    d.unknownModel = kind.unknownModel;
    d.descriptions = {{kind.type, 0}, {kind.type, 30}, {kind.type, 50}};
    d.newName = kind.module + " ";
    d.copyName = kind.module + " ";
    d.newTitle = kind.module;
    d.notFoundName = kind.module + " not found";

    // A converter's streams are on the COD basis of the digestion components.
    auto codBasis = [&self](R&) {
        if (self.Services().state != nullptr)
            self.Services().state->codModelsInUse = true;
    };
    d.codBasis = [](const R&) -> std::optional<bool> { return true; };
    d.proposed = [codBasis](R& u) {
        u.Model = 1;
        codBasis(u);
    };
    d.copied = [codBasis](R& u) {
        u.LinkIDs.fill(NoLink);
        codBasis(u);
    };
    const std::vector<float> defaults = kind.defaults;
    d.setDefaults = [defaults](R& u) {
        u.CalibSwgDefault = FlagTrue;
        for (std::size_t i = 0; i < N; ++i)
            u.parameters[i] = defaults[i];
        return true;
    };
    auto copy = [](const R& from, R& to) {
        to.parameters = from.parameters;
        to.CalibSwgDefault = from.CalibSwgDefault;
    };
    d.beforeRegister = [&self, copy](R& u) { self.PullFromMaster(u, copy); };
    const MessageNumber unconnected = kind.unconnected;
    d.checkConnections = [&self, unconnected] {
        MessageNumber result = 0;
        for (const R& u : self.Units())
            if (!u.IsDeleted() &&
                (u.LinkIDs[converter_link::Inlet] == NoLink || u.LinkIDs[converter_link::Outlet] == NoLink))
                result = unconnected;
        return result;
    };

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit " + kind.module, kind.type, 0, 9, kind.staticHelp);
    staticData.entries = {Entry<R>(&R::Name)};
    D calib(UnitRole::EditCalibSwg, "Sewage calibration data", kind.type, 30, kind.calibRows, kind.calibHelp);
    for (std::size_t i = 0; i < N; ++i)
        calib.entries.push_back({[i](R& u, const DialogItems&) { return DialogValue(u.parameters[i]); },
                                 [i](R& u, const DialogValue& v, const DialogItems&) {
                                     u.parameters[i] = static_cast<float>(v.number());
                                 }});
    calib.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calib.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    calib.afterwards = [&self, copy](R& u) { self.PullFromMaster(u, copy); };
    auto connections = ConnectionsDialogOf<R>(kind.type, 50, 9, kind.connectionsHelp, R::Links);
    d.dialogs = {staticData, calib, connections};
    return d;
}

template class StreamConverter<10>;
template class StreamConverter<8>;

}  // namespace velda::frontend

// The two-way gas divider: one gas inlet, two gas outlets, no parameters,
// schedule, state or results; the engine shares the inlet's gas between the
// two draws the consumers set.

#include "units/gas/gas_common.h"

namespace velda::frontend {

namespace {

using R = GasDividerRecord;

namespace msg {
constexpr MessageNumber ReadUnits = 32500;
constexpr MessageNumber Create = 32494;
constexpr MessageNumber Initialise = 32492;
constexpr MessageNumber Unconnected = 32490;
constexpr MessageNumber UnknownModel = 32089;
}  // namespace msg

// The divider uses the descriptions of the two-way flow divider.
constexpr std::int16_t DialogOwner = 10000;

}  // namespace

GasDivider::GasDivider(UnitServices services) : DeclaredUnitModule<R, GasLayer>(services, Declare(*this)) {}

GasDivider::~GasDivider() = default;

GasDivider::Declaration GasDivider::Declare(GasDivider& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = "FlowDividerGasHolder";
    d.tables.typeCode = GasDividerType;
    d.tables.messageKind = "gas divider";
    d.tables.messages.readUnits = msg::ReadUnits;
    d.tables.messages.readRunData = msg::ReadUnits;
    d.tables.messages.createUnit = msg::Create;
    d.tables.messages.initialiseRunData = msg::Initialise;
    d.tables.master.name = "BoilerDivider2";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", gas_divider_link::Inlet),
                               C::Link("Outlet1LinkID", gas_divider_link::Outlet1),
                               C::Link("Outlet2LinkID", gas_divider_link::Outlet2)};
    d.tables.master.missingTableReadsEmpty = true;
    // A row without a name reads as a unit named by a blank.
    d.tables.master.afterRead = [](R& u, const RowReader&) {
        if (u.Name.empty())
            u.Name = " ";
    };
    d.fields = {Stored<R>("Model", &R::Model)};
    d.inlets = {gas_divider_link::Inlet};
    d.outlets = {gas_divider_link::Outlet1, gas_divider_link::Outlet2};
    d.maxLayers = 1;
    d.layer = [](R&, int, int) -> GasLayer& {
        static GasLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    ModelDeclaration<R, GasLayer> model;
    model.model = 1;
    model.label = "";
    model.modelCode = GasDividerType + 1;
    d.models = {model};
    d.unknownModel = msg::UnknownModel;

    d.descriptions = {{DialogOwner, 0}, {DialogOwner, 50}};
    d.newName = "2-way flow divider ";
    d.copyName = "Flow divider ";
    d.newTitle = "New 2-way flow divider";
    d.notFoundName = "Flow divider not found";
    d.proposed = [](R& u) { u.Model = 1; };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    d.setDefaults = [](R&) { return true; };
    d.checkConnections = [&self] { return gas_detail::AllLinked(self.Units(), msg::Unconnected); };

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit 2-way flow divider", DialogOwner, 0, 9, 11100);
    staticData.entries = {Entry<R>(&R::Name)};
    d.dialogs = {staticData, gas_detail::ConnectionsDialog<R>(
                                 DialogOwner, 50, 11150,
                                 {gas_divider_link::Inlet, gas_divider_link::Outlet1, gas_divider_link::Outlet2})};
    return d;
}

}  // namespace velda::frontend

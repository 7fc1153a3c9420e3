// AerationModule's calibration dialogs; a unit linked to a master edits the
// master's set and then shares it.

#include "units/activated_sludge/aeration_detail.h"
#include "units/activated_sludge/aeration_calibration.h"

namespace velda::frontend {

// Lets the user edit the calibration values of one unit and stores what is confirmed. Each editor
// finds the unit, asks CalibratedUnit for the record that holds its set, and chooses the dialog
// items by tank kind, with the sewage and kinetic editors going by the model too. Only a dialog
// answer of 1 leads to a write. The record's default flag is then cleared and, if that record is
// not the unit itself, the matching block is copied to the unit. The result is FlagTrue after a
// store and 0 when nothing was stored.
template <class Record>
int AerationModule<Record>::EditCalibSwg(UnitId id)
{
    using namespace aeration_calibration;
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    Record& edited = this->CalibratedUnit(*unit);
    const std::int16_t m = edited.Model;
    const bool us = this->UsUnits();
    const Conversions convert(us);
    // A count of 0 selects the four-value dialog below; any other count is the number of kinetic
    // parameters to show.
    const KineticDialog kinetic = SewageDialog(kind_, m);
    int stored = 0;
    if (kinetic.count == 0) {
        // The own models: the nitrification-rate choice and three sewage values.
        DialogItems items = this->Items(kind_.ditch ? 600 : 500, 30);
        // The size is tested before the resize, so the resize can only drop surplus items and
        // never adds blank ones.
        if (items.size() < 4)
            return 0;
        items.resize(4);
        // The enabled fields depend on the model: tank models 2 and 7 open the two solids values,
        // 5 and 8 the phosphorus value; for the ditch it is 2 and 5. All three values are written
        // back after OK, enabled or not.
        const bool solids = kind_.ditch ? m == 2 : (m == 2 || m == 7);
        const bool phosphorus = kind_.ditch ? m == 5 : (m == 5 || m == 8);
        items[1].ItemEnabled = items[2].ItemEnabled = solids;
        items[3].ItemEnabled = phosphorus;
        DialogValues values = {DialogValue(AllowableText(items, 1, edited.NitrificationRate)),
                               DialogValue(edited.SolidsDegradationRate), DialogValue(edited.SolidsHalfRateConstant),
                               DialogValue(edited.PercPInBiomass)};
        if (this->Services().showDialog("Sewage calibration data", items, values, 9, 1, kind_.ditch ? 630 : 530,
                                        this->ReadOnlyRun()) == 1) {
            // The chosen text is turned back into its place among the item's three choices. Places
            // count from 0 and the stored rate from 1, so the first choice stores 1; a text that
            // is not found leaves the old rate.
            const int p = PositionAmong(items, 1, values[0].isText() ? values[0].text() : std::string(), 3);
            if (p >= 0)
                edited.NitrificationRate = static_cast<std::int16_t>(p + 1);
            edited.SolidsDegradationRate = static_cast<float>(values[1].number());
            edited.SolidsHalfRateConstant = static_cast<float>(values[2].number());
            edited.PercPInBiomass = static_cast<float>(values[3].number());
            stored = FlagTrue;
        }
    } else {
        DialogItems items = this->Items(kinetic.owner, kinetic.number);
        if (static_cast<int>(items.size()) < kinetic.count)
            return 0;
        items.resize(static_cast<std::size_t>(kinetic.count));
        const bool industrial = !kind_.ditch && !kind_.twoFeed && m == 41;
        if (industrial) {
            const char* const suffixes[] = {", KI", ", A ", ", B ", ", C "};
            // From item 78 on, each compound takes four items. Item 82 gives j = 1, hence
            // component 5 with the first suffix; item 121 gives j = 10, hence component 14 with
            // the last. This numbering must match IndustrialPosition.
            for (int k = 78; k <= kinetic.count; ++k) {
                const int j = (k - 78) / 4;
                items[static_cast<std::size_t>(k - 1)].Prompt =
                    this->Services().componentName(j == 0 ? 3 : j + 4) + suffixes[(k - 78) % 4];
            }
        }
        // Item 5 of the third generation's tank sets is a temperature.
        const bool temperature = !kind_.ditch && (m == 3 || m == 9 || m == 60 || m == 61);
        // Maps a dialog item to its parameter, both counted from 1. The industrial model skips
        // compounds, so its item 82 is parameter 94, while in the other dialogs the items run on
        // from kinetic.first. Reading and writing both go through this mapping, which keeps them
        // on the same parameter.
        auto position = [&](int k) { return industrial ? IndustrialPosition(k) : kinetic.first + k - 1; };
        DialogValues values;
        for (int k = 1; k <= kinetic.count; ++k) {
            const float v = edited.KineticParameters.at(static_cast<std::size_t>(position(k) - 1));
            values.emplace_back(static_cast<double>(temperature && k == 5 ? convert.CelsiusToFahrenheit(v) : v));
        }
        if (this->Services().showDialog("Sewage calibration data", items, values, 9, 1, kinetic.help,
                                        this->ReadOnlyRun()) == 1) {
            for (int k = 1; k <= kinetic.count; ++k) {
                const float v = static_cast<float>(values[static_cast<std::size_t>(k - 1)].number());
                // Undoes the conversion made when the dialog was filled, so the record keeps item
                // 5 in Celsius.
                edited.KineticParameters.at(static_cast<std::size_t>(position(k) - 1)) =
                    temperature && k == 5 ? convert.FahrenheitToCelsius(v) : v;
            }
            stored = FlagTrue;
        }
    }
    if (stored == 0)
        return 0;  // a linked unit keeps its own set too
    edited.DefaultSewageCalibration = FlagFalse;
    // The addresses differ only when CalibratedUnit returned another record; a unit that holds its
    // own set needs no copy.
    if (&edited != unit)
        CopySewageBlock(edited, *unit);
    return stored;
}

// Edits one contiguous run of KineticParameters, chosen by RunDialog. For tank model 24 the
// switches are parameters 31 to 52 and the stoichiometry 53 to 80; for model 20 they are 31 to 51
// and 52 to 78. A model without such a run returns 0 before any dialog opens.
template <class Record>
int AerationModule<Record>::EditKineticRun(UnitId id, bool stoichiometry)
{
    using namespace aeration_calibration;
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    Record& edited = this->CalibratedUnit(*unit);
    const KineticDialog d = RunDialog(kind_, edited.Model, stoichiometry);
    if (d.count == 0)
        return 0;
    DialogItems items = this->Items(d.owner, d.number);
    if (static_cast<int>(items.size()) < d.count)
        return 0;
    items.resize(static_cast<std::size_t>(d.count));
    DialogValues values;
    for (int k = 0; k < d.count; ++k)
        values.emplace_back(
            static_cast<double>(edited.KineticParameters.at(static_cast<std::size_t>(d.first - 1 + k))));
    if (this->Services().showDialog(stoichiometry ? "Sewage stoichiometry data" : "Switching coefficients", items,
                                    values, 9, 1, d.help, this->ReadOnlyRun()) != 1)
        return 0;
    for (int k = 0; k < d.count; ++k)
        edited.KineticParameters.at(static_cast<std::size_t>(d.first - 1 + k)) =
            static_cast<float>(values[static_cast<std::size_t>(k)].number());
    // The run lies in the same array as the sewage parameters, so it shares their default flag and
    // their copy block.
    edited.DefaultSewageCalibration = FlagFalse;
    if (&edited != unit)
        CopySewageBlock(edited, *unit);
    return FlagTrue;
}

// Edits the saturation and controller values in a loop that ends with a store, a cancel, or a
// refused message. Nothing reaches the record until the input has passed the test, so leaving
// early changes neither the master nor the unit.
template <class Record>
int AerationModule<Record>::EditCalibUnit(UnitId id)
{
    using namespace aeration_calibration;
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    Record& edited = this->CalibratedUnit(*unit);
    DialogItems items = this->Items(kind_.ditch ? 600 : 500, 40);
    if (items.size() < 4)
        return 0;
    items.resize(4);
    // The flag is shown as a choice: 1 for a computed saturation, 2 for an entered one.
    DialogValues values = {DialogValue(AllowableText(items, 1, edited.CalculateSaturationDO != FlagFalse ? 1 : 2)),
                           DialogValue(edited.SaturationDO), DialogValue(edited.Gain),
                           DialogValue(edited.IntegralTime)};
    for (;;) {
        if (this->Services().showDialog("Process calibration data", items, values, 9, 1, kind_.ditch ? 640 : 540,
                                        this->ReadOnlyRun()) != 1)
            return 0;
        const bool computed = values[0].isText() && values[0].text() == AllowableText(items, 1, 1);
        // An entered saturation must be above 0; writing the test as a negated comparison also
        // rejects NaN. With 0 entered the message appears, and OK brings the dialog back; with 9
        // entered the loop goes on to store. A computed saturation skips the test.
        if (!computed && !(values[1].number() > 0)) {
            if (this->ShowMessage(kind_.saturationMissing) != answer::Ok)
                return 0;
            continue;  // the dialog again with the values entered
        }
        edited.CalculateSaturationDO = computed ? FlagTrue : FlagFalse;
        edited.SaturationDO = static_cast<float>(values[1].number());
        edited.Gain = static_cast<float>(values[2].number());
        edited.IntegralTime = static_cast<float>(values[3].number());
        break;
    }
    edited.DefaultProcessCalibration = FlagFalse;
    if (&edited != unit)
        CopyProcessBlock(edited, *unit);
    return FlagTrue;
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend

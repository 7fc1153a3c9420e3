#pragma once
// What a unit module declares, once, so that the shared roles follow from it,
// as declared properties give persistence and editing: its fields (column,
// dialog item, parameter numbers and names, named-value aliases, US
// conversion, flags), its dialogs, the quantities it answers by number and by
// name, and per model the engine slices in engine order and the results line.
// DeclaredUnitModule writes the roles once over these declarations; a module
// adds only the rules that are its own.

#include "dialogs/dialog_item.h"
#include "units/framework/engine_arrays.h"
#include "units/framework/table_columns.h"
#include "units/framework/unit_module.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace velda::frontend {

// The quantity of a value, for its US conversion (SI in memory, US on display when chosen).
// Flow is in million gallons a day, GasFlow in cubic feet a second, SmallFlow in gallons a day.
// SmallLength: millimetres shown as inches (so also a pressure in mmHg shown in inHg).
// Spacing: metres shown as inches (a plate spacing).
enum class UsUnit {
    None,
    Length,
    Area,
    Volume,
    Flow,
    Velocity,
    Temperature,
    Mass,
    GasFlow,
    SmallFlow,
    Power,
    SmallLength,
    Spacing,
    PerLength,  // a specific surface, m2/m3 as 1/m
    Density
};

// The value as a dialog shows it: in the display units, a single at the precision it holds.
double ToDisplay(UsUnit unit, double si, bool usUnits);
// The value in the display units only.
double ToDisplayUnits(UsUnit unit, double si, bool usUnits);
double FromDisplay(UsUnit unit, double shown, bool usUnits);
// The word a message puts after a value of the quantity in the display units
// ("m3/h" or "MGD", "m3" or "US gal"); empty for a plain number.
std::string DisplayUnitWord(UsUnit unit, bool usUnits);
// A size, flow, mass or power: a quantity that is never below 0.
bool IsSizeOrFlow(UsUnit unit);
// The shortest decimal text of a single, and of a double, whatever the locale.
std::string ShortestText(float value);
std::string ShortestText(double value);
// A value as a message names it: converted, at its single's shortest text, then its word.
std::string DisplayQuantity(UsUnit unit, double si, bool usUnits);

namespace field_flag {
inline constexpr unsigned None = 0;
inline constexpr unsigned NotSaved = 1;  // no column of the master table: a value of the run only
}  // namespace field_flag

// A dialog item: (owner, dialog number) and the item's position from 1.
struct DialogPlace {
    std::int16_t owner = 0;
    std::int16_t number = 0;
    std::int16_t item = 0;
};

// A failure met while packing a unit: the role answers its message number.
struct PackingFailure {
    MessageNumber number = 0;
};

// One field of a unit record.
template <class Record>
struct Field {
    std::string name;
    std::function<double(const Record&)> get;
    std::function<void(Record&, double)> set;   // empty: the field is never set from outside
    std::optional<TableColumn<Record>> column;  // the master table's column of the same name
    UsUnit us = UsUnit::None;
    DialogPlace dialog;
    std::int16_t parameter = 0;         // the optimiser's number (SetParameter)
    std::string parameterName;          // its name in the optimiser's list
    std::int16_t textParameter = 0;     // the number of SetParameterText
    int engineSlot = 0;                 // its place (from 1) in the unit's parameter slice, 0 for none
    std::vector<std::string> setNames;  // names of SetNamedValue
    // A quantity read and set as text (a status, or a value with a rule of its own).
    std::function<std::string(const Record&)> readText;
    std::function<void(Record&, const std::string&)> setText;
    unsigned flags = field_flag::None;

    Field&& Us(UsUnit unit) &&
    {
        us = unit;
        return std::move(*this);
    }
    Field&& Item(std::int16_t owner, std::int16_t number, std::int16_t item) &&
    {
        dialog = {owner, number, item};
        return std::move(*this);
    }
    Field&& Parameter(std::int16_t number, std::string listName) &&
    {
        parameter = number;
        parameterName = std::move(listName);
        return std::move(*this);
    }
    Field&& TextParameter(std::int16_t number, std::vector<std::string> names = {}) &&
    {
        textParameter = number;
        setNames = std::move(names);
        return std::move(*this);
    }
    Field&& EngineSlot(int slot) &&
    {
        engineSlot = slot;
        return std::move(*this);
    }
    Field&& Flags(unsigned f) &&
    {
        flags |= f;
        if ((f & field_flag::NotSaved) != 0)
            column.reset();
        return std::move(*this);
    }
    Field&& Setter(std::function<void(Record&, double)> s) &&
    {
        set = std::move(s);
        return std::move(*this);
    }
    Field&& Text(std::function<std::string(const Record&)> read,
                 std::function<void(Record&, const std::string&)> write) &&
    {
        readText = std::move(read);
        setText = std::move(write);
        return std::move(*this);
    }
};

// A field of the record itself (or of a class it derives from), stored in the master table.
template <class Record, class Owner, class T>
requires std::is_base_of_v<Owner, Record> && std::is_arithmetic_v<T> Field<Record> Stored(std::string name,
                                                                                          T Owner::*member)
{
    T Record::*m = member;
    Field<Record> field;
    field.name = name;
    field.get = [m](const Record& unit) { return static_cast<double>(unit.*m); };
    field.set = [m](Record& unit, double value) {
        if constexpr (std::is_integral_v<T>)
            unit.*m = static_cast<T>(value < 0 ? value - 0.5 : value + 0.5);
        else
            unit.*m = static_cast<T>(value);
    };
    field.column = ColumnsOf<Record>::Field(std::move(name), member);
    return field;
}

// A value held elsewhere in the record (a schedule row, a calibration set), reached by reference.
template <class Record, class Access>
Field<Record> Held(std::string name, Access access)
{
    Field<Record> field;
    field.name = std::move(name);
    field.get = [access](const Record& unit) { return static_cast<double>(access(const_cast<Record&>(unit))); };
    field.set = [access](Record& unit, double value) {
        using T = std::remove_reference_t<decltype(access(unit))>;
        access(unit) = static_cast<T>(value);
    };
    return field;
}

// A value of a block the record holds (a calibration set, say), by the block and its member.
template <class Record, class Block, class T, class Owner>
Field<Record> HeldIn(std::string name, Block Owner::*block, T Block::*member)
{
    return Held<Record>(std::move(name), [block, member](Record& u) -> T& { return (u.*block).*member; });
}

// The field of that name among a unit's declared fields; none is a fault of the
// declarations themselves, told as "no <what> <name>".
template <class Record>
const Field<Record>& FieldNamed(const std::vector<Field<Record>>& fields, const std::string& name,
                                const std::string& what = "field")
{
    for (const Field<Record>& field : fields)
        if (field.name == name)
            return field;
    throw std::logic_error("no " + what + " " + name);
}

// A quantity answered by number (GetParameter) and by name (GetNamedValue).
template <class Record>
struct Output {
    std::int16_t number = 0;
    std::vector<std::string> names;
    // The value as text for a stage (layer); empty when the unit's model has none.
    std::function<std::string(Record&, std::int16_t stage)> text;
};

// Names of GetNamedValue whose number depends on the unit (its model, say).
template <class Record>
struct NamedOutput {
    std::vector<std::string> names;
    std::function<std::optional<std::int16_t>(const Record&)> number;  // none: "-999"
};

// An item of a generated dialog: what is shown and how it is taken back.
template <class Record>
struct DialogEntry {
    std::function<DialogValue(Record&, const DialogItems&)> show;
    std::function<void(Record&, const DialogValue&, const DialogItems&)> take;  // empty: shown only
};

template <class Record>
struct DialogDeclaration {
    DialogDeclaration() = default;
    DialogDeclaration(UnitRole r, std::string t, std::int16_t o, std::int16_t n, std::int16_t rows, std::int16_t help)
        : role(r), title(std::move(t)), owner(o), number(n), rowsPerColumn(rows), helpContext(help)
    {
    }

    UnitRole role = UnitRole::EditStaticData;
    std::string title;
    std::int16_t owner = 0;
    std::int16_t number = 0;
    std::int16_t rowsPerColumn = 10;
    std::int16_t columnsPerPage = 1;
    std::int16_t helpContext = 0;
    std::vector<DialogEntry<Record>> entries;
    bool showOnly = false;                              // the result is ignored and nothing is taken
    std::function<void(DialogItems&, Record&)> adjust;  // limits and enabling before showing
    std::function<void(Record&)> stored;                // after the values were taken (default flags, ...)
    // What is wrong with the values entered, naming the field; empty when they may be taken.
    std::function<std::string(const Record&, const DialogValues&, const DialogItems&)> check;
    // A message of the module's own for values that may not be taken (0: they may):
    // OK on the message shows the dialog again as entered, another answer stores nothing.
    std::function<MessageNumber(const Record&, const DialogValues&)> refusal;
    // A new unit's dialog shows the refusal's message and takes what was entered all
    // the same, so that nothing typed is lost; the start checks find it again.
    bool refusalWarnsNewUnit = false;
    // Rules whose failures the module shows as its own messages; true when one
    // failed, and the dialog comes back with the entries as they were.
    std::function<bool(const Record&, const DialogValues&, const DialogItems&)> refused;
    // The record shown and stored (a linked unit's master); empty: the unit itself.
    std::function<Record&(Record&)> edits;
    // How many of the entries the shown record offers (0: no dialog); empty: all.
    std::function<std::size_t(const Record&)> entryCount;
    // After the dialog, whatever the answer, with the unit it was opened for (a follower's copy).
    std::function<void(Record&)> afterwards;
};

// One value of a unit's engine slices or of its results line, with the unit's context.
template <class Record, class Layer>
struct ModelDeclaration {
    std::int16_t model = 0;
    std::string label;
    std::int32_t modelCode = 0;
    // The unit takes parameterSlots slots of the parameter array; the fields
    // with an engine slot and the unit's computed slots fill them, the others stay 0.
    int parameterSlots = 0;
    // State slice: the leading values, then per layer (stage) the layer values, then the trailing values.
    std::vector<std::function<float&(Record&, int slot)>> leadingStates;
    std::vector<std::function<float&(Layer&)>> layerStates;
    std::vector<std::function<float&(Record&, int slot)>> trailingStates;
    // Values of every layer packed after all the layer blocks, layer by layer
    // (a dryer's gas temperatures follow the stages' sludge values).
    std::vector<std::function<float&(Layer&)>> afterLayers;
    // Start values of the unit's outputs.
    std::vector<std::function<double(Record&, EnginePass&, std::size_t element)>> outputs;
    // Operation slice from the row in force; empty: the unit's (UnitDeclaration::operation).
    std::vector<std::function<double(Record&, EnginePass&)>> operation;
    // Parameter slots that this model fills otherwise than the fields' engine slots say.
    std::vector<std::pair<int, std::function<double(Record&, EnginePass&)>>> slotOverrides;
    // A parameter slice whose length follows the unit (its layers, say), in place of
    // parameterSlots and the slots above; it may throw PackingFailure. Empty: the slots.
    std::function<std::vector<double>(Record&, EnginePass&)> parameterSlice;
    // The initial-state grid's items as shown (prompts of the works' own names, say);
    // the results window's titles from that description follow the same change.
    std::function<void(DialogItems&)> adjustGrid;
    // The values of one layer's results line, with their US conversions.
    std::vector<std::pair<std::function<float&(Layer&)>, UsUnit>> resultsLine;
    // The layer as its results line reports it, when that differs from the state
    // (a model whose layers hold only the settleable share of the solids), which may
    // read the unit's streams (the values of a link's stream, element 1 first; empty
    // where the run gives none).
    std::function<Layer(const Record&, const Layer&, const std::function<std::vector<double>(LinkId)>& linkValues)>
        reportedLayer;
    // The results window's column names, in the order of the line values: a
    // text, or (an empty text) the prompt of a dialog item.
    std::vector<std::pair<std::string, DialogPlace>> resultsColumns;
    // The initial-state grid: its description and one column per layer value.
    DialogPlace initialGrid;
    std::vector<std::pair<std::function<float&(Layer&)>, UsUnit>> initialColumns;
};

// A slice value read from the record: a member of it, or what an access gives.
template <class Record, class Owner, class T>
requires std::is_base_of_v<Owner, Record> && std::is_arithmetic_v<T> std::function<double(Record&, EnginePass&)> Slot(
    T Owner::*member)
{
    T Record::*m = member;
    return [m](Record& unit, EnginePass&) { return static_cast<double>(unit.*m); };
}
template <class Record, class Access>
requires std::is_invocable_v<Access, Record&> std::function<double(Record&, EnginePass&)> Slot(Access access)
{
    return [access](Record& unit, EnginePass&) { return static_cast<double>(access(unit)); };
}

// A dialog item that shows a member of the record and takes it back: a text as
// it stands, a whole number rounded, a real as it is.
template <class Record, class Owner, class T>
requires std::is_base_of_v<Owner, Record> DialogEntry<Record> Entry(T Owner::*member)
{
    T Record::*m = member;
    return {[m](Record& unit, const DialogItems&) {
                if constexpr (std::is_same_v<T, std::string>)
                    return DialogValue(unit.*m);
                else
                    return DialogValue(unit.*m);
            },
            [m](Record& unit, const DialogValue& value, const DialogItems&) {
                if constexpr (std::is_same_v<T, std::string>)
                    unit.*m = value.text();
                else if constexpr (std::is_integral_v<T>)
                    unit.*m = static_cast<T>(std::lround(value.number()));
                else
                    unit.*m = static_cast<T>(value.number());
            }};
}

// An item that shows a field in display units and takes it back.
template <class Record>
DialogEntry<Record> Entry(const Field<Record>& field, std::function<bool()> usUnits)
{
    return {[field, usUnits](Record& unit, const DialogItems&) {
                return DialogValue(ToDisplay(field.us, field.get(unit), usUnits()));
            },
            [field, usUnits](Record& unit, const DialogValue& value, const DialogItems&) {
                field.set(unit, FromDisplay(field.us, value.number(), usUnits()));
            }};
}

// The text of allowable value n (from 1) of item (from 1), empty beyond its list.
std::string AllowableText(const DialogItems& items, std::size_t item, int n);
// The position (from 0) of a text among the first count allowable values of an item, -1 when absent.
int PositionAmong(const DialogItems& items, std::size_t item, const std::string& text, int count);

// An item whose text is allowable value (member + 1), taken back by its position
// among the first count; a text not in the list keeps what the unit had.
template <class Record, class Owner>
requires std::is_base_of_v<Owner, Record> DialogEntry<Record> Choice(std::int16_t Owner::*member, std::size_t item,
                                                                     int count)
{
    std::int16_t Record::*m = member;
    return {[m, item](Record& unit, const DialogItems& items) {
                return DialogValue(AllowableText(items, item, unit.*m + 1));
            },
            [m, item, count](Record& unit, const DialogValue& value, const DialogItems& items) {
                if (const int p = PositionAmong(items, item, value.text(), count); p >= 0)
                    unit.*m = static_cast<std::int16_t>(p);
            }};
}

// A float member of a layer (or stage) as a slice value.
template <class Layer>
std::function<float&(Layer&)> Value(float Layer::*member)
{
    return [member](Layer& layer) -> float& { return layer.*member; };
}
// Element i (1-based) of a float array member of a layer.
template <class Layer, std::size_t N>
std::vector<std::function<float&(Layer&)>> Values(std::array<float, N> Layer::*member, int first, int last)
{
    std::vector<std::function<float&(Layer&)>> values;
    for (int i = first; i <= last; ++i)
        values.push_back(
            [member, i](Layer& layer) -> float& { return (layer.*member)[static_cast<std::size_t>(i - 1)]; });
    return values;
}

}  // namespace velda::frontend

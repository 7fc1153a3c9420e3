/*
 * Turns the rows of one database-described dialog into DialogItem records. ReadDialogItems seeks
 * one item at a time by its Order, then that item's allowable values, and ReadTargets adds the
 * items that a flagged value enables and disables. The small converters decide what a column may
 * hold; one that cannot convert throws, and ReadDialogItems turns that into a plain false, keeping
 * what is already in the list.
 */
#include "dialogs/dialog_reader.h"

#include "shell/works_database.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace velda::frontend {

namespace {

// Thrown by the converters below and caught at the end of ReadDialogItems, so it does not reach
// that function's callers.
struct UnreadableValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts an integer, a real or a text that is a number as a whole. NULL, a blob and any other
// text throw.
double NumberOf(const SQLite::Column& column)
{
    if (column.isInteger())
        return static_cast<double>(column.getInt64());
    if (column.isFloat())
        return column.getDouble();
    if (column.isText()) {
        const std::string text = column.getString();
        // The whole text is tested first because LeadingNumber alone would take "12 m" as 12.
        if (IsNumericText(text))
            return LeadingNumber(text);
    }
    throw UnreadableValue(std::string("column ") + column.getName() + " holds no number");
}

std::int16_t Int16Of(const SQLite::Column& column)
{
    // Halves go to the even neighbour, as a conversion to a whole number does.
    const double rounded = std::nearbyint(NumberOf(column));
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    // 32767.4 rounds to 32767 and passes; 32767.5 rounds to 32768 and throws.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        throw UnreadableValue(std::string("column ") + column.getName() + " overflows a 16-bit integer");
    return static_cast<std::int16_t>(rounded);
}

std::string TextOf(const SQLite::Column& column) { return column.isNull() ? std::string() : column.getString(); }

// Keeps the kind of the stored value: a number stays a number, so that DialogValue::sameAs can
// later compare it as one, and NULL becomes the empty value.
DialogValue ValueOf(const SQLite::Column& column)
{
    if (column.isNull())
        return {};
    if (column.isInteger() || column.isFloat())
        return DialogValue(column.getDouble());
    return DialogValue(column.getString());
}

// An empty Action counts as false.
bool FlagOf(const SQLite::Column& column)
{
    if (column.isNull())
        return false;
    if (column.isText()) {
        const std::string text = column.getString();
        if (text.empty())
            return false;
        if (text == "True" || text == "TRUE" || text == "true")
            return true;
        if (text == "False" || text == "FALSE" || text == "false")
            return false;
    }
    // Other texts must be numeric: "1" is true and "0" false, while a word such as "yes" throws
    // and ends the whole reading.
    return NumberOf(column) != 0;
}

// Fills one value's targets from the rules, in ascending ID order; false when
// the value has more targets than the record takes.
bool ReadTargets(SQLite::Statement& rules, std::int16_t owner, std::int16_t dialogNumber, std::int16_t order, int value,
                 bool enable, DialogItem::Targets& targets)
{
    // The statement is shared by all values and may still stand on a row of the previous one;
    // SQLite takes new bindings only after a reset.
    rules.reset();
    rules.bind(1, owner);
    rules.bind(2, dialogNumber);
    rules.bind(3, order);
    rules.bind(4, value);
    rules.bind(5, enable ? 1 : 0);
    int slot = 0;
    while (rules.executeStep()) {
        // Slots count from 1, so slot 0 is never written and the 19th target is the first that
        // does not fit.
        if (++slot > DialogItem::MaxRuleTargets)
            return false;
        targets[static_cast<std::size_t>(value)][static_cast<std::size_t>(slot)] = Int16Of(rules.getColumn(0));
    }
    return true;
}

}  // namespace

// Item, value and rule statements are prepared once and then rebound for each record. The list is
// first touched when Order 1 has been found.
bool ReadDialogItems(DialogDatabase& database, std::int16_t owner, std::int16_t dialogNumber, DialogItems& items,
                     std::string* refusal)
{
    // The reader relies on the cursors that start-up opens; it opens nothing itself.
    if (!database.cursorsOpen())
        return false;
    try {
        SQLite::Database& db = database.db();
        SQLite::Statement itemSeek(
            db, "SELECT \"Order\", ControlType, Prompt, Chars, NumberOfAllowableValues, DecimalPlaces, Validate, "
                "LowerLimit, UpperLimit FROM DialogInfo "
                "WHERE DialogInfoID = ? AND DialogInfoMenu = ? AND \"Order\" = ? "
                "ORDER BY DialogInfoID, DialogInfoMenu, \"Order\" LIMIT 1");
        SQLite::Statement valueSeek(
            db, "SELECT \"Value\", \"Action\" FROM DialogInfoAllowableValue "
                "WHERE DialogInfoID = ? AND DialogInfoMenu = ? AND DialogInfoOrder = ? AND AllowableValueID = ? "
                "ORDER BY DialogInfoID, DialogInfoMenu, DialogInfoOrder, AllowableValueID LIMIT 1");
        // The plain parameters are numbers 1 to 4, and ?5 chooses between the enabling and the
        // disabling rules. A rule whose Enable is NULL matches neither choice.
        SQLite::Statement rules(
            db, "SELECT ID FROM DialogInfoEnableControl "
                "WHERE DialogInfoID = ? AND DialogInfoMenu = ? AND DialogInfoOrder = ? AND AllowableValueID = ? "
                "AND ((?5 <> 0 AND \"Enable\" <> 0) OR (?5 = 0 AND \"Enable\" = 0)) "
                "ORDER BY ID ASC, rowid ASC");

        std::int16_t i = 0;
        for (;;) {
            itemSeek.reset();
            itemSeek.bind(1, owner);
            itemSeek.bind(2, dialogNumber);
            // i counts the items read so far, so the Order sought is i + 1. It is computed as an
            // int because 32767 + 1 does not fit the counter.
            itemSeek.bind(3, static_cast<int>(i) + 1);
            if (!itemSeek.executeStep())
                return true;
            // The item counter is 16-bit: a longer dialog is refused, not wrapped.
            if (i == std::numeric_limits<std::int16_t>::max()) {
                if (refusal != nullptr)
                    *refusal = "The dialog " + std::to_string(owner) + "/" + std::to_string(dialogNumber) +
                               " of the dialog database has more than 32767 items, more than a dialog can hold; "
                               "it is not shown.";
                return false;
            }
            // Reached only when the row exists, so a dialog of exactly 32767 items has already
            // ended with true above.
            ++i;
            // Every record read starts afresh, so that nothing of an earlier
            // reading survives in it.
            items.resize(static_cast<std::size_t>(i) - 1);
            items.emplace_back();
            DialogItem& item = items.back();
            item.Order = Int16Of(itemSeek.getColumn(0));
            item.ControlType = TextOf(itemSeek.getColumn(1));
            item.Prompt = TextOf(itemSeek.getColumn(2));
            item.Chars = Int16Of(itemSeek.getColumn(3));
            item.NumberOfAllowableValues = Int16Of(itemSeek.getColumn(4));
            item.ItemEnabled = true;

            for (int k = 1; k <= item.NumberOfAllowableValues; ++k) {
                valueSeek.reset();
                valueSeek.bind(1, owner);
                valueSeek.bind(2, dialogNumber);
                valueSeek.bind(3, item.Order);
                valueSeek.bind(4, k);
                // A missing value ends the list early, and NumberOfAllowableValues keeps the
                // number the database gave.
                if (!valueSeek.executeStep())
                    break;
                // Tested after the seek: a stated count of 50 with 40 rows present is accepted,
                // and only a real 41st row is refused.
                if (k > DialogItem::MaxAllowableValues)
                    return false;
                const auto slot = static_cast<std::size_t>(k);
                item.AllowableValues[slot] = ValueOf(valueSeek.getColumn(0));
                item.ValueEnabled[slot] = true;
                // Rules are looked up only for values whose Action is set; the targets of the
                // others stay unwritten and take no memory.
                if (FlagOf(valueSeek.getColumn(1))) {
                    for (bool enable : {true, false}) {
                        if (!ReadTargets(rules, owner, dialogNumber, item.Order, k, enable,
                                         enable ? item.EnableItems : item.DisableItems))
                            return false;
                    }
                }
            }

            item.DecimalPlaces = Int16Of(itemSeek.getColumn(5));
            item.Validate = Int16Of(itemSeek.getColumn(6));
            // The limits must hold numbers even when Validate is 0: a NULL here ends the reading
            // with this item already in the list.
            item.LowerLimit = NumberOf(itemSeek.getColumn(7));
            item.UpperLimit = NumberOf(itemSeek.getColumn(8));
        }
    } catch (const SQLite::Exception&) {
        return false;
    } catch (const UnreadableValue&) {
        return false;
    }
}

}  // namespace velda::frontend

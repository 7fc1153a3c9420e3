// The dividers' proportions set from outside: the two-way "STATUS", the
// three-way "VALVE-SETTING" and the numbered text setters. A setting whose
// open outlets would not share the whole inflow is refused with the warning
// and leaves the row as it was.

#include "units/routing/routing_modules.h"

#include "shell/user_interface.h"
#include "units/framework/named_values.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velda::frontend {

template <std::size_t N>
FlowElementSpec<DividerRecord<N>> DividerSpec();

namespace {

// Converts byte by byte, so the result is as long as the input and a position found in it is valid
// in the original text; ParseName depends on that. The unsigned char parameter is needed because
// toupper is undefined for negative values.
std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

const std::string Refused =
    ". This will cause negative values. Change is IGNORED.\r\n The value should be <= 1, and also chosen to ensure "
    " that the sum of the outlets 1 & 2 must be <= 1.";

// Removes spaces only; a tab stays. A text of nothing but spaces becomes empty.
std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::string();
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Keeps empty pieces, so "A,,B" gives "A", "" and "B", and an empty text gives one empty piece.
// There is always a first piece, which lets ParseName index it without a test.
std::vector<std::string> SplitAt(std::string_view text, char at)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(at, start);
        pieces.emplace_back(text.substr(start, found == std::string_view::npos ? found : found - start));
        if (found == std::string_view::npos)
            return pieces;
        start = found + 1;
    }
}

// A name with a nest clause: the base name, then "(NEST master(member, member))".
struct NestClause {
    // The part of the name before the clause, or the whole name when there is no clause.
    std::string base;
    bool nested = false;
    std::string master;
    // The order matters: the first member's open outlets set the share of the master's first
    // outlet, the second member's that of its second, and so on.
    std::vector<std::string> members;
};

// Splits at the opening parentheses. "STATUS(NEST M(A, B))" has base "STATUS"; the rest falls into
// " M" and "A, B))", which gives master "M" and members "A" and "B". The word NEST is found in any
// case, but the names keep their spelling.
NestClause ParseName(std::string_view name)
{
    NestClause clause;
    const std::string upper = Upper(name);
    const std::size_t at = upper.find("(NEST");
    if (at == std::string::npos) {
        clause.base = std::string(name);
        return clause;
    }
    clause.nested = true;
    clause.base = std::string(name.substr(0, at));
    const std::vector<std::string> pieces = SplitAt(name.substr(at + 5), '(');
    clause.master = Trimmed(pieces[0]);
    if (pieces.size() >= 2) {
        for (const std::string& member : SplitAt(pieces[1], ','))
            clause.members.push_back(Trimmed(member));
        // The last member's piece ends in the two closing parentheses.
        std::string& last = clause.members.back();
        // Trimming after each removal lets the two parentheses be written with spaces between or
        // before them, as in "B ) )".
        for (int i = 0; i < 2; ++i) {
            if (!last.empty())
                last.pop_back();
            last = Trimmed(last);
        }
    }
    return clause;
}

}  // namespace

// Compares names without regard to case and skips deleted units. If several units carry the name,
// the last one is returned; 0 means there is none.
template <std::size_t N>
UnitId FlowDivider<N>::LiveUnitNamed(std::string_view name) const
{
    UnitId found = 0;
    for (const DividerRecord<N>& unit : this->Units())
        if (!unit.IsDeleted() && SameTextIgnoringCase(unit.Name, name))
            found = unit.ID;
    return found;
}

// Gives a view into the row that applies at the current time, not a copy, so writing to it changes
// the unit. The view holds only while the rows are neither added to nor removed. It is empty for
// an unknown unit or one without rows.
template <std::size_t N>
std::span<float> FlowDivider<N>::SharesInForce(UnitId id)
{
    DividerRecord<N>* unit = this->Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty())
        return {};
    return unit->operation.RowInForce(Now()).Proportion;
}

// Records the failure and, when there is a user interface, shows it in a message box. Warn only
// records.
template <std::size_t N>
void FlowDivider<N>::Fail(const std::string& description, int number, int step)
{
    const std::string text =
        "Error " + description + "\r\nNumber: " + std::to_string(number) + "\r\nNear line " + std::to_string(step);
    failures.push_back(text);
    if (UserInterface* ui = this->Services().ui) {
        MessageBoxRequest box;
        box.text = text;
        ui->messageBox(box);
    }
}

// Opens or closes one outlet of a divider that belongs to a nest, then shares the flow evenly over
// all the open outlets of the nest. Each member splits evenly over its own open outlets, and the
// master gives each member a share in proportion to how many it has. The clause is resolved
// completely before any share is touched.
template <std::size_t N>
void FlowDivider<N>::Nest(DividerRecord<N>& unit, std::int16_t outlet, std::string_view name, std::string& text,
                          const std::string& warning)
{
    const NestClause clause = ParseName(name);
    // A divider named in the clause, in the module that holds it (the three-way one counts last).
    struct Named {
        DividerNestMember* module;
        UnitId id;
    };
    // Sorts this module and its counterpart by width. The counterpart may be null, in which case
    // names are looked for in this module alone.
    DividerNestMember* two = N == 2 ? static_cast<DividerNestMember*>(this) : other_;
    DividerNestMember* three = N == 3 ? static_cast<DividerNestMember*>(this) : other_;
    auto find = [two, three](const std::string& n) -> std::optional<Named> {
        std::optional<Named> found;
        for (DividerNestMember* module : {two, three})
            if (module != nullptr)
                if (const UnitId id = module->LiveUnitNamed(n); id != 0)
                    found = Named{module, id};
        return found;
    };
    const std::optional<Named> master = find(clause.master);
    if (!master) {
        Fail("The divider " + clause.master + " of the nest clause is not in the works", 5, 3);
        return;
    }
    // The members stand for the master's outlets, and the widest divider has three.
    if (clause.members.size() > 3) {
        Fail("A nest clause names at most three dividers", 9, 3);
        return;
    }
    std::vector<Named> members;
    for (const std::string& member : clause.members) {
        const std::optional<Named> found = find(member);
        if (!found) {
            Fail("The divider " + member + " of the nest clause is not in the works", 5, 3);
            return;
        }
        members.push_back(*found);
    }
    auto open = [](std::span<const float> shares) {
        return static_cast<int>(std::count_if(shares.begin(), shares.end(), [](float p) { return p > 0; }));
    };

    // Every row this request may change, as it was, so that a refusal puts all back.
    std::vector<std::pair<std::span<float>, std::vector<float>>> before;
    auto remember = [&before](std::span<float> shares) {
        before.emplace_back(shares, std::vector(shares.begin(), shares.end()));
    };
    // When the unit is itself one of the members, own and that member's view are the same row. It
    // is then remembered twice, both times before any change, so putting back writes the same
    // values twice.
    std::span<float> own = SharesInForce(unit.ID);
    remember(own);
    for (const Named& m : members)
        remember(m.module->SharesInForce(m.id));
    remember(master->module->SharesInForce(master->id));
    auto putBack = [&before] {
        for (auto& [shares, values] : before)
            std::copy(values.begin(), values.end(), shares.begin());
    };

    int count = 0;
    for (std::size_t m = 1; m < members.size(); ++m)
        count += open(members[m].module->SharesInForce(members[m].id));
    if (outlet < 1 || outlet > static_cast<std::int16_t>(N))
        return;
    float& share = own[static_cast<std::size_t>(outlet - 1)];
    // The 0.01 only marks the outlet as open, since open means a share above 0. The even split
    // further down replaces it with the real share.
    if (Upper(text) == "OPEN") {
        if (share == 0)
            ++count;
        share = 0.01f;
    } else {
        if (share > 0)
            --count;
        share = 0;
    }
    // A three-way unit is evened out at once: two open outlets get 0.5 each. With none open, all
    // shares become 0 and the division is not reached.
    if constexpr (N == 3) {
        const int n = open(own);
        for (float& p : own)
            p = p > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
    }
    if (count == 0) {
        text = "OPEN";
    } else {
        std::vector<int> n;
        for (const Named& m : members) {
            std::span<float> shares = m.module->SharesInForce(m.id);
            const int k = open(shares);
            if (k == 0 && shares.size() == 2) {
                Fail("The two-way divider of the nest clause has no open outlet", 11, 5);
                return;
            }
            // Only the number of open outlets counts, not their former shares: 0.9 and 0.1 become
            // 0.5 and 0.5. A closed outlet, or one marked with a negative share, becomes 0.
            for (float& p : shares)
                p = p > 0 ? 1.0f / static_cast<float>(k) : 0.0f;
            n.push_back(k);
        }
        int total = 0;
        for (int k : n)
            total += k;
        if (total == 0) {
            Fail("The dividers of the nest clause have no open outlet", 11, 6);
            return;
        }
        // Members with 2 and 1 open outlets make a total of 3, so the master gets 2/3 and 1/3 and
        // each open outlet of the nest carries a third of the flow. A master outlet beyond the
        // last member gets 0.
        std::span<float> split = master->module->SharesInForce(master->id);
        for (std::size_t j = 0; j < split.size(); ++j)
            split[j] = j < n.size() ? static_cast<float>(n[j]) / static_cast<float>(total) : 0.0f;
    }
    // Every divider the request touched must still share its whole inflow.
    for (const auto& [shares, values] : before) {
        // Negative shares mark failed outlets and carry no flow, so they are left out of the sum.
        // The tolerance allows for rounding in splits such as three times 1/3.
        double sum = 0;
        for (float p : shares)
            if (p > 0)
                sum += p;
        if (std::fabs(sum - 1.0) > 1e-5) {
            putBack();
            Warn(warning);
            return;
        }
    }
}

template <std::size_t N>
FlowDivider<N>::FlowDivider(UnitServices services) : Base(std::move(services), WithEditor(DividerSpec<N>(), this))
{
}

template <std::size_t N>
FlowDivider<N>::~FlowDivider() = default;

// Adds the grid editor to the spec before the base class receives it. The base does not exist yet
// at this point, so self may be stored in the callback but not used.
template <std::size_t N>
FlowElementSpec<DividerRecord<N>> FlowDivider<N>::WithEditor(FlowElementSpec<DividerRecord<N>> spec, FlowDivider* self)
{
    spec.editOperation = [self](DividerRecord<N>& unit) { return self->EditOperationGrid(unit); };
    return spec;
}

namespace {

bool Blank(const DialogValue& value) { return value.isEmpty() || value.text().empty(); }

}  // namespace

// Checks an edited schedule and turns it into rows ready to store. The first pass fills blanks and
// corrects times in the caller's table, so a grid shown again has these changes. The second pass
// collects the rows. When a row's shares do not fit, sumsToOne is false and no rows are returned.
DividerGridCheck CheckDividerGrid(DialogTable& table, std::size_t outlets)
{
    DividerGridCheck check;
    // An even share for the number of outlets. A row left entirely blank thus passes, while 0.6
    // beside a blank in a two-way grid becomes 0.6 + 0.5 = 1.1 and is refused.
    const float blankShare = outlets == 2 ? 0.5f : static_cast<float>(0.3333333333333333);
    for (DialogValues& entry : table)
        entry.resize(outlets + 1);
    // The schedule starts at hour 0 whatever was typed in the first row.
    if (!table.empty())
        table[0][0] = DialogValue(0.0);
    float last = 0;
    // Tells which rows count: the first, and any later one with a time above 0. Both passes use
    // it, so a row whose time the first pass sets to 0 is dropped by the second.
    auto takes = [](const DialogValues& entry, std::size_t e) {
        return !Blank(entry[0]) && (e == 0 || entry[0].number() > 0);
    };
    for (std::size_t e = 0; e < table.size(); ++e) {
        DialogValues& entry = table[e];
        if (!takes(entry, e))
            continue;
        for (std::size_t k = 1; k <= outlets; ++k)
            if (Blank(entry[k]))
                entry[k] = DialogValue(blankShare);
        if (e > 0) {
            const float hours = static_cast<float>(entry[0].number());
            // Times must rise strictly. With hours 0, 5, 3 and 8 the row at 3 is set to 0 and
            // dropped, and 8 is still compared with 5. A repeated time is dropped in the same way.
            if (hours <= last) {
                entry[0] = DialogValue(0.0);
                check.outOfOrder = true;
            } else {
                last = hours;
            }
        }
        float sum = 0;
        bool inRange = true;
        for (std::size_t k = 1; k <= outlets; ++k) {
            const float share = static_cast<float>(entry[k].number());
            sum += share;
            // A share below 0 would take flow out of another outlet.
            inRange = inRange && share >= 0 && share <= 1;
        }
        // A deviation of up to about 0.01 is let through, for shares typed with few decimals. The
        // range test is still needed, as 1.5 and -0.5 also add up to 1.
        if (std::fabs(sum - 1.0f) > 0.01f || !inRange) {
            check.sumsToOne = false;
            return check;
        }
    }
    for (std::size_t e = 0; e < table.size(); ++e) {
        const DialogValues& entry = table[e];
        if (!takes(entry, e))
            continue;
        std::vector<float> row = {static_cast<float>(entry[0].number())};
        float sum = 0;
        for (std::size_t k = 1; k <= outlets; ++k) {
            row.push_back(static_cast<float>(entry[k].number()));
            sum += row.back();
        }
        // Scales the row to a sum of 1, which the stricter tests during a run expect: 0.5 and
        // 0.495 become about 0.5025 and 0.4975.
        const float f = 1 / sum;
        for (std::size_t k = 1; k <= outlets; ++k)
            row[k] *= f;
        check.rows.push_back(std::move(row));
    }
    return check;
}

// Shows the schedule and repeats until it is accepted or given up. The unit's rows are replaced
// only after the check has passed; on a return of 0 they are as they were. Times out of order
// bring a message but do not stop the storing.
template <std::size_t N>
int FlowDivider<N>::EditOperationGrid(DividerRecord<N>& unit)
{
    constexpr std::size_t Capacity = 31;
    const std::int16_t owner = static_cast<std::int16_t>(this->TypeCode());
    DialogItems items = this->Items(owner, 10);
    std::vector<std::string> titles = ScheduleRowTitles(Capacity);
    DialogTable table(Capacity, DialogValues(N + 1, DialogValue(std::string())));
    for (std::size_t r = 0; r < unit.operation.rows.size() && r < Capacity; ++r) {
        table[r][0] = DialogValue(unit.operation.rows[r].Hours);
        for (std::size_t k = 0; k < N; ++k)
            table[r][k + 1] = DialogValue(unit.operation.rows[r].Proportion[k]);
    }
    for (;;) {
        if (this->Services().showGrid("Operation data", items, titles, table, N == 2 ? 10010 : 10110,
                                      this->Services().runFinished()) != 1)
            return 0;
        const DividerGridCheck check = CheckDividerGrid(table, N);
        int answer = answer::Ok;
        if (!check.sumsToOne)
            answer = this->ShowMessage(N == 2 ? 12051 : 12062);
        if (check.outOfOrder)
            this->ShowMessage(32200);
        if (!check.sumsToOne) {
            // Ok leads back to the grid with the entries still in it; any other answer gives up
            // the edit.
            if (answer == answer::Ok)
                continue;
            return 0;
        }
        unit.operation.rows.clear();
        for (const std::vector<float>& values : check.rows) {
            DividerRow<N> row;
            // Taken before the row is added, so the indexes run from 0 without gaps even when rows
            // of the grid were dropped.
            row.TimeIndex = static_cast<std::int16_t>(unit.operation.rows.size());
            row.Hours = values[0];
            for (std::size_t k = 0; k < N; ++k)
                row.Proportion[k] = values[k + 1];
            unit.operation.rows.push_back(row);
        }
        return FlagTrue;
    }
}

template <std::size_t N>
void FlowDivider<N>::Warn(const std::string& text)
{
    warnings.push_back(text);
}

// Accepts a changed row only if its open outlets carry the whole inflow. Otherwise it restores the
// copy taken before the change, records the warning and returns false, so the caller can undo what
// else it changed.
template <std::size_t N>
bool FlowDivider<N>::KeepIfWhole(DividerRecord<N>&, DividerRow<N>& row, const DividerRow<N>& before,
                                 const std::string& warning)
{
    double open = 0;
    for (float p : row.Proportion)
        if (p > 0)
            open += p;
    if (std::fabs(open - 1.0) <= 1e-5)
        return true;
    row = before;
    Warn(warning);
    return false;
}

template <std::size_t N>
void FlowDivider<N>::SetParameterText(UnitId id, std::int16_t, std::int16_t number, std::string& text, bool read)
{
    DividerRecord<N>* unit = this->Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty())
        return;
    const double now = Now();
    auto& rows = unit->operation.rows;
    // Composed before anything writes to text, so that it quotes what was asked for.
    const std::string warning =
        "Flow splitter " + unit->Name + " has outlet " + std::to_string(number) + " set to " + text + Refused;
    if constexpr (N == 2) {
        // At time 0 a request to set is answered like a read: the text comes back as the first
        // row's share and nothing changes.
        if (read || now == 0) {
            text = ShortestText(rows[0].Proportion[0]);
            return;
        }
        const float v = LeadingSingle(text);
        if (v > 1 || v < 0) {
            Warn(warning);
            return;
        }
        DividerRow<2>& row = unit->operation.RowInForce(now);
        // One number settles both outlets: 0.3 gives 0.3 and 0.7. The range test above keeps the
        // second share from going below 0.
        row.Proportion = {v, 1 - v};
    } else {
        const float v = LeadingSingle(text);
        // A negative share cannot be part of a split of the whole inflow.
        if (v > 1 || v < 0) {
            Warn(warning);
            return;
        }
        const std::size_t k = number == 1 ? 0 : 1;
        const std::size_t o = 1 - k;
        DividerRow<3>& row = rows[0];
        // Only outlets 1 and 2 can be set and the third takes the rest. With shares 0.5, 0.3 and
        // 0.2, outlet 1 can go up to 0.7: a value of 0.6 gives 0.6, 0.3 and 0.1, while 0.8 is
        // refused.
        const float most = 1 - row.Proportion[o];
        if (v > most) {
            Warn("Flow splitter " + unit->Name + (k == 0 ? " has outet 1 set to " : " has outlet 2 set to ") + text +
                 ". This will cause negative values. Change is IGNORED.\r\n The value should never exceed " +
                 ShortestText(most));
            return;
        }
        row.Proportion[k] = v;
        row.Proportion[2] = 1 - row.Proportion[0] - row.Proportion[1];
    }
}

// Answers "STATUS" only; any other name gives an empty text. A status text that was set earlier
// takes precedence over the shares, so a word such as "FAULT" is given back as it was written.
// Without one, the share in force decides between OPEN and CLOSED.
template <std::size_t N>
std::string FlowDivider<N>::GetNamedValue(UnitId id, std::int16_t outlet, std::string_view name)
{
    DividerRecord<N>* unit = this->Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty() || !SameTextIgnoringCase(name, "STATUS"))
        return std::string();
    std::size_t k = 0;
    if constexpr (N == 2) {
        k = outlet == 1 ? 0 : 1;
    } else {
        if (outlet < 1 || outlet > 3)
            return std::string();
        k = static_cast<std::size_t>(outlet - 1);
    }
    if (!unit->OutletStatus[k].empty())
        return unit->OutletStatus[k];
    return unit->operation.RowInForce(Now()).Proportion[k] > 0 ? "OPEN" : "CLOSED";
}

// A two-way divider takes any name because SetNamedValue treats one it does not know as the share
// of the first outlet. A three-way divider has no such fallback.
template <std::size_t N>
bool FlowDivider<N>::TakesNamedValue(std::string_view name) const
{
    if constexpr (N == 2)
        return true;
    else
        return SameTextIgnoringCase(name, "VALVE-SETTING") || ParseName(name).nested;
}

template <std::size_t N>
std::vector<std::string> FlowDivider<N>::NamedValueNames(UnitId, std::int16_t, bool input)
{
    if (!input)
        return {"STATUS"};
    if constexpr (N == 2)
        return {};  // any name: all but "STATUS" set the first outlet's share
    else
        return {"VALVE-SETTING"};
}

template <std::size_t N>
std::optional<CoupledInput> FlowDivider<N>::CoupledInputOf(UnitId, std::int16_t, std::string_view name)
{
    // A text the status or the valve does not name keeps (a two-way divider) or closes (a
    // three-way one) the outlet, as the number-only couplings rely on.
    if (SameTextIgnoringCase(name, "STATUS") || SameTextIgnoringCase(name, "VALVE-SETTING") || ParseName(name).nested)
        return CoupledInput{{}, false, 0, 0, "", {}};
    // Any other name sets a two-way divider's first share, which SetParameterText accepts from 0
    // to 1.
    if constexpr (N == 2)
        return CoupledInput{{}, true, 0, 1, "", {}};
    else
        return std::nullopt;
}

template <std::size_t N>
void FlowDivider<N>::SetNamedValue(UnitId id, std::int16_t outlet, std::string_view name, float, std::string& text,
                                   bool read)
{
    DividerRecord<N>* unit = this->Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty())
        return;
    const std::string value = Upper(text);
    // Composed up front because Nest may write to text before it needs the warning.
    const std::string warning =
        "Flow splitter " + unit->Name + " has outlet " + std::to_string(outlet) + " set to " + text + Refused;
    DividerRow<N>& row = unit->operation.rows[0];
    const DividerRow<N> before = row;
    if constexpr (N == 2) {
        const NestClause clause = ParseName(name);
        if (read) {
            // The nest clause is cut off for reading, so the status of the outlet itself is
            // answered.
            text = GetNamedValue(id, outlet, clause.base);
            return;
        }
        if (clause.nested) {
            Nest(*unit, outlet, name, text, warning);
            return;
        }
        if (!SameTextIgnoringCase(name, "STATUS")) {
            SetParameterText(id, 1, 1, text, false);
            return;
        }
        const std::size_t k = outlet == 1 ? 0 : 1;
        if (outlet == 1 || outlet == 2)
            unit->OutletStatus[k] = text;
        auto& p = row.Proportion;
        // An outlet already open keeps its share, and only a closed one resets the split to
        // halves. Closing or a fault sends the whole inflow to the other outlet, and BYPASS-ON
        // sends it all to the first. Any other text leaves the shares alone.
        if (value == "OPEN") {
            if (p[k] == 0)
                p = {0.5f, 0.5f};
        } else if (value == "CLOSED" || value == "FAULT") {
            p = outlet == 1 ? std::array<float, 2>{0, 1} : std::array<float, 2>{1, 0};
        } else if (value == "BYPASS-ON") {
            p = {1, 0};
        }
        KeepIfWhole(*unit, row, before, warning);
    } else {
        if (Now() == 0) {
            text = GetNamedValue(id, outlet, "STATUS");
            return;
        }
        if (ParseName(name).nested) {
            Nest(*unit, outlet, name, text, warning);
            return;
        }
        if (!SameTextIgnoringCase(name, "VALVE-SETTING"))
            return;
        auto& p = row.Proportion;
        // The flow the other two outlets carry together. A negative share counts as 0, and a sum
        // of 0 becomes 1 so that the divisions below are defined.
        auto sum = [&p](std::size_t i, std::size_t j) {
            const float s = std::max(0.0f, p[i]) + std::max(0.0f, p[j]);
            return s <= 0 ? 1.0f : s;
        };
        if (outlet < 1 || outlet > 3)
            return;
        const std::size_t k = static_cast<std::size_t>(outlet - 1);
        // The other two outlets, wrapping around: for outlet 2, k is 1, i is 2 and j is 0.
        const std::size_t i = (k + 1) % 3, j = (k + 2) % 3;
        const float sij = sum(i, j);
        const std::string before_status = unit->OutletStatus[k];
        unit->OutletStatus[k] = value == "REPAIRED" ? std::string("OPEN") : text;
        if (value != "REPAIRED" && (value != "OPEN" || p[k] == -1)) {
            p[k] = value == "FAILED" || (k == 0 && value == "FAIL") ? -1.0f : 0.0f;
            // The closed outlet's flow goes to the other two in proportion to their shares.
            // Closing the first of 0.5, 0.3 and 0.2 divides by 0.5 and gives 0, 0.6 and 0.4.
            // Closing the only open outlet leaves a sum of 0, which KeepIfWhole refuses.
            p[i] /= sij;
            p[j] /= sij;
        } else if (p[k] == 0) {
            // A reopened outlet takes an even part and the others shrink to make room: 0, 0.6 and
            // 0.4 become 0.333, 0.4 and 0.267. If one of the others is closed, it takes half: 0, 1
            // and 0 become 0.5, 0.5 and 0.
            if (p[i] != 0 && p[j] != 0) {
                p[k] = 0.33333334f;
                p[i] /= 1.5f;
                p[j] /= 1.5f;
            } else {
                p[k] = 0.5f;
                p[i] /= 2;
                p[j] /= 2;
            }
        }
        // The status was written before the check, so a refusal has to restore it too; otherwise
        // GetNamedValue would report a setting that was not made.
        if (!KeepIfWhole(*unit, row, before, warning))
            unit->OutletStatus[k] = before_status;
    }
}

// The member functions are defined in this source, so they are instantiated here for the two
// widths in use. Where the code asks whether N is 2, the other branch is written for three
// outlets.
template class FlowDivider<2>;
template class FlowDivider<3>;

}  // namespace velda::frontend

#pragma once
// The aeration units that the blower's and the surface aerator's forms offer in
// their first column, the stage list of the second column for the unit chosen,
// and the message that refuses a form's row.

#include "shell/error_messages.h"
#include "shell/message_catalogue.h"
#include "units/framework/unit_services.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// The kinds whose stages a diffuser or aerator row can serve.
inline bool IsAerationType(ProcessTypeCode type) { return type == 500 || type == 600 || type == 1700; }

// The aeration units a form's first column lists, in flowsheet order, with their stage counts.
struct AerationChoices {
    std::vector<std::string> names;
    std::vector<int> stages;  // per name

    void Add(std::string name, int stageCount)
    {
        names.push_back(std::move(name));
        stages.push_back(stageCount);
    }
};

// "1" to "N" for the unit named, N its stage count; none for a name not listed.
inline std::vector<std::string> StageEntries(const AerationChoices& choices, const std::string& name)
{
    std::vector<std::string> entries;
    const auto at = std::find(choices.names.begin(), choices.names.end(), name);
    if (at == choices.names.end())
        return entries;
    const std::size_t i = static_cast<std::size_t>(at - choices.names.begin());
    const int count = i < choices.stages.size() ? choices.stages[i] : 1;
    for (int s = 1; s <= count; ++s)
        entries.push_back(std::to_string(s));
    return entries;
}

// Shows the module's refusal number with what was refused ("No stage specified in
// row 3") below its text, so that the person knows which cell to mend.
inline void ShowRowRefusal(const UnitServices& services, std::string_view kind, MessageNumber number,
                           const std::string& refusal)
{
    if (services.errors == nullptr) {
        services.showMessage(number);
        return;
    }
    MessageContext context;
    context.kind = kind;
    context.where = refusal;
    services.errors->ShowErrorMessage(number, false, services.quiet(), context);
}

}  // namespace velda::frontend

/*
 * Builds the lists a dialog offers from whichever sources are set. When the process being edited
 * is a reactive settler, the tank list is narrowed: AsodChoiceMatches looks up each tank among the
 * processes, SettlerModelForKinetics translates its model, a mismatch is marked by setting the ID
 * to 0, and RemoveUnmatchedChoices then drops the marked entries. Nothing is kept between calls.
 */
#include "dialogs/dialog_choices.h"

#include <algorithm>
#include <cstdlib>

namespace velda::frontend {

std::int16_t SettlerModelForKinetics(std::int16_t typeCode, std::int16_t model)
{
    // These types fold two models into most settler models, so 1 and 6 both give 13. Type 600 and
    // the deep shafts accept fewer models, hence their own tables below.
    const bool activatedSludge = typeCode == 500 || typeCode == 4400 || typeCode == 4500 || typeCode == 4600;
    if (activatedSludge) {
        switch (model) {
        case 1:
        case 6: return 13;
        case 2:
        case 7: return 14;
        case 3:
        case 9: return 15;
        case 5:
        case 8: return 16;
        case 10:
        case 11: return 17;
        case 24:
        case 25: return 18;
        case 30: return 20;
        default: return -1;
        }
    }
    if (typeCode == kDeepShaftType) {  // the shafts whose kinetic block is a settler model's
        switch (model) {
        case 10: return 17;
        case 24: return 18;
        case 30: return 20;
        default: return -1;
        }
    }
    if (typeCode == 600) {
        switch (model) {
        case 1: return 13;
        case 2: return 14;
        case 3: return 15;
        case 5: return 16;
        case 10: return 17;
        case 24:
        case 25: return 18;
        case 30: return 20;
        default: return -1;
        }
    }
    return -1;
}

bool AsodChoiceMatches(const NameIdEntry& choice, std::int16_t wantedModel, const std::vector<ProcessChoice>& processes)
{
    const bool shaft = IsDeepShaftChoice(choice.ID);
    // Undoes the encoding of the list: 20003 is shaft 3, -3 is ditch 3 and 3 is tank 3. Ditch and
    // tank then share an index, so the name has to tell them apart.
    const int index = shaft ? choice.ID - kDeepShaftChoice : std::abs(static_cast<int>(choice.ID));
    for (const ProcessChoice& p : processes)
        if (p.index == index && p.name == choice.Name && (p.typeCode == kDeepShaftType) == shaft)
            return SettlerModelForKinetics(p.typeCode, p.model) == wantedModel;
    return false;
}

void RemoveUnmatchedChoices(std::vector<NameIdEntry>& choices)
{
    // An empty list has no position 1, so begin() + 1 would be invalid there.
    if (choices.size() <= 1)
        return;
    choices.erase(std::remove_if(choices.begin() + 1, choices.end(), [](const NameIdEntry& e) { return e.ID == 0; }),
                  choices.end());
}

namespace {

bool Blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

DialogChoices BuildDialogChoices(const DialogSources& sources)
{
    DialogChoices choices;
    const std::vector<ProcessChoice> processes = sources.processes ? sources.processes() : std::vector<ProcessChoice>{};
    // Blank names are left out of the offered names only; processes keeps them for the matching
    // below.
    for (const ProcessChoice& p : processes)
        if (!Blank(p.name))
            choices.processNames.push_back(p.name);
    if (sources.liveLinks)
        for (const NameIdEntry& link : sources.liveLinks())
            choices.links.push_back(link);
    if (sources.activatedSludgeUnits)
        for (const NameIdEntry& unit : sources.activatedSludgeUnits())
            choices.activatedSludge.push_back(unit);

    const std::optional<ProcessChoice> current = sources.currentProcess ? sources.currentProcess() : std::nullopt;
    if (current && (current->typeCode == 700 || current->typeCode == 750) && current->model >= 13 &&
        current->model <= 20) {
        // SettlerModelForKinetics never returns 19, so a settler of model 19 would lose every
        // tank; it is offered those of model 18.
        const std::int16_t wanted = current->model == 19 ? std::int16_t{18} : current->model;
        for (std::size_t i = 1; i < choices.activatedSludge.size(); ++i)
            if (!AsodChoiceMatches(choices.activatedSludge[i], wanted, processes))
                choices.activatedSludge[i].ID = 0;
        RemoveUnmatchedChoices(choices.activatedSludge);
    }
    return choices;
}

}  // namespace velda::frontend

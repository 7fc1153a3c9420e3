// FlowsheetEditor: what a user-model unit's definition decides on the canvas,
// its icon and the links at the points its model offers.

#include "flowsheet/flowsheet_editor.h"

#include "units/framework/unit_registry.h"
#include "units/user/user_stub.h"

namespace velda::frontend {

std::filesystem::path FlowsheetEditor::PictureFileOf(int process) const
{
    if (process < 1 || process > flowsheet().processes.count())
        return {};
    const UserStub* users = UserModels(flowsheet().processes[process]);
    if (users == nullptr)
        return {};
    std::error_code error;
    std::filesystem::path file = users->ImageFile(flowsheet().processes[process].index);
    // a picture that is not there leaves the type's symbol
    return !file.empty() && std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path{};
}

void FlowsheetEditor::FollowUserModelChange(int process)
{
    Flowsheet& fs = lists();
    FlowsheetProcess& p = fs.processes[process];
    if (p.typeCode != UserModelType || switchboard_ == nullptr)
        return;
    const auto* users = dynamic_cast<const UserStub*>(switchboard_->registry().Find("UserStub"));
    if (users == nullptr)
        return;
    const std::vector<LinkId>& freed = users->FreedLinks();
    for (const LinkId id : freed) {
        const int l = fs.FindLinkIndex(id);
        if (l == 0 || fs.links[l].deleted)
            continue;
        FlowstreamLink& link = fs.links[l];
        // The unit has already marked the point as not offered; binding the
        // freed end to the unit again would offer it once more, so the unit is
        // not told.
        if (link.toProcessId == p.id && link.toProcessInlet >= 1 && link.toProcessInlet <= 3) {
            // An inlet lets go: the link keeps a free end where it lies.
            p.inNodeId[static_cast<std::size_t>(link.toProcessInlet - 1)] = 0;
            link.toProcessId = 0;
            link.toProcessInlet = 0;
        }
        if (link.fromProcessId == p.id && link.fromProcessOutlet >= 1 && link.fromProcessOutlet <= 3) {
            // A stream cannot start from nowhere: as when its unit is deleted, it goes.
            p.outNodeId[static_cast<std::size_t>(link.fromProcessOutlet - 1)] = 0;
            const std::int16_t from = link.fromProcessId;
            link.fromProcessId = 0;
            DeleteLink(l);
            fs.links[l].fromProcessId = from;
        }
    }
    if (!freed.empty()) {
        LayoutChanged();
        if (selection().link != 0)
            SelectLink(fs.links[selection().link].id);
    }
    // The links kept follow the points of the new model.
    MoveLinkEnds(process, p.x, p.y);
}

}  // namespace velda::frontend

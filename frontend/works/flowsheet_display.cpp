// Drawing the open works' flowsheet as it is read, the display helpers of the
// flowsheet, and passing link changes to the unit modules.

#include "works/works_lifecycle.h"

#include "shell/shell_context.h"
#include "works/connection_binding.h"

namespace velda::frontend {

LabelStyle BUILD::LabelStyleOf(const FlowsheetProcess& process) const
{
    return LabelStyle{process.labelFont, process.fontSize, process.fontBold, process.fontItalic};
}

void BUILD::DrawProcess(int position, FlowsheetProcess& process)
{
    // The symbols are those of the Classic symbols setting, whatever style the
    // works was saved in: a picture of the other style is drawn (and turned,
    // and saved) as its counterpart, and the setting and its tick stay as the
    // person left them.
    const bool classic = shell_.settings().classic;
    process.pictureNumber = PictureInStyle(process.typeCode, process.pictureNumber, classic);
    bool style = classic;
    const std::int16_t offset = StoredPictureOffset(process.typeCode, process.pictureNumber, style);
    view_->setGranularity(classic);

    const int height = view_->createSymbol(position, PictureResource(process.typeCode, offset),
                                           PictureResourceFormat(process.typeCode, classic), process.x, process.y);
    if (process.showLabel) {
        if (process.labelX == -1) {
            process.labelX = process.x;
            process.labelY = process.y + static_cast<float>(height);
        }
        view_->createLabel(position, process.name, LabelStyleOf(process), process.labelX, process.labelY);
    }
}

void BUILD::DrawSegment(int position, LinkSegment& segment)
{
    view_->createLine(segment.lineNumber, segment.x1, segment.y1, segment.x2, segment.y2, segment.colour);
    ApplySegmentThickness(position);
    ApplySegmentLineStyle(position);
}

void BUILD::ApplySegmentThickness(int segmentPosition)
{
    const LinkSegment& segment = flowsheet_.segments[segmentPosition];
    view_->setLineWidth(segment.lineNumber, LineWidthOf(segment.thickness));
}

void BUILD::ApplySegmentLineStyle(int segmentPosition)
{
    if (view_->lineCount() < 1)
        return;
    const LinkSegment& segment = flowsheet_.segments[segmentPosition];
    view_->setLineDashStyle(segment.lineNumber, segment.lineStyle == 0 ? 1 : segment.lineStyle);
}

void BUILD::ShowProcessNames()
{
    for (int position = 1; position <= flowsheet_.processes.count(); ++position) {
        FlowsheetProcess& p = flowsheet_.processes[position];
        if (p.deleted)
            continue;
        // Under the symbol, without storing that place.
        const float x = p.labelX == -1 ? p.x : p.labelX;
        const float y = p.labelX == -1 ? p.y + static_cast<float>(view_->symbolHeight(position)) : p.labelY;
        try {
            view_->createLabel(position, p.name, LabelStyleOf(p), x, y);
        } catch (...) {
            // A label that cannot be made is left out; the others are still shown.
        }
        p.showLabel = true;
    }
}

void BUILD::HideProcessNames()
{
    for (int position = 1; position <= flowsheet_.processes.count(); ++position) {
        view_->removeLabel(position);
        flowsheet_.processes[position].showLabel = false;
    }
}

void BUILD::BindLinkToProcess(std::int16_t linkId, std::int16_t processId, int connector)
{
    // A process ID that is not in the list gives the blank entry at position 0,
    // whose type 0 and unit 0 reach the influent module, which holds no unit 0.
    const FlowsheetProcess& process = flowsheet_.processes[flowsheet_.FindProcessIndex(processId)];
    const LinkArgumentLayout* layout = LinkArgumentsOf(process.typeCode);
    if (layout == nullptr)
        return;
    const std::vector<std::int16_t> arguments = LinkArgumentsFor(*layout, connector, linkId);
    if (arguments.empty())
        return;
    dispatch_->SetLinks(process.typeCode, layout->module, process.index, arguments);
}

}  // namespace velda::frontend

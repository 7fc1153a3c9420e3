/*
 * Turns a catalogue number and a detail into one MessageBoxRequest, which Ask shows through the
 * person's messageBox, returning the answer, and Note flattens to a "caption: text" line for the
 * log.
 */
#include "calibration/catalogue_study_ui.h"

namespace velda::frontend::calibration {

MessageBoxRequest CatalogueStudyUi::Request(MessageNumber number, const std::string& detail) const
{
    MessageBoxRequest request;
    const MessageEntry* entry = catalogue_.Find(number);
    // An unlisted number still yields a box: default text, with the request's own initial caption,
    // icon and buttons.
    if (entry == nullptr) {
        request.text = DefaultMessageText(number, nullptr);
        return request;
    }
    request.caption = entry->title.empty() ? "VELDA" : entry->title;
    request.text = entry->text;
    // Only the first "{n}" is replaced: "after {n} steps" with detail "6" reads "after 6 steps".
    if (const std::size_t at = request.text.find("{n}"); at != std::string::npos)
        request.text.replace(at, 3, detail);
    else if (!detail.empty())
        request.text += "\r\n\r\n" + detail;  // a study's result below its completion message
    request.icon = entry->icon;
    request.buttons = entry->buttons;
    return request;
}

int CatalogueStudyUi::Ask(MessageNumber number, const std::string& detail)
{
    return person_.messageBox(Request(number, detail));
}

void CatalogueStudyUi::Note(MessageNumber number, const std::string& detail)
{
    const MessageBoxRequest request = Request(number, detail);
    log_(request.caption + ": " + request.text);
}

}  // namespace velda::frontend::calibration

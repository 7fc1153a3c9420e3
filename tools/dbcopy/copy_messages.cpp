#include "copy_messages.h"

#include <cctype>

namespace velda::dbcopy {
namespace {

struct Entry {
    std::int32_t code;
    const char* title;
    const char* text;
    Buttons buttons;
};

const Entry kFileErrors[] = {
    {52, "Drive error", "File name is illegal.", Buttons::Ok},
    {53, "File not found", "Cannot find this file.", Buttons::Ok},
    {54, "File error", "File cannot be opened for with specified access type.", Buttons::Ok},
    {55, "File error", "File is already open.", Buttons::Ok},
    {57, "Drive error", "The disk is full.", Buttons::Ok},
    {62, "File error", "Attempt to read past end of file.", Buttons::Ok},
    {64, "Unexpected error", "", Buttons::Ok},
    {68, "Device error", "That device appears to be unavailable.", Buttons::Ok},
    {71, "Drive error", "Insert a disk into the drive and try again.", Buttons::RetryCancel},
    {76, "File error", "Path does not exist.", Buttons::Ok},
};

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

MessageBox CopyMessageFor(std::int32_t code, const std::string& description, const std::string& questionTitle,
                          const std::string& questionText)
{
    std::string title = "Unexpected error";
    std::string text = description;
    Icon icon = Icon::Warning;
    Buttons buttons = Buttons::Ok;
    bool known = false;
    for (const Entry& e : kFileErrors)
        if (e.code == code) {
            title = e.title;
            text = e.text;
            buttons = e.buttons;
            known = true;
        }
    if (!known) {
        if (code == codes::DifferentVersions) {
            title = "SOURCE AND TARGET DATABASES ARE\nFROM DIFFERENT VERSIONS OF VELDA";
            text = "Do you still want to continue?";
            icon = Icon::Question;
            buttons = Buttons::YesNo;
        } else if (code == codes::NotAVeldaDatabase) {
            title = "NOT A VELDA DATABASE";
            text = "The database you have selected is not a Velda database,\nor it is from an early release of Velda.";
            buttons = Buttons::AbortRetryIgnore;
        } else if (code == codes::Question) {
            title = questionTitle;
            text = questionText;
            icon = Icon::Question;
            buttons = Buttons::YesNo;
        }
    }
    MessageBox box;
    box.text = Upper(title) + "\n\n" + text;
    box.icon = icon;
    box.buttons = buttons;
    box.beep = icon == Icon::Warning;
    return box;
}

}  // namespace velda::dbcopy

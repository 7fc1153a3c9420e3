#pragma once
// The message catalogue: every numbered message of the front end with its title,
// text, icon and buttons. The entries are data (data/messages/catalogue.tsv),
// built into the program and parsed once.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// 16-bit in the catalogue; an int so that a platform error number passes unchanged.
using MessageNumber = int;

struct MessageEntry {
    MessageNumber number = 0;
    std::string kind;  // empty, or the kind of unit whose title and text this is
    int icon = 48;
    int buttons = 0;
    std::string title;  // empty means "Unexpected error"
    std::string text;   // CR LF line breaks; "{line}" stands for the failure's source line
};

// The failure that a handler caught, when a message is shown inside a handler.
struct PendingError {
    int number = 0;
    std::string source;
    std::string description;
    int line = 0;
};

// What a caller may add to a message number.
struct MessageContext {
    // The kind of unit that reports a number several kinds share (see unit_kind).
    std::string_view kind;
    // The failure being handled, if any: numbers without an entry describe it.
    const PendingError* pending = nullptr;
    // Numbers with an entry add the failure's own description after their text,
    // where the entry alone would not say what failed.
    bool describeFailure = false;
    // Where the finding lies (the unit and its port or field), added below the text.
    std::string_view where;
};

// Kind labels of the numbers that several kinds of unit raise.
namespace unit_kind {
constexpr std::string_view Screen = "screen";
constexpr std::string_view GritTrap = "grit trap";
constexpr std::string_view ChlorinationTank = "chlorination tank";
constexpr std::string_view LamellaTank = "lamella tank";
constexpr std::string_view ChemicalPRemovalTank = "chemical P-removal tank";
constexpr std::string_view BalanceTank = "balance tank";
constexpr std::string_view CsoTank = "CSO tank";
}  // namespace unit_kind

class MessageCatalogue {
public:
    // Parses the tab-separated catalogue text; throws std::runtime_error naming
    // the line of the first malformed entry.
    static MessageCatalogue Parse(std::string_view tsv);
    // The catalogue built into the program.
    static const MessageCatalogue& Standard();

    // The entry of a number as the given kind reports it: the kind's own entry,
    // else the first entry of the number; nullptr for a number without entry.
    const MessageEntry* Find(MessageNumber number, std::string_view kind = {}) const;
    const std::vector<MessageEntry>& EntriesOf(MessageNumber number) const;
    std::vector<MessageNumber> Numbers() const;

private:
    std::map<MessageNumber, std::vector<MessageEntry>> entries_;
};

// A message ready to be shown.
struct ComposedMessage {
    std::string title;    // as the entry gives it, or "Unexpected error"
    std::string text;     // the message text
    std::string boxText;  // title in upper case, two line feeds, the text
    int icon = 48;
    int buttons = 0;
    bool beep = true;  // exclamation and critical boxes are preceded by the beep
};

ComposedMessage ComposeMessage(const MessageCatalogue& catalogue, MessageNumber number,
                               const MessageContext& context = {});

// The text of a number that has no entry.
std::string DefaultMessageText(MessageNumber number, const PendingError* pending);

// Upper case of a title, for the box heading.
std::string UpperCase(std::string_view text);

}  // namespace velda::frontend

/*
 * Turns tab-separated text into messages found by number and kind, and composes the finished box
 * from them. Parse checks the entries line by line and throws at the first bad one; Standard runs
 * it once on the built-in text and keeps the result. ComposeMessage looks a number up, falls back
 * on DefaultMessageText when there is no entry, and then adds what the context knows. Escapes are
 * resolved while parsing, but the {line} mark stays in the stored text until a message is
 * composed.
 */
#include "shell/message_catalogue.h"

#include <QString>

#include <charconv>
#include <stdexcept>

namespace velda::frontend {

extern const char kMessageCatalogueData[];
// The length travels with the data, so the text need not end in a zero byte.
extern const unsigned long kMessageCatalogueDataSize;

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string Unescape(std::string_view field, std::size_t lineNumber)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 >= field.size())
            throw std::runtime_error("message catalogue line " + std::to_string(lineNumber) +
                                     ": a backslash ends the field");
        // The escaped character is consumed together with its backslash, so \\n gives a backslash
        // and the letter n, not a line break.
        char e = field[++i];
        switch (e) {
        case 'n': out += kCrLf; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default:
            throw std::runtime_error("message catalogue line " + std::to_string(lineNumber) + ": unknown escape \\" +
                                     std::string(1, e));
        }
    }
    return out;
}

// Gives one field more than there are tabs, with empty fields kept, so a trailing tab adds an
// empty last field. The fields are views into the line and stay valid only as long as its text
// does.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

int ParseInt(std::string_view field, std::size_t lineNumber, const char* what)
{
    int value = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the whole field: "12a" stops at the a and is refused, as are an empty
    // field, a leading space and a value too large for an int.
    if (ec != std::errc() || end != field.data() + field.size())
        throw std::runtime_error("message catalogue line " + std::to_string(lineNumber) + ": " + what + " \"" +
                                 std::string(field) + "\" is not a whole number");
    return value;
}

// The search goes on behind the inserted text, so a replacement that contains the mark is not
// replaced again. The mark must not be empty, since an empty one is found everywhere.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

}  // namespace

MessageCatalogue MessageCatalogue::Parse(std::string_view tsv)
{
    MessageCatalogue catalogue;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < tsv.size()) {
        std::size_t end = tsv.find('\n', start);
        if (end == std::string_view::npos)
            end = tsv.size();
        std::string_view line = tsv.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that the number in an error is
        // the line's place in the text.
        ++lineNumber;
        // Dropped before the test for an empty line; otherwise a blank line ending in CR LF would
        // count as an entry with one field.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;

        auto fields = SplitTabs(line);
        // Checked before the fields are indexed. Six fields mean exactly five tabs, so a tab
        // inside a title or text has to be written as \t.
        if (fields.size() != 6)
            throw std::runtime_error("message catalogue line " + std::to_string(lineNumber) + ": " +
                                     std::to_string(fields.size()) + " fields instead of 6");
        MessageEntry entry;
        entry.number = ParseInt(fields[0], lineNumber, "number");
        entry.kind = std::string(fields[1]);
        entry.icon = ParseInt(fields[2], lineNumber, "icon");
        entry.buttons = ParseInt(fields[3], lineNumber, "buttons");
        entry.title = Unescape(fields[4], lineNumber);
        entry.text = Unescape(fields[5], lineNumber);

        if (entry.icon != 16 && entry.icon != 32 && entry.icon != 48 && entry.icon != 64)
            throw std::runtime_error("message catalogue line " + std::to_string(lineNumber) + ": icon " +
                                     std::to_string(entry.icon) + " is not 16, 32, 48 or 64");
        if (entry.buttons != 0 && entry.buttons != 1 && entry.buttons != 3 && entry.buttons != 4 && entry.buttons != 5)
            throw std::runtime_error("message catalogue line " + std::to_string(lineNumber) + ": buttons " +
                                     std::to_string(entry.buttons) + " are not 0, 1, 3, 4 or 5");

        // A number holds either one entry without a kind or several entries of different kinds.
        // The order within the list is that of the text, and Find relies on it for its fallback.
        auto& list = catalogue.entries_[entry.number];
        for (const auto& other : list) {
            // Tested before the mixing rule, so that two entries without a kind are reported as a
            // repeat and not as a mixture.
            if (other.kind == entry.kind)
                throw std::runtime_error("message catalogue line " + std::to_string(lineNumber) + ": number " +
                                         std::to_string(entry.number) + " appears twice" +
                                         (entry.kind.empty() ? "" : " for " + entry.kind));
            if (other.kind.empty() || entry.kind.empty())
                throw std::runtime_error("message catalogue line " + std::to_string(lineNumber) + ": number " +
                                         std::to_string(entry.number) +
                                         " mixes an entry for all kinds with entries per kind");
        }
        list.push_back(std::move(entry));
    }
    return catalogue;
}

const MessageCatalogue& MessageCatalogue::Standard()
{
    // Parsed on the first call, and only once even when threads call together. If parsing throws,
    // the exception reaches the caller and the next call tries again.
    static const MessageCatalogue catalogue = Parse(std::string_view(kMessageCatalogueData, kMessageCatalogueDataSize));
    return catalogue;
}

const MessageEntry* MessageCatalogue::Find(MessageNumber number, std::string_view kind) const
{
    auto it = entries_.find(number);
    if (it == entries_.end() || it->second.empty())
        return nullptr;
    if (!kind.empty()) {
        for (const auto& entry : it->second)
            if (entry.kind == kind)
                return &entry;
    }
    // Also reached when the kind has no entry of its own: a number listed for "screen" and then
    // "grit trap" answers "CSO tank" with the screen's entry. The pointer stays valid as long as
    // the catalogue does.
    return &it->second.front();
}

const std::vector<MessageEntry>& MessageCatalogue::EntriesOf(MessageNumber number) const
{
    // A lasting empty list, so that a reference can be returned for an unknown number as well.
    static const std::vector<MessageEntry> none;
    auto it = entries_.find(number);
    return it == entries_.end() ? none : it->second;
}

std::vector<MessageNumber> MessageCatalogue::Numbers() const
{
    std::vector<MessageNumber> numbers;
    numbers.reserve(entries_.size());
    // The map is sorted by key, so the numbers come out in ascending order, once each.
    for (const auto& [number, list] : entries_)
        numbers.push_back(number);
    return numbers;
}

std::string UpperCase(std::string_view text)
{
    // Goes through QString so that letters outside ASCII are raised too; changing single bytes
    // would not handle their UTF-8 sequences.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
}

std::string DefaultMessageText(MessageNumber number, const PendingError* pending)
{
    std::string text;
    // A failure numbered below 1 is treated like no failure at all, and its source and description
    // are not shown.
    if (pending == nullptr || pending->number < 1) {
        text = "Error number is " + std::to_string(number);
        text += kCrLf;
        text += "Otherwise nothing is currently known about this error.";
        text += kCrLf;
        text += kCrLf;
        text += "Probably a new process model which has not been added to the list of error messages. "
                "Most likely a validation error, which would mean check that all inlets and outlets are "
                "connected, and that all volumes, areas, etc., are greater than zero.";
    } else {
        text = "Source = " + pending->source;
        text += kCrLf;
        text += "Code = " + std::to_string(pending->number);
        text += kCrLf;
        text += pending->description;
        text += kCrLf;
        text += "Line " + std::to_string(pending->line);
    }
    return text;
}

ComposedMessage ComposeMessage(const MessageCatalogue& catalogue, MessageNumber number, const MessageContext& context)
{
    ComposedMessage message;
    message.title = "Unexpected error";
    if (const MessageEntry* entry = catalogue.Find(number, context.kind)) {
        if (!entry->title.empty())
            message.title = entry->title;
        message.text = entry->text;
        // Filled in before the description and the place are added, so a "{line}" occurring in
        // those is left as it is. Without a failure the line reads 0.
        ReplaceAll(message.text, "{line}", std::to_string(context.pending != nullptr ? context.pending->line : 0));
        message.icon = entry->icon;
        message.buttons = entry->buttons;
        // Asked for numbers with an entry alone, since DefaultMessageText already includes the
        // description.
        if (context.describeFailure && context.pending != nullptr && !context.pending->description.empty()) {
            message.text += kCrLf;
            message.text += kCrLf;
            message.text += context.pending->description;
        }
    } else {
        // The icon and buttons keep their defaults here, 48 and 0, so a number without an entry
        // also beeps.
        message.text = DefaultMessageText(number, context.pending);
    }
    if (!context.where.empty()) {
        message.text += kCrLf;
        message.text += kCrLf;
        message.text += context.where;
    }
    message.beep = message.icon == 16 || message.icon == 48;
    // Built last, because it copies the text and would miss anything added afterwards.
    message.boxText = UpperCase(message.title) + "\n\n" + message.text;
    return message;
}

}  // namespace velda::frontend

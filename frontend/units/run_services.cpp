/*
 * Opens numbered results files and turns report sections into lines of text. Open hands out a
 * number, and Stream turns that number back into the open file. Add appends each section to one
 * running list of lines, with cells parted by tabs.
 */
#include "units/run_services.h"

namespace velda::frontend {

std::int16_t ResultsFiles::Open(const std::string& name)
{
    // Numbers handed out are above 0, so 0 can stand for failure.
    if (name.empty() || next_ <= 0)
        return 0;
    // An existing file of that name is emptied; binary mode keeps line ends as written.
    auto file = std::make_unique<std::ofstream>(PathOf(name), std::ios::binary | std::ios::trunc);
    if (!*file)
        return 0;
    // Taken only after the file has opened, so a failed open uses up no number.
    const std::int16_t number = next_++;
    files_[number] = std::move(file);
    return number;
}

// The map keeps ownership of the stream; an unknown number, 0 included, gives null.
std::ostream* ResultsFiles::Stream(std::int16_t number)
{
    const auto found = files_.find(number);
    return found == files_.end() ? nullptr : found->second.get();
}

namespace {
// A value without an item counts as enabled and prints with an empty prompt.
bool Printed(const DialogItems& items, std::size_t i) { return i >= items.size() || items[i].ItemEnabled; }
std::string PromptOf(const DialogItems& items, std::size_t i)
{
    return i < items.size() ? items[i].Prompt : std::string();
}
}  // namespace

// A section as the report prints it: its title, then one line per enabled item, then a blank line.
void ProcessReport::Add(const ReportSection& section)
{
    if (!section.title.empty())
        lines_.push_back(section.title);
    switch (section.kind) {
    case ReportSection::Kind::Values:
        for (std::size_t i = 0; i < section.values.size(); ++i)
            if (Printed(section.items, i))
                lines_.push_back(PromptOf(section.items, i) + "\t" + section.values[i].text());
        break;
    case ReportSection::Kind::NonDefault: {
        bool headed = false;
        for (std::size_t i = 0; i < section.values.size() && i < section.defaults.size(); ++i) {
            if (!Printed(section.items, i) || section.values[i].sameAs(section.defaults[i]))
                continue;
            // Headings wait for the first value that differs, so a section wholly at its defaults
            // prints none.
            if (!headed && section.columnTitles.size() >= 2)
                lines_.push_back("\t" + section.columnTitles[0] + "\t" + section.columnTitles[1]);
            headed = true;
            lines_.push_back(PromptOf(section.items, i) + "\t" + section.values[i].text() + "\t" +
                             section.defaults[i].text());
        }
        break;
    }
    case ReportSection::Kind::Table: {
        std::string header;
        // The leading tab leaves the prompt column blank: titles A and B give "\tA\tB".
        for (const std::string& title : section.columnTitles)
            header += "\t" + title;
        lines_.push_back(header);
        for (std::size_t i = 0; i < section.table.size(); ++i) {
            if (!Printed(section.items, i))
                continue;
            std::string line = PromptOf(section.items, i);
            for (const DialogValue& value : section.table[i])
                line += "\t" + value.text();
            lines_.push_back(line);
        }
        break;
    }
    }
    lines_.emplace_back();  // every section ends with a blank row
}

}  // namespace velda::frontend

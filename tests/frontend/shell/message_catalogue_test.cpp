/*
 * Checks the path of an error number from the catalogue to the user. MessageCatalogue parses and
 * holds the entries, ComposeMessage turns a number and its context into heading, text, icon and
 * buttons, and bError shows the result as a box or, in silent mode, writes it to the diagnostics
 * log. The first tests hold the standard catalogue to its conventions, the middle ones compare
 * composed texts word for word, and the last ones drive bError and the log through a scripted user
 * interface. A change of wording in the catalogue therefore has to be made here as well.
 */
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/message_catalogue.h"
#include "shell/program_state.h"
#include "units/framework/dispatch_tables.h"
#include "dialogs/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <set>

namespace velda::frontend {
namespace {

const MessageCatalogue& Catalogue() { return MessageCatalogue::Standard(); }

// Lists the numbers the catalogue may hold, so an entry under a new number fails until its number
// is added here. The check runs one way: 12696 lies inside 9988 to 12700 and yet has no entry,
// while 32102 falls between the ranges and is turned down.
bool InListedRange(int n)
{
    return (n >= 52 && n <= 76) || (n >= 9988 && n <= 12700) || (n >= 30000 && n <= 30002) ||
           (n >= 32044 && n <= 32047) || (n >= 32056 && n <= 32057) ||  // the dryers' unknown models
           (n >= 32062 && n <= 32063) ||  // the degasser's and deep shaft's unknown models
           (n >= 32067 && n <= 32101) || (n >= 32152 && n <= 32200) || (n >= 32259 && n <= 32760) ||
           (n >= 13001 && n <= 13023) ||  // the calibration, optimisation and sensitivity studies
           (n >= 13030 && n <= 13033) ||  // how a study that did not converge ended
           (n >= 32058 && n <= 32061) ||  // the film reactors' unknown models
           n == 32049 || n == 32066 ||    // the batch reactors' unknown models
           n == 32048 ||                  // the gas holder's and gas monitor's unknown model
           n == 32053 ||                  // the lamella settler's unknown model
           n == 32052 ||                  // the anaerobic digester's unknown model
           n == 3241 ||                   // the kill and ozone units' schedule shift
           n == 32120 ||                  // the in-tank pump's unknown model
           n == 32110 ||                  // the surface aerator's unknown model
           n == 32761;                    // a file of the run that no descriptor is left for
}

TEST(ShellMessageCatalogue, EveryEntryIsWellFormed)
{
    for (MessageNumber n : Catalogue().Numbers()) {
        EXPECT_TRUE(InListedRange(n)) << n;
        // A number can carry several entries, one for each kind of unit that shares it, so the
        // loop goes through EntriesOf. Find would give a single entry and leave the others
        // unchecked.
        for (const MessageEntry& e : Catalogue().EntriesOf(n)) {
            EXPECT_FALSE(e.text.empty()) << n;
            EXPECT_FALSE(e.title.empty()) << n;
            // Line breaks are CR LF pairs, and texts carry no stray blanks at their ends
            // (the one entry that ends in a blank is as the catalogue gives it).
            for (std::size_t i = e.text.find('\n'); i != std::string::npos; i = e.text.find('\n', i + 1))
                EXPECT_TRUE(i > 0 && e.text[i - 1] == '\r') << n;
            EXPECT_NE(e.text.front(), ' ') << n;
            // Combinations that the catalogue uses.
            std::pair<int, int> box{e.icon, e.buttons};
            // Icon 48 goes with button sets 0, 1 or 5, icon 32 with 4 or 1, and icon 64 with 0
            // alone. Any other pair is taken for a slip in the catalogue.
            EXPECT_TRUE(box == std::make_pair(48, 0) || box == std::make_pair(48, 1) || box == std::make_pair(48, 5) ||
                        box == std::make_pair(32, 4) || box == std::make_pair(32, 1) || box == std::make_pair(64, 0))
                << n;
        }
    }
}

TEST(ShellMessageCatalogue, ButtonSetsBelongToTheirEntries)
{
    std::set<int> retry, yesNo, information, okCancel;
    for (MessageNumber n : Catalogue().Numbers()) {
        // Sorting goes by the one entry Find gives for a number. Find cannot be null here, because
        // the numbers come from the catalogue itself.
        const MessageEntry* e = Catalogue().Find(n);
        if (e->buttons == 5)
            retry.insert(n);
        if (e->buttons == 4)
            yesNo.insert(n);
        if (e->icon == 64)
            information.insert(n);
        if (e->buttons == 1)
            okCancel.insert(n);
    }
    // These three sets are compared whole, so an entry that gains or loses such buttons or such an
    // icon fails, and so does a new one. Whoever adds a yes/no question has to add its number
    // here.
    EXPECT_EQ(retry, std::set<int>({71}));
    EXPECT_EQ(yesNo, std::set<int>({13005, 13009, 32153, 32170, 32171, 32172, 32173, 32175, 32272, 32274, 32283, 32285,
                                    32286, 32287}));
    EXPECT_EQ(information,
              std::set<int>({12579, 13007, 13011, 13012, 13030, 13031, 13032, 13033, 32154, 32177, 32669}));
    // The OK/Cancel entries are held more loosely: the listed numbers must be among them, and the
    // loop below bounds the rest. A new one from 32152 upwards passes without a change here, while
    // one below that has to be 12051, 12062 or 12104.
    for (int n : {12051, 12062, 32152, 32179, 32180, 32259, 32331, 32332, 32333, 32433, 32453,
                  32573, 32593, 32624, 32633, 32641, 32647, 32648, 32649, 32650, 32651, 32652,
                  32653, 32665, 32666, 32667, 32668, 32670, 32671, 32672, 32673, 32713})
        EXPECT_TRUE(okCancel.count(n)) << n;
    for (int n : okCancel)
        EXPECT_TRUE(n == 12051 || n == 12062 || n == 12104 || n >= 32152) << n;
}

// One row of the table below. The kind is a view and owns no text, so it has to refer to a literal
// or a constant that lives as long as the program. The box text is a string of its own because one
// row joins it together from the catalogue.
struct ComposeCase {
    const char* name;
    int number;
    std::string_view kind;
    std::string boxText;
    int icon;
    int buttons;
    bool beep;
};

// GoogleTest finds this overload by the argument's type and uses it to show a row in its output.
// Without it a row would appear as a dump of its bytes.
void PrintTo(const ComposeCase& c, std::ostream* os) { *os << c.number; }

class ShellComposeTable : public ::testing::TestWithParam<ComposeCase> {};

// Runs one row through ComposeMessage. The heading is in capitals and parted from the text by two
// bare line feeds, while breaks inside a text are CR LF. The kind picks among the entries of a
// shared number: 12694 with the grit trap's kind speaks of a grit trap, and with a kind that has
// no entry, such as "sand filter", it falls back to the first entry, the screen's. In these rows
// the beep goes with icon 48 and is absent for 32 and 64.
TEST_P(ShellComposeTable, GivesHeadingTextIconAndButtons)
{
    const ComposeCase& c = GetParam();
    MessageContext context;
    context.kind = c.kind;
    ComposedMessage m = ComposeMessage(Catalogue(), c.number, context);
    EXPECT_EQ(m.boxText, c.boxText);
    EXPECT_EQ(m.icon, c.icon);
    EXPECT_EQ(m.buttons, c.buttons);
    EXPECT_EQ(m.beep, c.beep);
}

// The rows are built when the tests are registered, before the first test runs, so the catalogue
// is already read at that point. The lambda at the end makes each row's name part of the test's
// name; GoogleTest requires such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, ShellComposeTable,
    ::testing::Values(
        ComposeCase{"TwoWayDivider",
                    12051,
                    {},
                    "2-WAY FLOW DIVIDER\n\nThe two outlet proportions must sum to unity. Please re-enter.",
                    48,
                    1,
                    true},
        ComposeCase{"SludgeDivider",
                    32433,
                    {},
                    "SLUDGE DIVIDER\n\nThe two outlet proportions must sum to unity. Please re-enter.",
                    48,
                    1,
                    true},
        ComposeCase{"FlotationVolume",
                    12419,
                    {},
                    "WORKS VALIDATION ERROR\n\nA DAF tank volume is zero or negative",
                    48,
                    0,
                    true},
        ComposeCase{"ExitQuestion", 32153, {}, "EXIT VELDA\n\nAre you sure you want to exit VELDA?", 32, 4, false},
        ComposeCase{"NoTitle", 32754, {}, "UNEXPECTED ERROR\n\n" + Catalogue().Find(32754)->text, 48, 0, true},
        ComposeCase{"RunCompleteInformation",
                    32177,
                    {},
                    "THIS RUN HAS BEEN COMPLETED\n\nThe data for this run is now read only. Left click on the "
                    "processes or flowstreams to view the results. Create a new run and select the warmstart option "
                    "if you wish to continue simulating from the end point of this run.",
                    64,
                    0,
                    false},
        ComposeCase{"DiskNotReady", 71, {}, "DRIVE ERROR\n\nInsert a disk into the drive and try again.", 48, 5, true},
        ComposeCase{"TwoBlanks",
                    32290,
                    {},
                    "INFLUENT PROFILE\n\nCan't edit an influent profile with more than  1000000 timesteps.",
                    48,
                    0,
                    true},
        ComposeCase{"LineBreaks",
                    32084,
                    {},
                    "UNEXPECTED ERROR\n\nHMIN too small for DLL\r\n\r\nNo progress could be made using a small step "
                    "for the integration.",
                    48,
                    0,
                    true},
        ComposeCase{"ChlorinationTank", 12694, unit_kind::ChlorinationTank,
                    "CHLORINATION TANK\n\nUnable to create a new chlorination tank.", 48, 0, true},
        ComposeCase{"GritTrap", 12694, unit_kind::GritTrap, "GRIT TRAP\n\nUnable to create a new grit trap.", 48, 0,
                    true},
        ComposeCase{"ScreenIsTheFirst", 12694, "sand filter", "SCREEN\n\nUnable to create a new screen.", 48, 0, true},
        ComposeCase{"Lamella", 12450, unit_kind::LamellaTank,
                    "DATABASE ERROR\n\nUnable to read lamella tank static data from database.", 48, 0, true},
        ComposeCase{"ChemicalP", 12450, unit_kind::ChemicalPRemovalTank,
                    "WORKS VALIDATION ERROR\n\nThe volume for a chemical P-removal tank is set to zero", 48, 0, true},
        ComposeCase{"CsoTank", 32530, unit_kind::CsoTank,
                    "DATABASE ERROR\n\nUnable to read CSO tank static data from database.", 48, 0, true},
        ComposeCase{"BalanceTank", 32530, {}, "WORKS VALIDATION ERROR\n\nBalance tank stream missing", 48, 0, true},
        ComposeCase{
            "StormTankModel", 32099, {}, "UNEXPECTED ERROR\n\nUnable to identify storm tank model", 48, 0, true},
        ComposeCase{"ActivatedSludgeInformation",
                    32669,
                    {},
                    "ACTIVATED SLUDGE AERATION TANK\n\nNo MLSS recycles are defined for this activated sludge "
                    "aeration tank. You should set a non-zero number of recycles first.",
                    64,
                    0,
                    false}),
    [](const ::testing::TestParamInfo<ComposeCase>& info) { return info.param.name; });

// The lamella tank's block of messages as a lamella tank reports them: the checks before a
// run, the run data made from an old run, and each store that fails. 12450 is shared with
// the chemical P-removal tank, whose own text the table above holds.
TEST(ShellComposeMessage, ALamellaTanksMessagesSayWhatFailed)
{
    const std::pair<int, std::string> boxes[] = {
        {12438, "WORKS VALIDATION ERROR\n\nA lamella tank area is zero or negative"},
        {12439, "WORKS VALIDATION ERROR\n\nA lamella tank volume is zero or negative"},
        {12440, "WORKS VALIDATION ERROR\n\nA stream to a lamella tank has not been set"},
        {12441, "ERROR CREATING RUN\n\nUnable to find initial lamella tank conditions from old run"},
        {12442, "ERROR CREATING RUN\n\nWarm start lamella tank data missing - initialising with default data"},
        {12443, "DATABASE ERROR\n\nUnable to initialise lamella tank run data"},
        {12444, "UNEXPECTED ERROR\n\nUnable to create new lamella tank"},
        {12445, "DATABASE ERROR\n\nUnable to delete lamella tank run data."},
        {12446, "WORKS VALIDATION ERROR\n\nA lamella tank has a plate area, length, submergence, spacing or angle "
                "that is zero or negative"},
        {12447, "DATABASE ERROR\n\nUnable to read lamella tank run data from database."},
        {12448, "DATABASE ERROR\n\nUnable to delete lamella tank static data."},
        {12449, "DATABASE ERROR\n\nUnable to write lamella tank static data to database."},
        {12450, "DATABASE ERROR\n\nUnable to read lamella tank static data from database."},
    };
    MessageContext context;
    // The kind decides the last row: with the chemical P-removal tank's kind the same number gives
    // a validation message, with this one a database message.
    context.kind = unit_kind::LamellaTank;
    for (const auto& [number, box] : boxes) {
        const ComposedMessage m = ComposeMessage(Catalogue(), number, context);
        EXPECT_EQ(m.boxText, box) << number;
        EXPECT_EQ(m.icon, 48) << number;
        EXPECT_EQ(m.buttons, 0) << number;
    }
}

TEST(ShellComposeMessage, SourceLineOfFileErrors)
{
    // The pending error holds number, source, description and line. An entry that ends in a line
    // number takes just the 120 from it; the description "Bad file name" gives way to the
    // catalogue's own text.
    PendingError pending{64, "velda", "Bad file name", 120};
    MessageContext context;
    context.pending = &pending;
    EXPECT_EQ(ComposeMessage(Catalogue(), 64, context).boxText, "DRIVE ERROR\n\nFile name is illegal.\r\nLine 120");
    // Without a context there is no pending error, and the line is given as 0. This looks at text,
    // the part without the heading.
    EXPECT_EQ(ComposeMessage(Catalogue(), 52).text, "File name or file number is illegal.\r\nLine 0");
}

TEST(ShellComposeMessage, SharedTextsDifferOnlyInTitle)
{
    // The two numbers say the same thing under different titles, so an edit to one text has to be
    // made to the other too.
    EXPECT_EQ(Catalogue().Find(32158)->text, Catalogue().Find(32159)->text);
    EXPECT_NE(Catalogue().Find(32158)->title, Catalogue().Find(32159)->title);
    // 12306 (a temperature-corrected digester without gas volume) has a text of its own.
    EXPECT_NE(Catalogue().Find(12306)->text, Catalogue().Find(12307)->text);
    EXPECT_NE(Catalogue().Find(12306)->text.find("gas volume"), std::string::npos);
    // The titles of 12306 and 12307 differ in the capital V alone. The comparison is exact, so
    // evening them out in the catalogue fails here.
    EXPECT_EQ(Catalogue().Find(12306)->title, "Works validation");
    EXPECT_EQ(Catalogue().Find(12307)->title, "Works Validation");
}

TEST(ShellComposeMessage, NumberWithoutEntryShowsTheDefaultText)
{
    // The test needs a number the catalogue does not know. Should 12696 ever get an entry, this
    // stops the test at once, and another unused number has to take its place.
    ASSERT_EQ(Catalogue().Find(12696), nullptr);
    ComposedMessage outside = ComposeMessage(Catalogue(), 12696);
    EXPECT_EQ(outside.boxText,
              "UNEXPECTED ERROR\n\nError number is 12696\r\nOtherwise nothing is currently known about this error."
              "\r\n\r\nProbably a new process model which has not been added to the list of error messages. Most "
              "likely a validation error, which would mean check that all inlets and outlets are connected, and "
              "that all volumes, areas, etc., are greater than zero.");
    EXPECT_EQ(outside.icon, 48);
    EXPECT_EQ(outside.buttons, 0);

    // For a number without an entry, a pending error changes the whole text: its source, code,
    // description and line stand in place of the general advice above. That is how a run-time
    // error such as 13 keeps its own description.
    PendingError pending{13, "VeldaINI.ReadIniSettings", "Type mismatch", 7};
    MessageContext context;
    context.pending = &pending;
    EXPECT_EQ(ComposeMessage(Catalogue(), 13, context).boxText,
              "UNEXPECTED ERROR\n\nSource = VeldaINI.ReadIniSettings\r\nCode = 13\r\nType mismatch\r\nLine 7");
}

// A failure the program reports by number says what failed in words: every number that
// the saving dispatcher, the stream modifier, the digester and the coupling's files report
// has an entry of its own, never the text of a number without one.
TEST(ShellComposeMessage, EveryNumberTheProgramReportsHasItsReasonInWords)
{
    // The numbers come from two places, this list and the dispatch table. A new row in the table
    // is checked without a change here, whereas a number reported from elsewhere has to be added
    // by hand. The set folds codes that several rows share.
    std::set<MessageNumber> reported = {61, 32052, 32412, 32414, 32420, 32761};
    for (const WriteDispatchRow& row : WriteDispatchTable())
        for (MessageNumber n : {row.writeWorksCode, row.deleteWorksCode, row.deleteRunCode})
            if (n != 0)
                reported.insert(n);
    for (MessageNumber n : reported) {
        ASSERT_NE(Catalogue().Find(n), nullptr) << n;
        // "Error number is" opens the default text of a number without an entry, so finding it
        // would mean that the user is shown a number in place of a reason.
        EXPECT_EQ(ComposeMessage(Catalogue(), n).boxText.find("Error number is"), std::string::npos) << n;
    }
}

// A line holds six fields parted by tabs: the number, a field that may be empty, the icon, the
// buttons, the title and the text. Comment lines and empty lines are skipped.
TEST(ShellMessageCatalogueParse, RefusesMalformedLinesNamingThem)
{
    EXPECT_NO_THROW(MessageCatalogue::Parse("# comment\n\n1\t\t48\t0\tT\tA\\nB\n"));
    // The text holds a backslash and an n, which Parse turns into CR LF. The CR at the end of the
    // line itself belongs to the line end and does not reach the text.
    EXPECT_EQ(MessageCatalogue::Parse("1\t\t48\t0\tT\tA\\nB\r\n").Find(1)->text, "A\r\nB");
    // In order: a missing text, a number that is no number, an icon and a button set outside those
    // in use, an unknown escape, the same number twice, and a number whose entry with a filled
    // second field is followed by one with that field empty.
    for (const char* bad :
         {"1\t\t48\t0\tT\n", "x\t\t48\t0\tT\tA\n", "1\t\t47\t0\tT\tA\n", "1\t\t48\t2\tT\tA\n", "1\t\t48\t0\tT\tA\\q\n",
          "1\t\t48\t0\tT\tA\n1\t\t48\t0\tT\tB\n", "1\ta\t48\t0\tT\tA\n1\t\t48\t0\tT\tB\n"}) {
        try {
            // The comment line in front puts the fault on the second line or later. The check
            // below asks that the error speaks of a line, not which one.
            MessageCatalogue::Parse(std::string("# first\n") + bad);
            // ADD_FAILURE records the failure and goes on, so one line wrongly accepted does not
            // hide the ones after it.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line "), std::string::npos) << e.what();
        }
    }
}

// Members are built in the order they are declared: the diagnostics refer to the state, and bError
// to both the user interface and the diagnostics, so bError has to come last.
class ShellErrorMessagesTest : public ::testing::Test {
protected:
    ProgramState state;
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
};

TEST_F(ShellErrorMessagesTest, ShowsTheBoxAndAnswersThePressedButton)
{
    // The hourglass is switched on beforehand so that the test can see the call switch it off.
    ui.busy = true;
    // The scripted interface has no user. The answers set here are the buttons it reports as
    // pressed, one for each box.
    ui.answers = {answer::Cancel};
    EXPECT_EQ(errors.ShowErrorMessage(12051), answer::Cancel);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "VELDA");
    EXPECT_EQ(ui.boxes[0].style(), 48 + 1);
    EXPECT_FALSE(ui.busy);  // the hourglass is gone while the box is shown
    EXPECT_EQ(ui.beeps, 1);

    // The second argument asks for a system-modal box, which adds 4096 to the entry's own style.
    // The scripted Yes comes back unchanged, whatever buttons the entry has.
    ui.answers = {answer::Yes};
    EXPECT_EQ(errors.ShowErrorMessage(30000, true), answer::Yes);
    EXPECT_EQ(ui.boxes[1].style(), 48 + 4096);
    EXPECT_TRUE(ui.boxes[1].systemModal);
}

TEST_F(ShellErrorMessagesTest, SilentModeWritesTheDiagnosticsAndStillBeeps)
{
    // The third argument is the silent mode: no box is shown, the answer is None, and the composed
    // text goes to the log, even for a question that would otherwise wait for a reply.
    EXPECT_EQ(errors.ShowErrorMessage(32754, false, true), answer::None);
    EXPECT_EQ(errors.ShowErrorMessage(32153, false, true), answer::None);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.beeps, 1);  // the exclamation beeps, the question does not
    EXPECT_EQ(diagnostics.log().text(), ComposeMessage(errors.catalogue(), 32754).boxText + "\r\n" +
                                            "EXIT VELDA\n\nAre you sure you want to exit VELDA?");

    // In a hidden run the log takes no messages either, so a silent message goes nowhere and the
    // answer is still None.
    state.runHidden = true;
    EXPECT_EQ(errors.ShowErrorMessage(32289, false, true), answer::None);
    EXPECT_EQ(diagnostics.log().text().find("MISSING"), std::string::npos);
}

TEST_F(ShellErrorMessagesTest, CallerSuppliedBoxes)
{
    // A heading supplied by the caller is put in capitals like a catalogue title, but is parted
    // from the text by CR LF pairs, not by the bare line feeds of ComposeMessage.
    errors.ShowWarning("Influent", "x");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "INFLUENT\r\n\r\nx");
    EXPECT_EQ(ui.boxes[0].style(), 48);
    EXPECT_EQ(ui.beeps, 1);

    errors.ShowInformation("Can't open works - there are no works in the database");
    EXPECT_EQ(ui.boxes[1].style(), 64);
    // The count stays at the 1 left by the warning: information does not beep.
    EXPECT_EQ(ui.beeps, 1);

    // Four answers for the four calls below, taken in order. Yes gives true and No gives false,
    // while Cancel and a box closed without an answer both give an empty optional, which a caller
    // must keep apart from No.
    ui.answers = {answer::Yes, answer::No, answer::Cancel, answer::None};
    EXPECT_EQ(errors.AskYesNoCancel("Save?", true), std::optional<bool>(true));
    // The second argument changes the style and not the result: 35 with true, and 291, which is
    // 256 more, with false.
    EXPECT_EQ(ui.boxes[2].style(), 35);
    EXPECT_EQ(errors.AskYesNoCancel("Save?", false), std::optional<bool>(false));
    EXPECT_EQ(ui.boxes[3].style(), 291);
    EXPECT_EQ(errors.AskYesNoCancel("Save?", false), std::nullopt);
    EXPECT_EQ(errors.AskYesNoCancel("Save?", true), std::nullopt);  // closed without an answer
}

TEST(ShellDiagnosticsLog, SeparatesMessagesByOneLineBreak)
{
    ProgramState state;
    Diagnostics diagnostics(state);
    int changes = 0;
    diagnostics.log().changed = [&] { ++changes; };
    diagnostics.WriteMessage("first");
    EXPECT_EQ(diagnostics.log().text(), "first");
    diagnostics.WriteMessage("second");
    EXPECT_EQ(diagnostics.log().text(), "first\r\nsecond");
    bool hidden = false;
    diagnostics.hideWindow = [&] { hidden = true; };
    // Closing hides the window through the callback and empties the log as well, so earlier
    // messages are gone when it is opened again.
    diagnostics.CloseWindow();
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(diagnostics.log().empty());
    // Two messages and the emptying make three changes.
    EXPECT_EQ(changes, 3);

    // A message written in a hidden run is dropped, not kept for later.
    state.runHidden = true;
    diagnostics.WriteMessage("lost");
    EXPECT_TRUE(diagnostics.log().empty());
}

}  // namespace
}  // namespace velda::frontend

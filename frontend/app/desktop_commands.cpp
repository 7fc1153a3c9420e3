/*
 * Keeps a table that describes the menu and toolbar commands of the main window and the flowsheet
 * window, and matches it against the live menus. ForEachMenuCommand walks a window's menu bar and
 * builds a path of captions for each item; FindDesktopCommand looks such a path up in the table.
 * ApplyNotBuiltReasons joins the two: an item whose entry is marked Disabled or NotBuilt is greyed
 * and carries the entry's text as its reason. An event filter on the menus then shows that reason
 * in the main window's status bar while the pointer is on the item. The caption text is the one
 * link between table and menus, so a caption changed on one side must be changed on the other.
 */
#include "app/desktop_commands.h"

#include "flowsheet/ui/flowsheet_window.h"
#include "shell/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QStatusBar>

namespace velda::frontend::ui {

namespace {

using R = CommandReach;

// Texts shared by several entries.
constexpr std::string_view kWithWorks = "a works is open";
// Several entries below spell these same words out in place instead of using the constant, so a
// new wording here does not reach them.
constexpr std::string_view kWithRun = "a run is open";

// Each row gives the window, the path of captions, the reach, a description and, where there is
// one, the condition for using the command. A path is written as the menu walk builds it: no
// ampersands, parts joined by " / ", dots and inner spaces exactly as on the menu. The lookup
// returns the first row that matches, so a path should stand once per window. In a Disabled row
// the description is what the user reads on the greyed item, so it is worded as a reason, such as
// "A rainfall input has one picture".
constexpr DesktopCommand kCommands[] = {
    // The main window.
    {"Main", "File", R::Menu, "the works, run, printing and database commands"},
    {"Main", "File / New works...", R::Dialog, "asks the new works' name, then draws it in the flowsheet window"},
    {"Main", "File / Open works...", R::Dialog,
     "the list of the database's works; the one picked opens in the flowsheet window"},
    {"Main", "File / Save works", R::State,
     "stores the open works (a works with runs whose data changed is saved as a new works)", kWithWorks},
    {"Main", "File / Save works As...", R::Dialog, "asks a name and stores the open works under it as a new works",
     kWithWorks},
    {"Main", "File / Close works", R::State, "closes the open works, asking first when it changed", kWithWorks},
    {"Main", "File / Delete works...", R::Dialog, "the list of works to delete, each confirmed"},
    {"Main", "File / New run...", R::Dialog, "the New run dialog: name and start (cold, repeat, warm); the run opens",
     kWithWorks},
    {"Main", "File / Open run...", R::Dialog, "the list of the works' runs; the one picked opens on the run toolbar",
     "the works has runs"},
    {"Main", "File / Save run", R::State, "stores the open run and its results", kWithRun},
    {"Main", "File / Save run As...", R::Dialog, "asks a name and stores the open run under it",
     "an unfinished run is open"},
    {"Main", "File / Close run", R::State, "closes the open run, asking first when it changed", kWithRun},
    {"Main", "File / Delete run...", R::Dialog, "the list of the works' runs to delete", "the works has runs"},
    {"Main", "File / Print", R::Dialog,
     "prints the flowsheet or the results window in front (says so when no printer is installed)", kWithWorks},
    {"Main", "File / Printer setup...", R::Dialog, "the page set-up dialog of the printer"},
    {"Main", "File / Database", R::Menu, "compact, change and create the works database"},
    {"Main", "File / Database / Compact Database", R::State, "compacts the works database in place and says so"},
    {"Main", "File / Database / Change Database", R::Dialog, "the Open dialog for another works database"},
    {"Main", "File / Database / Create Database", R::Dialog,
     "the Save dialog for a new works database made from the template"},
    {"Main", "File / Database / Repair Database", R::Hidden,
     "complete, but not offered: Compact checks and rewrites the file"},
    {"Main", "File / Exit", R::Dialog, "asks, then ends the program after closing the works and run"},
    {"Main", "Edit", R::Menu, "the audit trail"},
    {"Main", "Edit / Audit", R::Dialog, "the audit trail's entry dialog for this session"},
    {"Main", "Options", R::Menu, "the program's options, kept in the settings"},
    {"Main", "Options / Audit", R::State, "auditing on or off, stored in the works database's audit trail"},
    {"Main", "Options / US units", R::State,
     "US or SI units: the dialog database of the units chosen, kept in the settings"},
    {"Main", "Options / Wizard", R::State, "the wizard start flag, kept in the settings"},
    {"Main", "Options / Classic symbols", R::State, "classic or modern unit symbols, kept in the settings"},
    {"Main", "Tools", R::Menu, "batch runs"},
    {"Main", "Tools / Batch run", R::Menu, "the batch file's commands"},
    {"Main", "Tools / Batch run / Edit ...", R::Dialog,
     "the batch window: the jobs of velda.bch in the user folder, chosen from the works' unfinished runs"},
    {"Main", "Tools / Batch run / Run", R::Run,
     "runs the jobs of velda.bch in the user folder on the engine thread and reports the outcome"},
    {"Main", "Tools / Wizard", R::Dialog,
     "the treatment-works wizard, which makes and opens a works of one of seven schemes"},
    {"Main", "Ambient", R::Menu, "the ambient conditions of the open works and run"},
    {"Main", "Ambient / Ambient conditions...", R::Dialog, "the ambient conditions window of the open run", kWithWorks},
    {"Main", "Utilities", R::Menu, "the utility tariffs of the open works and run"},
    {"Main", "Utilities / Electricity Charges...", R::Dialog,
     "the electricity and gas tariffs of the open run (Electricity Charges)", kWithWorks},
    {"Main", "Run", R::Menu, "the run control, as the run toolbar"},
    {"Main", "Run / Go", R::Run, "runs the open run on the engine thread from where it stands",
     "an unfinished run is open and not running"},
    {"Main", "Run / Step", R::Hidden, "never shown: a run goes on by Go and stops by Pause"},
    {"Main", "Run / Pause", R::Run, "pauses the running run at the end of its interval", "a run is running"},
    {"Main", "Run / Stop", R::Run, "asks, then stops the run where it stands", "a run is running or paused"},
    {"Main", "Help", R::Menu, "the help pages"},
    {"Main", "Help / Contents", R::Window, "the contents page of the help, in the desktop's browser"},
    {"Main", "Help / Search...", R::Window, "the help's contents page, whose links lead to each page"},
    {"Main", "Help / How to use Help", R::Window, "the help's contents page"},
    {"Main", "Help / About Velda...", R::Window, "the splash window with the version, until it is clicked"},
    {"Main", "Run toolbar / Go", R::Run, "as Run / Go", "an unfinished run is open and not running"},
    {"Main", "Run toolbar / Pause", R::Run, "as Run / Pause", "a run is running"},
    {"Main", "Run toolbar / Stop", R::Run, "as Run / Stop", "a run is running or paused"},

    // The flowsheet window.
    {"Flowsheet", "File", R::Menu, "the main window's File commands, from the flowsheet"},
    {"Flowsheet", "File / New works...", R::Dialog, "as the main window's New works"},
    {"Flowsheet", "File / Open works...", R::Dialog, "as the main window's Open works"},
    {"Flowsheet", "File / Save works", R::State, "as the main window's Save works", kWithWorks},
    {"Flowsheet", "File / Save works As...", R::Dialog, "as the main window's Save works As", kWithWorks},
    {"Flowsheet", "File / Close works", R::State, "as the main window's Close works", kWithWorks},
    {"Flowsheet", "File / Delete works...", R::Dialog, "as the main window's Delete works"},
    {"Flowsheet", "File / New run...", R::Dialog, "as the main window's New run", kWithWorks},
    {"Flowsheet", "File / Open run...", R::Dialog, "as the main window's Open run", "the works has runs"},
    {"Flowsheet", "File / Save run", R::State, "as the main window's Save run", kWithRun},
    {"Flowsheet", "File / Save run As...", R::Dialog, "as the main window's Save run As", "an unfinished run is open"},
    {"Flowsheet", "File / Close run", R::State, "as the main window's Close run", kWithRun},
    {"Flowsheet", "File / Delete run...", R::Dialog, "as the main window's Delete run", "the works has runs"},
    {"Flowsheet", "File / Print", R::Dialog, "prints the flowsheet (says so when no printer is installed)"},
    {"Flowsheet", "File / Printer setup...", R::Dialog, "the page set-up dialog of the printer"},
    {"Flowsheet", "File / Database", R::Menu, "the main window's Database items"},
    {"Flowsheet", "File / Database / Compact Database", R::State, "as the main window's Compact Database"},
    {"Flowsheet", "File / Database / Change Database", R::Dialog, "as the main window's Change Database"},
    {"Flowsheet", "File / Database / Create Database", R::Dialog, "as the main window's Create Database"},
    {"Flowsheet", "File / Database / Repair Database", R::Hidden,
     "complete, but not offered: Compact checks and rewrites the file"},
    {"Flowsheet", "File / Exit", R::Dialog, "as the main window's Exit"},
    {"Flowsheet", "Edit", R::Menu, "editing the drawing and the selected stream, unit or outlet"},
    {"Flowsheet", "Edit / Run", R::Dialog, "the run definition of the open run (read-only once it has finished)",
     kWithRun},
    {"Flowsheet", "Edit / Audit", R::Dialog, "the audit trail's entry dialog for this session"},
    {"Flowsheet", "Edit / Maths options", R::Dialog,
     "the solver settings of the open run (read-only once it has finished)", "a run is open"},
    {"Flowsheet", "Edit / Component names", R::Dialog, "the names of the run's 20 industrial components in a grid",
     "a run is open"},
    {"Flowsheet", "Edit / Component properties", R::Dialog,
     "the properties of the run's 20 industrial components in a grid", "a run is open"},
    {"Flowsheet", "Edit / Influents", R::Dialog,
     "the inputs list: every live input's name and profile file, edited at once", "a works is open"},
    {"Flowsheet", "Edit / MVA files", R::Dialog,
     "the stream monitors and their measured-data files, green when found, red when missing; typed or browsed at once",
     "the works has a stream monitor"},
    {"Flowsheet", "Edit / Edit process names", R::Dialog, "the names of the works' processes, renamed in their units",
     kWithWorks},
    {"Flowsheet", "Edit / Cut", R::State, "takes the selected units (or the boxed group) away, kept for Paste",
     "a unit or a group is selected"},
    {"Flowsheet", "Edit / Copy", R::State, "keeps the selected units (or the boxed group) for Paste",
     "a unit or a group is selected"},
    {"Flowsheet", "Edit / Paste", R::State, "copies of the kept units, with the streams between them",
     "units were cut or copied"},
    {"Flowsheet", "Edit / Delete", R::State, "deletes the selected units (or the boxed group), kept for Undelete",
     "a unit or a group is selected"},
    {"Flowsheet", "Edit / Undelete", R::State, "brings the last deleted units back", "units were deleted"},
    {"Flowsheet", "Edit / Stream", R::Menu, "the selected stream's commands", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Input data", R::Menu, "the stream's input data", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Input data / Name", R::Dialog, "the stream's name, with its two ends",
     "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Input data / Connections...", R::Disabled,
     "A stream's two ends are shown in its Name dialog; the menu rules do not offer this item"},
    {"Flowsheet", "Edit / Stream / Input data / Initial conditions...", R::Dialog,
     "the grid of the stream's initial data in the open run (read only once the run has finished)",
     "a stream is selected and a run is open"},
    {"Flowsheet", "Edit / Stream / Reporting options...", R::Window,
     "the Reporting Options window: results file, in-simulation graph, determinands and report view",
     "a stream is selected and a run is open"},
    {"Flowsheet", "Edit / Stream / Results...", R::Window,
     "the stream report window: chart, time series and statistics of the open run",
     "a stream is selected and a run is open"},
    {"Flowsheet", "Edit / Stream / Convert...", R::Dialog,
     "the file dialog that saves the stream's results of the open run as an influent profile",
     "a stream is selected and the run has finished"},
    {"Flowsheet", "Edit / Stream / Export", R::Menu, "the sewer-model file sets of the stream's results",
     "a stream is selected and the run has finished"},
    {"Flowsheet", "Edit / Stream / Export / InfoWorks", R::Dialog,
     "the Save dialog and the InfoWorks export options, then the eleven files written from the stream's results",
     "a stream is selected and the run has finished"},
    {"Flowsheet", "Edit / Stream / Export / HydroWorks QM", R::Dialog,
     "the HydroWorks QM export options, then the files written from the stream's results",
     "a stream is selected and the run has finished"},
    {"Flowsheet", "Edit / Stream / Export / MURVELO", R::Dialog,
     "the MURVELO export options, then the files written from the stream's results",
     "a stream is selected and the run has finished"},
    {"Flowsheet", "Edit / Stream / Style", R::Menu, "the stream's line", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line thickness", R::Menu, "the line's thickness", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line thickness / 1", R::State, "draws the selected segment 1 pixel thick",
     "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line thickness / 2", R::State, "draws the selected segment 2 pixels thick",
     "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line thickness / 4", R::State, "draws the selected segment 4 pixels thick",
     "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line thickness / 8", R::State, "draws the selected segment 8 pixels thick",
     "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line style", R::Menu, "the line's dashes", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line style / Solid", R::State, "a solid line", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line style / Dash", R::State, "a dashed line", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line style / Dot", R::State, "a dotted line", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line style / Dash-dot", R::State, "a dash-dot line", "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Line style / Dash-dot-dot", R::State, "a dash-dot-dot line",
     "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Style / Colour...", R::Dialog, "the colour dialog for the stream's line",
     "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Insert bend", R::State, "a bend in the selected segment", "a segment is selected"},
    {"Flowsheet", "Edit / Stream / Remove bend", R::State, "removes the selected bend", "a bend is selected"},
    {"Flowsheet", "Edit / Stream / Remove all bends", R::State, "a straight stream between its ends",
     "a stream is selected"},
    {"Flowsheet", "Edit / Stream / Delete stream", R::State, "deletes the selected stream", "a stream is selected"},
    {"Flowsheet", "Edit / Process", R::Menu, "the selected unit's commands", "a unit is selected"},
    {"Flowsheet", "Edit / Process / Input data", R::Menu, "the unit's input dialogs, as its module offers them",
     "a unit is selected"},
    {"Flowsheet", "Edit / Process / Input data / Name and dimensions...", R::Dialog,
     "the unit's generated dialog of name and dimensions", "a unit is selected"},
    {"Flowsheet", "Edit / Process / Input data / Connectivity...", R::Dialog, "the unit's connections",
     "the unit's module shows them"},
    {"Flowsheet", "Edit / Process / Input data / Stage data...", R::Dialog, "the grid of the unit's stages or layers",
     "a run is open; a staged unit"},
    {"Flowsheet", "Edit / Process / Input data / MLSS recycle...", R::Dialog,
     "the grid of the tank's internal recycles", "a run is open; an activated-sludge tank"},
    {"Flowsheet", "Edit / Process / Input data / Operation...", R::Dialog, "the unit's operating schedule",
     "a run is open"},
    {"Flowsheet", "Edit / Process / Input data / Initial conditions...", R::Dialog,
     "the unit's state at the start of the run", "a run is open"},
    {"Flowsheet", "Edit / Process / Input data / Sewage calibration data ...", R::Dialog,
     "the sewage fractions the unit's model uses", "a run is open; a model with sewage data"},
    {"Flowsheet", "Edit / Process / Input data / Process calibration...", R::Dialog,
     "the kinetic and settling parameters of the unit's model", "a run is open"},
    {"Flowsheet", "Edit / Process / Input data / IAWQ switches ...", R::Dialog,
     "the switches of the activated-sludge model", "a run is open; an activated-sludge model"},
    {"Flowsheet", "Edit / Process / Input data / Stoichiometry ...", R::Dialog,
     "the stoichiometry of the activated-sludge model", "a run is open; an activated-sludge model"},
    {"Flowsheet", "Edit / Process / Reporting options...", R::Dialog, "what the unit writes to its results file",
     "a run is open"},
    {"Flowsheet", "Edit / Process / Results...", R::Window,
     "the unit's results window from its results file (or why there is none)", "a run is open"},
    {"Flowsheet", "Edit / Process / MLSS recycle results", R::Window,
     "the tank's recycle results (or why there are none)", "a run is open; an activated-sludge tank"},
    {"Flowsheet", "Edit / Process / Convert ...", R::Dialog,
     "the Save dialog: the unit's results file converted to a file named there", "a run is open"},
    {"Flowsheet", "Edit / Process / Bring to front", R::State, "draws the unit above the others",
     "a unit is selected in build view"},
    {"Flowsheet", "Edit / Process / Send to back", R::State, "draws the unit below the others",
     "a unit is selected in build view"},
    {"Flowsheet", "Edit / Process / Rotate picture", R::State, "the unit's next picture",
     "a unit with more pictures is selected in build view"},
    {"Flowsheet", "Edit / Process / Delete", R::State, "deletes the unit, kept for Undelete",
     "a unit is selected in build view"},
    {"Flowsheet", "Edit / Process / Undelete", R::State, "brings the last deleted units back", "units were deleted"},
    {"Flowsheet", "Edit / Process / Show name", R::State, "shows the unit's name beside it", "a unit is selected"},
    {"Flowsheet", "Edit / Process / Hide name", R::State, "hides the unit's name", "a unit is selected"},
    {"Flowsheet", "Edit / Process / Copy", R::State, "keeps the unit for Paste", "a unit is selected in build view"},
    {"Flowsheet", "Edit / Process / Paste", R::State, "copies of the kept units", "units were cut or copied"},
    {"Flowsheet", "Edit / Influent", R::Menu, "the selected input's commands", "an input is selected"},
    {"Flowsheet", "Edit / Influent / Input data", R::Menu, "the input's name, outlet and profile",
     "an input is selected"},
    {"Flowsheet", "Edit / Influent / Input data / Name...", R::Dialog, "the input's name and interpolation",
     "an input is selected"},
    {"Flowsheet", "Edit / Influent / Input data / Connection...", R::Dialog, "the stream the input feeds",
     "an input is selected"},
    {"Flowsheet", "Edit / Influent / Input data / Edit profile...", R::Dialog,
     "the input's profile in the grid of its kind; a profile saved under a new name may become the input's",
     "the input has a profile"},
    {"Flowsheet", "Edit / Influent / Input data / Select profile...", R::Dialog,
     "the Open dialog for the input's profile file; a file that validates is adopted for the run", "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile", R::Menu,
     "the profile kinds of a profile made from a pattern", "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / BOD ...", R::Dialog,
     "the New profile window for a BOD profile: constant, diurnal and sinusoidal patterns edited, stored and made into "
     "a profile",
     "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / COD ...", R::Dialog,
     "the New profile window for a COD profile: constant, diurnal and sinusoidal patterns edited, stored and made into "
     "a profile",
     "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / Advanced ...", R::Dialog,
     "the New profile window for a full (INF) profile: constant, diurnal and sinusoidal patterns edited, stored and "
     "made into a profile",
     "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / AOX", R::Dialog,
     "the New profile window for a AOX profile: constant, diurnal and sinusoidal patterns edited, stored and made into "
     "a profile",
     "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / Industrial", R::Dialog,
     "the New profile window for a industrial profile: constant, diurnal and sinusoidal patterns edited, stored and "
     "made into a profile",
     "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / ADM", R::Dialog,
     "the New profile window for a digestion (ADM) profile: constant, diurnal and sinusoidal patterns edited, stored "
     "and made into a profile",
     "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / Food", R::Dialog,
     "the New profile window for a food profile: constant, diurnal and sinusoidal patterns edited, stored and made "
     "into a profile",
     "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / Gas", R::Hidden, "shown for gas inputs"},
    {"Flowsheet", "Edit / Influent / Input data / Generate profile / Rain", R::Hidden, "shown for rainfall inputs"},
    {"Flowsheet", "Edit / Influent / Input data / Import", R::Menu,
     "the sewer-model file sets made the input's profile", "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Import / InfoWorks", R::Dialog,
     "the Open and Save dialogs and the InfoWorks import options, then the new profile offered to the input",
     "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Import / HydroWorks QM", R::Dialog,
     "the Open and Save dialogs and the import options, then the new profile offered to the input", "a run is open"},
    {"Flowsheet", "Edit / Influent / Input data / Import / MURVELO", R::Dialog,
     "the Open and Save dialogs and the import options, then the new profile offered to the input", "a run is open"},
    {"Flowsheet", "Edit / Influent / Bring to front", R::State, "draws the input above the others",
     "an input is selected in build view"},
    {"Flowsheet", "Edit / Influent / Send to back", R::State, "draws the input below the others",
     "an input is selected in build view"},
    {"Flowsheet", "Edit / Influent / Rotate picture", R::State, "the input's next picture",
     "an input with more pictures is selected in build view"},
    {"Flowsheet", "Edit / Influent / Delete", R::State, "deletes the input, kept for Undelete",
     "an input is selected in build view"},
    {"Flowsheet", "Edit / Influent / Show name", R::State, "shows the input's name", "an input is selected"},
    {"Flowsheet", "Edit / Influent / Hide name", R::State, "hides the input's name", "an input is selected"},
    {"Flowsheet", "Edit / Effluent", R::Menu, "the selected outlet's commands", "an outlet is selected"},
    {"Flowsheet", "Edit / Effluent / Name ...", R::Dialog, "the outlet's name", "an outlet is selected"},
    {"Flowsheet", "Edit / Effluent / Reporting options", R::Window,
     "the Reporting Options window of the stream that enters the outlet", "an outlet is selected and a run is open"},
    {"Flowsheet", "Edit / Effluent / Results", R::Window, "the report window of the stream that enters the outlet",
     "an outlet is selected and the run has finished"},
    {"Flowsheet", "Edit / Effluent / Bring to front", R::State, "draws the outlet above the others",
     "an outlet is selected"},
    {"Flowsheet", "Edit / Effluent / Send to back", R::State, "draws the outlet below the others",
     "an outlet is selected"},
    {"Flowsheet", "Edit / Effluent / Rotate picture", R::State, "the outlet's next picture", "an outlet is selected"},
    {"Flowsheet", "Edit / Effluent / Delete", R::State, "deletes the outlet", "an outlet is selected"},
    {"Flowsheet", "Edit / Effluent / Show name", R::State, "shows the outlet's name", "an outlet is selected"},
    {"Flowsheet", "Edit / Effluent / Hide name", R::State, "hides the outlet's name", "an outlet is selected"},
    {"Flowsheet", "Edit / Rainfall", R::Menu, "the selected rainfall input's commands", "a rainfall input is selected"},
    {"Flowsheet", "Edit / Rainfall / Input data", R::Menu, "the input's name, outlet and profile",
     "a rainfall input is selected"},
    {"Flowsheet", "Edit / Rainfall / Input data / Name ...", R::Dialog, "the input's name and interpolation",
     "a rainfall input is selected"},
    {"Flowsheet", "Edit / Rainfall / Input data / Connection ...", R::Dialog, "the stream the input feeds",
     "a rainfall input is selected"},
    {"Flowsheet", "Edit / Rainfall / Input data / Edit profile...", R::Dialog,
     "the input's profile in the grid of its kind; a profile saved under a new name may become the input's",
     "the input has a profile"},
    {"Flowsheet", "Edit / Rainfall / Input data / Select profile ...", R::Dialog,
     "the Open dialog for the input's profile file; a file that validates is adopted for the run", "a run is open"},
    {"Flowsheet", "Edit / Rainfall / Input data / Generate profile", R::Menu,
     "the profile kinds of a rainfall profile made from a pattern", "a run is open"},
    {"Flowsheet", "Edit / Rainfall / Input data / Generate profile / Rain ...", R::Dialog,
     "the New profile window for a rainfall (RAI) profile made from a pattern", "a run is open"},
    {"Flowsheet", "Edit / Rainfall / Input data / Generate profile / Advanced ...", R::Dialog,
     "the New profile window for a full (INF) profile of the rainfall input, in the influent layout", "a run is open"},
    {"Flowsheet", "Edit / Rainfall / Bring to front", R::State, "draws the input above the others",
     "a rainfall input is selected in build view"},
    {"Flowsheet", "Edit / Rainfall / Send to back", R::State, "draws the input below the others",
     "a rainfall input is selected in build view"},
    {"Flowsheet", "Edit / Rainfall / Rotate picture", R::Disabled, "A rainfall input has one picture"},
    {"Flowsheet", "Edit / Rainfall / Delete", R::State, "deletes the input, kept for Undelete",
     "a rainfall input is selected in build view"},
    {"Flowsheet", "Edit / Rainfall / Show name", R::State, "shows the input's name", "a rainfall input is selected"},
    {"Flowsheet", "Edit / Rainfall / Hide name", R::State, "hides the input's name", "a rainfall input is selected"},
    {"Flowsheet", "Edit / Gas", R::Menu, "the selected gas input's commands", "a gas input is selected"},
    {"Flowsheet", "Edit / Gas / Input data", R::Menu, "the input's name, outlet and profile",
     "a gas input is selected"},
    {"Flowsheet", "Edit / Gas / Input data / Name ...", R::Dialog, "the input's name and interpolation",
     "a gas input is selected"},
    {"Flowsheet", "Edit / Gas / Input data / Connection ...", R::Dialog, "the stream the input feeds",
     "a gas input is selected"},
    {"Flowsheet", "Edit / Gas / Input data / Edit profile...", R::Dialog,
     "the input's profile in the grid of its kind; a profile saved under a new name may become the input's",
     "the input has a profile"},
    {"Flowsheet", "Edit / Gas / Input data / Select profile ...", R::Dialog,
     "the Open dialog for the input's profile file; a file that validates is adopted for the run", "a run is open"},
    {"Flowsheet", "Edit / Gas / Input data / Generate profile ...", R::Dialog,
     "the New profile window for a gas (GAS) profile made from a pattern", "a run is open"},
    {"Flowsheet", "Edit / Gas / Bring to front", R::State, "draws the input above the others",
     "a gas input is selected in build view"},
    {"Flowsheet", "Edit / Gas / Send to back", R::State, "draws the input below the others",
     "a gas input is selected in build view"},
    {"Flowsheet", "Edit / Gas / Rotate picture", R::State, "the input's next picture",
     "a gas input is selected in build view"},
    {"Flowsheet", "Edit / Gas / Delete", R::State, "deletes the input, kept for Undelete",
     "a gas input is selected in build view"},
    {"Flowsheet", "Edit / Gas / Show name", R::State, "shows the input's name", "a gas input is selected"},
    {"Flowsheet", "Edit / Gas / Hide name", R::State, "hides the input's name", "a gas input is selected"},
    {"Flowsheet", "Edit / Notes", R::Dialog, "the works' name and notes", kWithWorks},
    {"Flowsheet", "Edit / Legend", R::Dialog, "the legend's texts; the legend is shown", kWithWorks},
    {"Flowsheet", "Utilities", R::Menu, "the utility tariffs of the open works and run"},
    {"Flowsheet", "Utilities / Electricity Charges...", R::Dialog,
     "the electricity and gas tariffs of the open run (Electricity Charges)", kWithWorks},
    {"Flowsheet", "Options", R::Menu, "the drawing's options"},
    {"Flowsheet", "Options / Popup tips", R::State, "the icons' pop-up tips shown or not"},
    {"Flowsheet", "Options / Process results", R::State, "whether new units write results files"},
    {"Flowsheet", "Options / Audit", R::State, "auditing on or off, stored in the works database's audit trail"},
    {"Flowsheet", "Options / Enable maths", R::State, "Edit / Maths options offered while no run is open"},
    {"Flowsheet", "Options / Enable default start", R::State,
     "a cold start offered for works with runs, kept in the settings"},
    {"Flowsheet", "Options / Legend", R::State, "shows or hides the legend"},
    {"Flowsheet", "Options / Show names", R::State, "shows or hides every unit's name"},
    {"Flowsheet", "Options / Edit new process", R::State, "a new unit's dialog opens as it is placed"},
    {"Flowsheet", "Options / Build", R::State, "the build view's menus while a run is open"},
    {"Flowsheet", "Options / Diagnostics", R::Dialog, "the diagnostics window, or \"No problems detected.\""},
    {"Flowsheet", "Options / Links style", R::Menu, "the default line of new streams"},
    {"Flowsheet", "Options / Links style / Line thickness", R::Hidden,
     "never shown: a stream's thickness is set on its own Style menu"},
    {"Flowsheet", "Options / Links style / Colour...", R::Dialog, "the colour dialog for new streams"},
    {"Flowsheet", "Tools", R::Menu, "fonts and reports of the drawing"},
    {"Flowsheet", "Tools / Sensitivity ...", R::Dialog, "the sensitivity window; OK runs the study on the open run"},
    {"Flowsheet", "Tools / Calibration ...", R::Dialog, "the calibration window with its parameters and measured data"},
    {"Flowsheet", "Tools / Optimise ...", R::Dialog, "the optimisation window with its parameters and constraints"},
    {"Flowsheet", "Tools / Batch", R::Menu, "the batch file's commands"},
    {"Flowsheet", "Tools / Batch / Edit ...", R::Dialog,
     "the batch window: the jobs of velda.bch in the user folder, chosen from the works' unfinished runs"},
    {"Flowsheet", "Tools / Batch / Run", R::Run,
     "runs the jobs of velda.bch in the user folder on the engine thread and reports the outcome"},
    {"Flowsheet", "Tools / Wizard", R::Dialog,
     "closes the open works (offering to save it), then the treatment-works wizard"},
    {"Flowsheet", "Tools / Calculator", R::Dialog,
     "the desktop's calculator program, or a message that none is installed"},
    {"Flowsheet", "Tools / Create PFS file ...", R::Dialog,
     "the PFS Data window: base run, start and stop actions; OK writes the PFS project file of the open run"},
    {"Flowsheet", "Tools / Create OMI file ...", R::Dialog,
     "the OMI Creator window: base run, run creation, new run name and fractions; OK writes the .omi file"},
    {"Flowsheet", "Tools / Add data", R::Disabled, "Adding measured data is never offered"},
    {"Flowsheet", "Tools / Fonts", R::Menu, "the fonts of the legend and the labels"},
    {"Flowsheet", "Tools / Fonts / Legend", R::Dialog, "the font dialog for the legend"},
    {"Flowsheet", "Tools / Fonts / Label", R::Dialog, "the font dialog for the units' names"},
    {"Flowsheet", "Tools / Stream reports", R::Menu, "reports of the streams"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram", R::Menu,
     "the links drawn as wide as a quantity of their streams", "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / Flow", R::State, "the links drawn by their flow",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / BOD", R::State, "the links drawn by their BOD",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / COD", R::State, "the links drawn by their COD",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / TSS", R::State,
     "the links drawn by their suspended solids", "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / NH3", R::State, "the links drawn by their ammonia",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / NO3", R::State, "the links drawn by their nitrate",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / TN", R::State, "the links drawn by their total nitrogen",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / PO4", R::State, "the links drawn by their phosphate",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / Temperature", R::State,
     "the links drawn by their temperature", "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / pH", R::State, "the links drawn by their pH",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / Reset", R::State, "every link back to its normal width",
     "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / Options", R::Dialog,
     "the Sankey diagram options: scaling and values", "a finished run is open"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / Concentration", R::Hidden,
     "never shown: its tick holds the values setting"},
    {"Flowsheet", "Tools / Stream reports / Sankey diagram / Linear scale", R::Hidden,
     "never shown: its tick holds the scaling setting"},
    {"Flowsheet", "Tools / Stream reports / Name list", R::Window, "the report of the streams' names and ends",
     kWithWorks},
    {"Flowsheet", "Tools / Stream reports / Mass balance", R::Window, "the stream summary of the run's saved profiles",
     "a finished run is open"},
    {"Flowsheet", "Tools / Process reports", R::Menu, "reports of the units"},
    {"Flowsheet", "Tools / Process reports / All", R::Window, "the report of every unit's data", kWithWorks},
    {"Flowsheet", "Tools / Process reports / Dimensions", R::Window, "the report of the units' dimensions", kWithWorks},
    {"Flowsheet", "Tools / Process reports / Operation", R::Window, "the report of the units' operation", kWithWorks},
    {"Flowsheet", "Tools / Process reports / Staged data", R::Window, "the report of the units' stages", kWithWorks},
    {"Flowsheet", "Tools / Process reports / Sewage data", R::Window, "the report of the sewage data", kWithWorks},
    {"Flowsheet", "Tools / Process reports / Process data", R::Window, "the report of the models' parameters",
     kWithWorks},
    {"Flowsheet", "Tools / Process reports / Tank contents", R::Window, "the report of the tanks' contents",
     kWithWorks},
    {"Flowsheet", "Tools / Process reports / Calibration", R::Window, "the report of the calibration", kWithWorks},
    {"Flowsheet", "Tools / Process reports / Contents progress", R::Window,
     "the report of the contents as the run went", kWithWorks},
    {"Flowsheet", "Tools / Process reports / Names and models", R::Window, "the report of the units' names and models",
     kWithWorks},
    {"Flowsheet", "Tools / Link processes", R::Dialog, "the linked units dialog: units that follow another's data",
     kWithWorks},
    {"Flowsheet", "Window", R::Menu, "the layout of the open windows, the palette and the zoom"},
    {"Flowsheet", "Window / Cascade", R::State, "the open windows cascaded"},
    {"Flowsheet", "Window / Tile", R::Menu, "the open windows side by side"},
    {"Flowsheet", "Window / Tile / Horizontal", R::State, "the open windows tiled one above another"},
    {"Flowsheet", "Window / Tile / Vertical", R::State, "the open windows tiled side by side"},
    {"Flowsheet", "Window / Arrange icons", R::State, "the minimised windows lined up at the bottom"},
    {"Flowsheet", "Help", R::Menu, "the help pages"},
    {"Flowsheet", "Help / Contents", R::Window, "the contents page of the help, in the desktop's browser"},
    {"Flowsheet", "Help / Search...", R::Window, "the help's contents page, whose links lead to each page"},
    {"Flowsheet", "Help / How to use Help", R::Window, "the help's contents page"},
    {"Flowsheet", "Help / About Velda...", R::Window, "the splash window with the version, until it is clicked"},
    {"Flowsheet", "Window / Processes toolbox", R::Window, "the palette of units to place", kWithWorks},
    {"Flowsheet", "Window / Zoom", R::Menu, "the drawing's scale"},
    {"Flowsheet", "Window / Zoom / Zoom out", R::State, "a smaller drawing"},
    {"Flowsheet", "Window / Zoom / Zoom in", R::State, "a larger drawing"},
    {"Flowsheet", "Window / Zoom / Best fit", R::State, "the whole drawing in the window"},
    {"Flowsheet", "Window / Zoom / Normal view", R::State, "the drawing at its own scale"},
};

// Turns a caption into the form used in the table's paths: "&New works..." becomes "New works...".
// Dots and inner spaces stay, which matters because the table holds both "Name..." (under
// Influent) and "Name ..." (under Effluent), and these do not match each other.
QString Plain(const QString& caption)
{
    QString text = caption;
    // Removes each ampersand, not just the one that marks the shortcut letter. A caption that
    // shows a real ampersand, written "&&" in Qt, loses both, so its path in the table would have
    // to be written without them.
    text.remove(QLatin1Char('&'));
    // Only the ends are trimmed; a double space inside a caption would remain and would have to be
    // in the table too.
    return text.trimmed();
}

// Goes through the menu depth first and reports an item before the items of its submenu. The
// prefix grows by one caption per level: from "File" to "File / Database" to "File / Database /
// Compact Database". The recursion ends at items that open no submenu.
void VisitMenu(QMenu* menu, const QString& prefix, const std::function<void(const QString&, QAction*)>& visit)
{
    // Takes in items that are invisible or greyed as well, because actions() lists them whatever
    // their state. The list is a copy, so a visitor that adds or removes items does not disturb
    // this loop.
    for (QAction* item : menu->actions()) {
        // A separator has no command behind it, so it gets no path and the visitor never sees it.
        if (item->isSeparator())
            continue;
        // Built before the visitor runs, so a visitor that changes the caption does not alter the
        // paths of the items below it.
        const QString path = prefix + QStringLiteral(" / ") + Plain(item->text());
        // An item that opens a submenu is visited too, since the table has rows for the menus
        // themselves, such as "File / Database".
        visit(path, item);
        // The item is used again here after the visit, so a visitor may change it but must not
        // delete it.
        if (item->menu() != nullptr)
            VisitMenu(item->menu(), path, visit);
    }
}

}  // namespace

// A view of the table itself, not a copy. The table is constant and lasts as long as the program,
// so the span and pointers to its rows may be kept.
std::span<const DesktopCommand> DesktopCommands() { return kCommands; }

// Finds the table row for a window name ("Main" or "Flowsheet") and a path as ForEachMenuCommand
// reports it. The match is exact, including case, dots and spaces. The result points into the
// constant table, so the caller may keep it and must not free it; it is null when no row matches.
const DesktopCommand* FindDesktopCommand(std::string_view window, const QString& path)
{
    // An entry whose caption names a file ("Edit profile [crude.inf]...") is the
    // entry without the name.
    QString plain = path;
    // Matches a space, a bracketed name and perhaps three dots, at the end of the path only;
    // brackets in a parent menu's caption are left as they are. It is static so that the pattern
    // is compiled once and not at each lookup, as a walk of the menus makes one lookup per item.
    static const QRegularExpression named(QStringLiteral(" \\[[^\\]]*\\](\\.\\.\\.)?$"));
    // Keeps the dots if there were any: "Edit / Gas / Input data / Edit profile [air.gas]..."
    // becomes "Edit / Gas / Input data / Edit profile...", which is a row of the table. Without
    // dots the captured part is empty and the bracketed name simply goes.
    plain.replace(named, QStringLiteral("\\1"));
    // The string view compared in the loop points into these bytes, so they must be held in a
    // variable that outlives the loop. Converting once here also saves a conversion per row.
    const QByteArray wanted = plain.toUtf8();
    // A plain search from the top, row by row. The window is compared as well as the path because
    // both windows have rows with the same path, such as "File / Print", with different texts.
    for (const DesktopCommand& command : kCommands)
        if (command.window == window && command.path == std::string_view(wanted.constData(), wanted.size()))
            return &command;
    // Not an error: a menu may hold items that the table does not list, so callers have to test
    // for null.
    return nullptr;
}

// Calls the visitor for the menus on the window's bar and, below them, for their items, with paths
// in the form that the table uses. It reports what is on the menus at the moment of the call;
// items added later need another walk. It knows two kinds of owner, a QMainWindow and a
// FlowsheetWindow, and does nothing for other widgets or for null.
void ForEachMenuCommand(QWidget* menuOwner, const std::function<void(const QString& path, QAction* item)>& visit)
{
    QMenuBar* bar = nullptr;
    // The flowsheet test is tried only when the widget is not a QMainWindow.
    // QMainWindow::menuBar() makes an empty bar when there is none, so this branch gives a bar in
    // either case and the loop below may simply find nothing on it.
    if (auto* main = qobject_cast<QMainWindow*>(menuOwner))
        bar = main->menuBar();
    else if (auto* flowsheet = qobject_cast<FlowsheetWindow*>(menuOwner))
        bar = flowsheet->menus();
    // Reached for a null owner, for a widget of another kind, or for a flowsheet window that
    // returns no menu bar. The visitor is then not called at all.
    if (bar == nullptr)
        return;
    for (QAction* top : bar->actions()) {
        // An entry that stands on the bar without a menu is passed over, so the visitor does not
        // hear of it and it cannot get a reason through ApplyReasons.
        if (top->menu() == nullptr)
            continue;
        // Taken before the visit for the same reason as in VisitMenu: the paths below must not
        // depend on what the visitor does to the caption.
        const QString title = Plain(top->text());
        // The menu's own path is its bare title, such as "File", matching the rows of the table
        // whose path has a single part.
        visit(title, top);
        VisitMenu(top->menu(), title, visit);
    }
}

// Greys the item and gives it the reason in two places: the tooltip, which a menu shows only after
// ShowReasonsInMenus has switched tooltips on, and the status tip, which GreyedReasons reads. The
// text is copied, so the view need not outlive the call. The greying is a plain setEnabled, so
// code that enables the item later brings it back; the tips then stay on it, but the filter
// ignores them because it looks at greyed items only.
void ShowNotBuilt(QAction* item, std::string_view reason)
{
    // A string view need not end in a zero byte, so the length is passed along; the cast is there
    // because Qt counts sizes with a signed type.
    const QString text = QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
    // The state belongs to the action, so a tool bar that holds the same action greys its button
    // too. On an item that opens a submenu it closes off the whole submenu.
    item->setEnabled(false);
    item->setToolTip(text);
    // This is the text that marks the item for GreyedReasons: a greyed item with an empty status
    // tip shows nothing in the status bar.
    item->setStatusTip(text);
}

namespace {

// A greyed command says why in its tooltip and, while the pointer is on it, in the
// main window's status bar (a menu shows neither for a disabled entry by itself).
// The reason goes once the pointer leaves the item or its menu closes, and the
// status bar shows again what it showed before.
class GreyedReasons final : public QObject {
public:
    using QObject::QObject;
    // Gets the events of the menus it is installed on before they do. It reacts to two of them: a
    // mouse move puts up, changes or takes down the reason, and a hide takes it down. It only
    // watches, so the menus go on working as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Null for a watched object that is not a menu; both branches below test for that, and
        // such an event goes straight to the base class.
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu != nullptr && event->type() == QEvent::MouseMove) {
            // The position is relative to the menu that received the event, which is what actionAt
            // expects. The result is null where no item lies under the pointer.
            const QAction* item = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Three things must hold: the pointer is on an item, the item is greyed, and it has a
            // status tip. The table is not consulted, so an item greyed elsewhere with a status
            // tip of its own shows that tip in the same way. A greyed item without one is treated
            // like an enabled item.
            if (item != nullptr && !item->isEnabled() && !item->statusTip().isEmpty()) {
                // Without a main window there is nowhere to show the reason; shown_ then stays as
                // it was, since nothing was put up.
                if (QStatusBar* bar = MainStatusBar()) {
                    // The time is in milliseconds, so the message lasts five seconds. Each further
                    // move on the item starts it again; when the pointer rests longer than that,
                    // the status bar drops the message by itself.
                    bar->showMessage(item->statusTip(), 5000);
                    // Remembers the exact text so that Withdraw can tell this filter's own message
                    // from another one. When the pointer goes straight from one greyed item to the
                    // next, the new reason replaces the old one in both places without a Withdraw
                    // between them.
                    shown_ = item->statusTip();
                }
            } else {
                // The pointer is on an enabled item, on a greyed one without a reason, or between
                // items, so a reason still showing no longer belongs to what is under it.
                Withdraw();
            }
        } else if (menu != nullptr && event->type() == QEvent::Hide) {
            // A menu can close without a further mouse move, for instance by the Escape key, and
            // the reason would then stay up until its time ran out. Closing a submenu comes here
            // too; if the pointer is still on a greyed item of the parent menu, the next move puts
            // its reason up again.
            Withdraw();
        }
        // The base class returns false, which lets the event go on to the menu. Returning true
        // would swallow the event, and the menu would no longer highlight items as the pointer
        // moves.
        return QObject::eventFilter(watched, event);
    }

private:
    // Clears the reason this filter put up, not a message that replaced it since.
    void Withdraw()
    {
        // This is the usual case, as the filter calls Withdraw on each move over an ordinary item.
        // Leaving here saves the search through the top-level windows.
        if (shown_.isEmpty())
            return;
        // The texts are compared because the status bar does not say who wrote a message. If the
        // five seconds have run out the current message is empty, and if something else was
        // written since, it differs; in both cases the bar is left alone.
        if (QStatusBar* bar = MainStatusBar(); bar != nullptr && bar->currentMessage() == shown_)
            bar->clearMessage();
        // Forgotten even when the bar was gone or showed something else. Otherwise a later call
        // could still compare against an old reason and clear an equal text that is not this
        // filter's.
        shown_.clear();
    }

    // The reason this filter put up last, or empty when there is none to take down. It may still
    // hold a text whose five seconds have passed; Withdraw sorts that out.
    QString shown_;

    // Looks the status bar up at each use and keeps no pointer to it, so there is none to go stale
    // when the main window closes. Reasons from the flowsheet window's menus are shown here too,
    // in the main window's bar.
    static QStatusBar* MainStatusBar()
    {
        // The list also contains dialogs, open menus and other windows, so each is tested by type
        // and the first MainWindow is taken. A main window embedded in another widget would not be
        // found, as it is not top-level then.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<MainWindow*>(top))
                return main->statusBar();
        // Both callers test for null, so a greyed item can be hovered without harm while no main
        // window exists.
        return nullptr;
    }
};

// Prepares the menus of one window to show reasons: tooltips switched on and the filter installed,
// down through the submenus. It covers the menus that exist at the time of the call; a submenu
// added afterwards gets neither. Each call makes a new filter, so a second call for the same
// window would leave two of them handling the same events.
void ShowReasonsInMenus(QWidget* window)
{
    // The window owns the filter and deletes it with itself, so nothing here frees it. One filter
    // serves the window's menus together, which lets a move in one menu take down a reason that
    // was put up from another.
    auto* reasons = new GreyedReasons(window);
    // A std::function and not auto, because the lambda calls itself by name for the submenus. It
    // captures by reference, which is fine as it is used only before this function returns.
    std::function<void(QMenu*)> each = [&](QMenu* menu) {
        // Qt menus do not show their items' tooltips unless told to, so without this the tooltip
        // set by ShowNotBuilt would never appear.
        menu->setToolTipsVisible(true);
        // The filter goes on the menu, as the mouse events arrive there; an action is not a widget
        // and receives none.
        menu->installEventFilter(reasons);
        // A submenu is a widget of its own whose events do not pass through its parent's filter,
        // so each one has to be visited.
        for (QAction* item : menu->actions())
            if (item->menu() != nullptr)
                each(item->menu());
    };
    QMenuBar* bar = nullptr;
    // The same choice of bar as in ForEachMenuCommand, but the walk differs: that one reports
    // items and paths, while this one needs the menus themselves. A new kind of window with menus
    // has to be added in both places, or it would get its greyed items without the messages, or
    // the other way round.
    if (auto* main = qobject_cast<QMainWindow*>(window))
        bar = main->menuBar();
    else if (auto* flowsheet = qobject_cast<FlowsheetWindow*>(window))
        bar = flowsheet->menus();
    // With no bar the filter is simply installed nowhere and stays with the window until that is
    // deleted.
    if (bar != nullptr)
        for (QAction* top : bar->actions())
            if (top->menu() != nullptr)
                each(top->menu());
}

// Does both halves for one window: makes its menus able to show reasons, then greys the items that
// the table marks. The name must be the one used in the table for this kind of window, since it
// selects the rows that are searched. Items are found by caption, so this has to run while the
// menus carry the captions written in the table; after a change to another language the paths
// would no longer match and the items would be left as they are.
void ApplyReasons(QWidget* window, std::string_view name)
{
    // Done for the whole window and not just for items the table marks, so items that are greyed
    // by other code and have a status tip explain themselves as well.
    ShowReasonsInMenus(window);
    // Greying an item during the walk is fine: it changes neither the captions, from which the
    // paths are built, nor the lists of items being gone through.
    ForEachMenuCommand(window, [name](const QString& path, QAction* item) {
        // Only Disabled and NotBuilt lead to greying. A Hidden row is not acted on here, and
        // neither are the conditions in the last column, such as "a run is open". As an example,
        // the flowsheet item "Tools / Add data" finds a Disabled row, is greyed and gets "Adding
        // measured data is never offered" as its reason. An item without a row gives null, and the
        // test for that must come first, before the reach is read.
        if (const DesktopCommand* command = FindDesktopCommand(name, path);
            command != nullptr &&
            (command->reach == CommandReach::NotBuilt || command->reach == CommandReach::Disabled))
            ShowNotBuilt(item, command->what);
    });
}

}  // namespace

// The rows for "Main" hold no Disabled or NotBuilt entry, so at present this greys nothing; it
// still switches on the tooltips and the status bar reasons for items that are greyed elsewhere.
void ApplyNotBuiltReasons(MainWindow& window) { ApplyReasons(&window, "Main"); }
// Choosing the name by the type of the window keeps a caller from pairing a window with the other
// one's rows. Three flowsheet rows are Disabled: the stream's "Connections...", the rainfall
// input's "Rotate picture" and "Tools / Add data".
void ApplyNotBuiltReasons(FlowsheetWindow& window) { ApplyReasons(&window, "Flowsheet"); }

}  // namespace velda::frontend::ui

/*
 * Checks the program's settings file at two levels, each test working in a temporary folder of its
 * own. ProfileFile reads and writes single keys in an INI file and has to leave the rest of the
 * file, its line ends, link and mode as they were. VeldaINI builds on the same file:
 * ReadIniSettings fills a VeldaSettings with values or defaults, and the writers put settings
 * back. A bad value is raised as a VeldaError. Many tests compare the whole file byte for byte, so
 * the order of keys and the blank lines count.
 */
#include "shell/profile_file.h"
#include "shell/settings.h"
#include "shell/velda_error.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace velda::frontend {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

TEST(ShellProfileFile, ReadsWithoutRegardToCaseAndTrimsValues)
{
    TempFolder folder;
    // The section asked for stands here twice in different case, and the first one wins: LANGUAGE
    // is Swedish, not "second section". Blanks around a value are dropped unless quotes hold them.
    WriteFile(folder / "v.ini",
              "; comment\r\n[Other]\r\nKEY=other\r\n[velda FILING system]\r\n  language =  Swedish  \r\n"
              "Quoted=\"  spaced  \"\r\nEmpty=\r\n[Velda filing system]\r\nLANGUAGE=second section\r\n");
    ProfileFile ini(folder / "v.ini");
    EXPECT_EQ(ini.GetString("Velda filing system", "LANGUAGE", "ENGLISH"), "Swedish");
    EXPECT_EQ(ini.GetString("Velda filing system", "quoted", "x"), "  spaced  ");
    // A key that is there without a value gives the empty string. The default is for a key that is
    // missing.
    EXPECT_EQ(ini.GetString("Velda filing system", "Empty", "x"), "");
    // KEY does exist, but under [Other]. The search stays within its section.
    EXPECT_EQ(ini.GetString("Velda filing system", "Key", "not found"), "not found");
    EXPECT_EQ(ini.GetString("Missing", "KEY", "dflt"), "dflt");
    EXPECT_EQ(ProfileFile(folder / "none.ini").GetString("Velda filing system", "LANGUAGE", "ENGLISH"), "ENGLISH");
}

TEST(ShellProfileFile, CutsLongValuesToTheBuffer)
{
    TempFolder folder;
    const std::string longValue(300, 'x');
    // A value is cut at 254 bytes. U has 253 letters and one character of two bytes, 255 in all,
    // so half of that character would fit.
    WriteFile(folder / "v.ini", "[S]\nK=" + longValue + "\nU=" + std::string(253, 'a') + "\xC3\xA9\n");
    ProfileFile ini(folder / "v.ini");
    EXPECT_EQ(ini.GetString("S", "K", ""), std::string(254, 'x'));
    // A two-byte character that does not fit whole is left out whole.
    EXPECT_EQ(ini.GetString("S", "U", ""), std::string(253, 'a'));
}

TEST(ShellProfileFile, WriteCreatesFileSectionAndKeyAndKeepsEverythingElse)
{
    TempFolder folder;
    ProfileFile ini(folder / "sub" / "v.ini");
    // The folder "sub" does not exist yet either; the write makes it along with the file. A new
    // file gets plain line feeds.
    ASSERT_TRUE(ini.WriteString("Velda filing system", "WIZARD", "TRUE"));
    EXPECT_EQ(ReadFile(folder / "sub" / "v.ini"), "[Velda filing system]\nWIZARD=TRUE\n");

    WriteFile(folder / "w.ini",
              "; keep me\r\n[Velda Filing System]\r\nwizard=FALSE\r\nCLASSIC=TRUE\r\n\r\n[Other]\r\nA=1\r\n");
    ProfileFile other(folder / "w.ini");
    // An existing key keeps its line and its spelling, "wizard", and only the value changes. A new
    // key goes after the last key of its section, ahead of the blank line, and a new section goes
    // to the end after a blank line of its own. All of them take the file's CR LF.
    ASSERT_TRUE(other.WriteString("velda filing system", "WIZARD", "TRUE"));
    ASSERT_TRUE(other.WriteString("Velda filing system", "LANGUAGE", "CHINESE"));
    ASSERT_TRUE(other.WriteString("New", "B", "2"));
    EXPECT_EQ(ReadFile(folder / "w.ini"),
              "; keep me\r\n[Velda Filing System]\r\nwizard=TRUE\r\nCLASSIC=TRUE\r\nLANGUAGE=CHINESE\r\n\r\n"
              "[Other]\r\nA=1\r\n\r\n[New]\r\nB=2\r\n");
}

TEST(ShellProfileFile, RefusesLineBreaksThatWouldCorruptTheFile)
{
    TempFolder folder;
    ProfileFile ini(folder / "v.ini");
    ASSERT_TRUE(ini.WriteString("S", "K", "safe"));
    // The second half of such a value would stand on a line of its own and be read as something
    // else.
    EXPECT_FALSE(ini.WriteString("S", "K", "two\nlines"));
    // Written out, this would be the line K=X=v, which reads back as key K and not as K=X. Both
    // refusals leave the stored value untouched.
    EXPECT_FALSE(ini.WriteString("S", "K=X", "v"));
    EXPECT_EQ(ini.GetString("S", "K", ""), "safe");
}

TEST(ShellProfileFile, AWriteKeepsTheFilesLinkAndMode)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    const fs::path real = folder / "real" / "v.ini";
    WriteFile(real, "[S]\nA=1\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const fs::path link = folder / "v.ini";
    fs::create_symlink(real, link);

    ProfileFile ini(link);
    // The write goes through the link: the file it points to gets the new key, and the link stays
    // a link. Replacing the path itself would leave the real file out of date.
    ASSERT_TRUE(ini.WriteString("S", "B", "2"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(ReadFile(real), "[S]\nA=1\nB=2\n");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // One entry in the folder means that the write left no helper file beside the real one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), fs::directory_iterator()), 1);
}

TEST(ShellProfileFile, AFileThatCannotBeReadIsNeverReplaced)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    // A folder in the file's place cannot be read as a file by anyone, root included.
    fs::create_directories(folder / "v.ini");
    ProfileFile ini(folder / "v.ini");
    EXPECT_FALSE(ini.WriteString("S", "K", "v"));
    EXPECT_TRUE(fs::is_directory(folder / "v.ini"));

    // Root may read a file whatever its mode, so the locked file proves nothing there and this
    // part is left out.
    if (::geteuid() != 0) {
        const fs::path locked = folder / "locked.ini";
        WriteFile(locked, "[S]\nA=1\nB=2\n");
        fs::permissions(locked, fs::perms::none, fs::perm_options::replace);
        ProfileFile other(locked);
        EXPECT_FALSE(other.WriteString("S", "C", "3"));
        // The mode has to be given back before the content can be compared, or the test itself
        // could not read the file.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        EXPECT_EQ(ReadFile(locked), "[S]\nA=1\nB=2\n");
    }
}

TEST(ShellParseBooleanText, TrueFalseAndNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    for (const Case& c : {Case{"TRUE", true, true}, Case{"false", true, false}, Case{"True", true, true},
                          Case{"0", true, false}, Case{"-1", true, true}, Case{" 2 ", true, true},
                          Case{"0.0", true, false}, Case{"yes", false, false}, Case{"", false, false}}) {
        // Starts from the opposite of what is expected, so a parser that reports success without
        // setting the value is caught. For refused text the value is not looked at.
        bool value = !c.value;
        EXPECT_EQ(ParseBooleanText(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ShellVeldaINI, MissingFileGivesTheDefaults)
{
    TempFolder folder;
    VeldaINI ini(folder / "velda.ini", folder.path());
    // A missing file is no error: the call returns normally and each setting takes its default.
    ini.ReadIniSettings();
    const VeldaSettings& s = ini.Settings();
    EXPECT_FALSE(s.americanUnits);
    EXPECT_FALSE(s.wizard);
    EXPECT_FALSE(s.classic);
    // Names and folders that are not set are missing, never the name "not found".
    EXPECT_EQ(s.userFolder, "");
    EXPECT_EQ(s.userDatabaseFile, "");
    EXPECT_EQ(s.emptyDatabaseFile, "");
    EXPECT_EQ(s.dialogFile, "");
    EXPECT_EQ(s.americanDialogFile, "");
    EXPECT_EQ(s.language, "ENGLISH");
    EXPECT_FALSE(s.defaultRun);
    EXPECT_EQ(s.floatFormat, "0.00");
    EXPECT_EQ(s.programFolder, folder.path());
}

TEST(ShellVeldaINI, FlagsAreTrueOnlyForTrueInAnyCase)
{
    TempFolder folder;
    WriteFile(folder / "velda.ini",
              "[Velda filing system]\nAMERICAN_UNITS=true\nWIZARD=false\nCLASSIC=True\nDEFAULT_RUN=-1\n"
              "VELDA_USER_DIR=/home/ann/Velda Data\nLANGUAGE=swedish\n");
    VeldaINI ini(folder / "velda.ini", folder.path());
    ini.ReadIniSettings();
    EXPECT_TRUE(ini.Settings().americanUnits);
    EXPECT_FALSE(ini.Settings().wizard);
    EXPECT_TRUE(ini.Settings().classic);
    EXPECT_TRUE(ini.Settings().defaultRun);
    EXPECT_EQ(ini.Settings().userFolder, "/home/ann/Velda Data");
    EXPECT_EQ(ini.Settings().language, "SWEDISH");  // compared without regard to case: held upper-cased
    // The argument says whether the setting is to be asked at all. Once it is false,
    // DefaultRunWanted(true) gives false, but DefaultRunWanted(false) still gives true.
    EXPECT_TRUE(ini.DefaultRunWanted(true));
    ini.SetDefaultRun(false);
    EXPECT_FALSE(ini.DefaultRunWanted(true));
    EXPECT_TRUE(ini.DefaultRunWanted(false));
}

TEST(ShellVeldaINI, AValueTheProfileFunctionsWouldCutIsRefused)
{
    TempFolder folder;
    const std::string whole(254, 'a');
    // The slash takes the place of one letter, which makes exactly 254 characters, the longest
    // value that is read whole. The second file keeps all 254 letters after the slash, 255 in
    // total, and is refused because a folder name cut short would point somewhere else.
    WriteFile(folder / "velda.ini", "[Velda filing system]\nVELDA_USER_DIR=/" + whole.substr(1) + "\n");
    VeldaINI ini(folder / "velda.ini", folder.path());
    ini.ReadIniSettings();
    EXPECT_EQ(ini.Settings().userFolder.size(), 254u);
    WriteFile(folder / "velda.ini", "[Velda filing system]\nVELDA_USER_DIR=/" + whole + "\n");
    try {
        // The same object reads the file afresh on each call, so it sees the new content.
        ini.ReadIniSettings();
        FAIL() << "no error raised";
    } catch (const VeldaError& e) {
        EXPECT_EQ(e.number(), error_numbers::BadFileName);
        EXPECT_NE(std::string(e.what()).find("VELDA_USER_DIR in "), std::string::npos) << e.what();
    }
}

// Lines end in CR LF, LF or a lone CR (an old Macintosh editor's): each is a line, and a
// write keeps the file's own line end.
TEST(ShellProfileFile, EveryLineEndEndsALineAndAWriteKeepsTheFilesOwn)
{
    TempFolder folder;
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (const char* eol : ends) {
        const std::string text =
            std::string("[Velda filing system]") + eol + "VELDA_USER_DIR=/data/a" + eol + "LANGUAGE=SWEDISH" + eol;
        WriteFile(folder / "velda.ini", text);
        ProfileFile file(folder / "velda.ini");
        EXPECT_EQ(file.GetString("Velda filing system", "VELDA_USER_DIR", "none"), "/data/a") << eol;
        EXPECT_EQ(file.KeyLine("Velda filing system", "LANGUAGE"), 3) << eol;
        ASSERT_TRUE(file.WriteString("Velda filing system", "WIZARD", "FALSE"));
        EXPECT_EQ(ReadFile(folder / "velda.ini"), text + "WIZARD=FALSE" + eol) << eol;
    }
}

// A path that is there but no file (a folder, a FIFO, a link to nothing) is named as what
// it is and never opened: a FIFO would keep the reader waiting for a writer.
TEST(ShellProfileFile, APathThatIsNoFileIsNamedAndNotOpened)
{
    namespace fs = std::filesystem;
    // One path of each sort. The long file has two good lines and then 3 MiB without a line end,
    // over the limit of 1 MiB for a line, and not even its good LANGUAGE line is used.
    TempFolder folder;
    fs::create_directory(folder / "a folder.ini");
    ASSERT_EQ(mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    fs::create_symlink(folder / "gone.ini", folder / "link.ini");
    WriteFile(folder / "real.ini", "[Velda filing system]\nLANGUAGE=SWEDISH\n");
    // A file without a line end is never taken whole into memory: its settings are not read.
    WriteFile(folder / "long.ini",
              "[Velda filing system]\nLANGUAGE=SWEDISH\n" + std::string(std::size_t{3} << 20, 'x'));
    const std::pair<const char*, std::string> cases[] = {
        {"a folder.ini", "is a folder"},
        {"fifo.ini", "is a FIFO"},
        {"link.ini", "is a link to " + (folder / "gone.ini").string() + ", which is not there"},
        {"long.ini", "holds on its line 3 more than the 1 MiB a line may hold"},
        {"real.ini", ""},
        {"missing.ini", ""},
    };
    for (const auto& [name, why] : cases) {
        ProfileFile file(folder / name);
        EXPECT_EQ(file.NotAFileReason(), why) << name;
        // An empty reason does not mean that there is a file: missing.ini has none either. Hence
        // Exists is asked as well before a value is expected.
        EXPECT_EQ(file.GetString("Velda filing system", "LANGUAGE", "none"),
                  why.empty() && file.Exists() ? "SWEDISH" : "none")
            << name;
        EXPECT_EQ(file.HasSection("Velda filing system"), why.empty() && file.Exists()) << name;
    }
}

// A flag that is neither TRUE nor FALSE is refused naming its line, and the keys after it
// are read all the same: a batch still finds its user folder.
TEST(ShellVeldaINI, ABadFlagKeepsTheFilesOtherSettings)
{
    TempFolder folder;
    WriteFile(folder / "velda.ini",
              "[Velda filing system]\nAMERICAN_UNITS=maybe\nWIZARD=TRUE\nVELDA_USER_DIR=/data/works\n"
              "VELDA_MDB_USER=plant.mdb\nLANGUAGE=CHINESE\n");
    VeldaINI ini(folder / "velda.ini", folder.path());
    try {
        // The error is raised after the remaining keys have been read, so the settings checked
        // below are already in place when it is caught. The bad flag itself stays at its default,
        // false.
        ini.ReadIniSettings();
        FAIL() << "no error raised";
    } catch (const VeldaError& e) {
        EXPECT_EQ(e.number(), error_numbers::TypeMismatch);
        EXPECT_NE(std::string(e.what()).find("AMERICAN_UNITS=maybe"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(ini.Settings().americanUnits);
    EXPECT_TRUE(ini.Settings().wizard);
    EXPECT_EQ(ini.Settings().userFolder, "/data/works");
    EXPECT_EQ(ini.Settings().userDatabaseFile, "plant.mdb");
    EXPECT_EQ(ini.Settings().language, "CHINESE");
}

TEST(ShellVeldaINI, DefaultRunThatIsNoBooleanIsATypeMismatch)
{
    TempFolder folder;
    WriteFile(folder / "velda.ini", "[Velda filing system]\nDEFAULT_RUN=maybe\n");
    VeldaINI ini(folder / "velda.ini", folder.path());
    try {
        // This key also takes numbers, as -1 above shows, but a word that is neither is refused
        // with the same error number as the other flags.
        ini.ReadIniSettings();
        FAIL() << "no error raised";
    } catch (const VeldaError& e) {
        EXPECT_EQ(e.number(), error_numbers::TypeMismatch);
    }
}

TEST(ShellVeldaINI, WritersStoreFoldersWithoutTrailingSeparator)
{
    TempFolder folder;
    VeldaINI ini(folder / "velda.ini", folder.path());
    ini.Settings().userFolder = "/home/ann/velda/";
    ini.Settings().userDatabaseFile = "works.mdb";
    // Each writer stores its own keys, partly from the settings held in memory and partly from its
    // arguments. The slash at the end of the folder is dropped on writing.
    ini.WriteUserDatabase();
    ini.WriteDialogDatabase("/opt/velda/", "D.MDB", "D.MDB");
    ini.Settings().wizard = true;
    ini.WriteWizardFlag();
    ini.WriteClassicFlag();

    // A second object reads the values back, so they are known to come from the file and not from
    // the memory of the first.
    VeldaINI again(folder / "velda.ini", folder.path());
    again.ReadIniSettings();
    EXPECT_EQ(again.Settings().userFolder, "/home/ann/velda");
    EXPECT_EQ(again.Settings().userDatabaseFile, "works.mdb");
    EXPECT_EQ(again.Settings().dialogFile, "D.MDB");
    EXPECT_EQ(again.Settings().americanDialogFile, "D.MDB");
    EXPECT_TRUE(again.Settings().wizard);
    EXPECT_FALSE(again.Settings().classic);
    // VELDA_DIR is looked up in the file directly, because the settings' program folder is the one
    // given to the constructor.
    EXPECT_EQ(ProfileFile(folder / "velda.ini").GetString("Velda filing system", "VELDA_DIR", ""), "/opt/velda");

    // A full path is split at its last separator into folder and file name, which go to two keys.
    // The second object sees them once it reads the file again.
    ini.WriteUserDatabasePath("/srv/data/plant.mdb");
    again.ReadIniSettings();
    EXPECT_EQ(again.Settings().userFolder, "/srv/data");
    EXPECT_EQ(again.Settings().userDatabaseFile, "plant.mdb");
}

TEST(ShellVeldaINI, WriteAllSettingsWritesItsEightKeysInOrder)
{
    TempFolder folder;
    VeldaINI ini(folder / "velda.ini", folder.path());
    ini.Settings().americanUnits = true;
    // The fifth argument is not written anywhere. AMERICAN_UNITS and FLOAT_DEFAULT come from the
    // settings in memory, the latter at its default of 0.00, and the other keys from the
    // arguments.
    ini.WriteAllSettings("/opt/velda/", "/home/u/", "u.mdb", "E.MDB", "ignored", "SI.MDB", "US.MDB");
    EXPECT_EQ(ReadFile(folder / "velda.ini"),
              "[Velda filing system]\nVELDA_DIR=/opt/velda\nVELDA_USER_DIR=/home/u\nVELDA_MDB_USER=u.mdb\n"
              "VELDA_MDB_EMPTY=E.MDB\nVELDA_MDB_DIALOG=SI.MDB\nAMERICAN_UNITS=TRUE\nAMERICAN_MDB_DIALOG=US.MDB\n"
              "FLOAT_DEFAULT=0.00\n");
}

}  // namespace
}  // namespace velda::frontend

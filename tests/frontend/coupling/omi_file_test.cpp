// The OMI composition file: the checks of its window's OK, the file name, and a
// written file that an XML parser reads back with every argument.

#include "coupling/omi_file.h"
#include "frontend/shell/temp_folder.h"

#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>

namespace velda::frontend {
namespace {

// Each case below changes one field of a composition that passes, so the message it gets comes
// from that change alone.
TEST(OmiFile, TheChecksOfTheWindowInTheirOrder)
{
    OmiComposition c;
    c.runName = "Coupled";
    EXPECT_EQ(CheckOmiComposition(c), "");  // the defaults sum to exactly 1
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // needs outside data would not convert to it.
        void (*change)(OmiComposition&);
        const char* message;
    };
    // The cases also fix which message wins. With cod[4] at 0.01 the fractions add up to 1.01 and
    // the sum is reported. With cod[0] at 1.5 the sum is wrong as well, yet the range message is
    // expected, so the range has to be checked before the sum. A run name of blanks alone counts
    // as none.
    const Case cases[] = {
        {[](OmiComposition& x) { x.fractions.cod[4] = 0.01; }, "COD fractions must sum to 1.0"},
        {[](OmiComposition& x) { x.fractions.cod[0] = 1.5; },
         "All COD fractions must be in the range 0 .. 1. Please correct the entries marked in red."},
        {[](OmiComposition& x) { x.fractions.apparentSoluble[2] = 1.5; },
         "All 'Apparent soluble' fractions must be in the range 0 .. 1. Please correct the entries marked in red."},
        {[](OmiComposition& x) { x.fractions.trueSoluble[5] = 2; },
         "All 'true soluble' fractions must be in the range 0 .. 1. Please correct the entries marked in red."},
        {[](OmiComposition& x) { x.fractions.bod[1] = 1.2; }, "BOD cannot exceed COD, nor can the fractions exceed 1."},
        {[](OmiComposition& x) { x.runName = "   "; }, "No value specified for the run name"},
    };
    for (const Case& k : cases) {
        OmiComposition changed = c;
        k.change(changed);
        EXPECT_EQ(CheckOmiComposition(changed), k.message);
    }
}

TEST(OmiFile, TheFileNameGetsItsExtensionOnce)
{
    EXPECT_EQ(OmiFileName("/tmp/run"), std::filesystem::path("/tmp/run.omi"));
    // The extension is recognised in any case and keeps its spelling; an exact comparison would
    // give run.OMI.omi.
    EXPECT_EQ(OmiFileName("/tmp/run.OMI"), std::filesystem::path("/tmp/run.OMI"));
    EXPECT_EQ(OmiFileName("/tmp/run.omi"), std::filesystem::path("/tmp/run.omi"));
}

TEST(OmiFile, ARunNamedWithXmlSpecialCharactersReadsBack)
{
    testing::TempFolder folder;
    OmiComposition c;
    c.database = folder / "works <1>.db";
    c.worksId = 3;
    c.runId = 7;
    c.oldRunId = -1;
    // The outer blanks are there to be trimmed, while the ampersand and the quotes must survive
    // inside an attribute value.
    c.runName = " A & B \"quoted\" ";
    const std::filesystem::path file = folder / "a.omi";
    std::string why;
    ASSERT_TRUE(WriteOmiFile(file, c, "/opt/velda", why)) << why;

    const std::string text = testing::ReadFile(file);
    QXmlStreamReader xml(QString::fromStdString(text));
    std::map<std::string, std::string> arguments;
    std::string assembly, ns;
    // Malformed XML also ends this loop, since atEnd() turns true on an error; hasError() below
    // tells the two endings apart.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("LinkableComponent")) {
            assembly = xml.attributes().value(QStringLiteral("Assembly")).toString().toStdString();
            ns = xml.namespaceUri().toString().toStdString();
        } else if (xml.name() == QStringLiteral("Argument")) {
            arguments[xml.attributes().value(QStringLiteral("Key")).toString().toStdString()] =
                xml.attributes().value(QStringLiteral("Value")).toString().toStdString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(ns, OmiNamespace);
    EXPECT_EQ(assembly, "/opt/velda/OMI/OMI_VELDA.dll");
    // The map holds one entry per key, so this counts distinct keys. It has to come before the
    // lookups below, because operator[] adds an empty entry for a key that is absent.
    EXPECT_EQ(arguments.size(), 30u);
    EXPECT_EQ(arguments["RunName"], "A & B \"quoted\"");
    EXPECT_EQ(arguments["Database"], (folder / "works <1>.db").string());
    EXPECT_EQ(arguments["OldRunID"], "-1");
    EXPECT_EQ(arguments["ReuseExistingRun"], "False");
    EXPECT_EQ(arguments["XS"], "0.56");
    EXPECT_EQ(arguments["Sol_SPI"], "1");
    EXPECT_EQ(arguments["par_deg_COD"], "0.9");
    EXPECT_FALSE(std::filesystem::exists(folder / "a.omi.part"));

    // A missing target folder makes the write fail and is not created on the way.
    EXPECT_FALSE(WriteOmiFile(folder / "missing" / "b.omi", c, "/opt/velda", why));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    // A folder already standing at the target name must give a failure too.
    std::filesystem::create_directory(folder / "dir.omi");
    EXPECT_FALSE(WriteOmiFile(folder / "dir.omi", c, "/opt/velda", why));
}

}  // namespace
}  // namespace velda::frontend

// The digester front: new and pasted digesters, their IDs over all models, the
// name-model-volumes dialog and the moves between the digester modules.

#include "frontend/units/digestion/digestion_fixture.h"

namespace velda::frontend::testing {
namespace {

TEST_F(DigestionTest, TheFirstDigesterDroppedWithoutItsDialogIsAFirstOrderDigesterOfNoVolume)
{
    state.editNewProcess = false;
    std::string name;
    const UnitId id = New(0, &name);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(name, "Anaerobic digester 1");
    EXPECT_TRUE(titles.empty()) << "no dialog is shown";
    EXPECT_EQ(currentModel, 1);
    EXPECT_EQ(currentStages, 1);
    const BMAD1Record* u = works->firstOrder.Units().Find(id);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Model, 1);
    EXPECT_EQ(u->SludgeVolume, 0.0f);
    EXPECT_EQ(works->front.ModelName(1), "First-order");
    // The pre-run check reports the zero volume before the missing links.
    EXPECT_EQ(works->firstOrder.CheckConnections(), first_order_message::ZeroVolume);
    works->firstOrder.Units().Find(id)->SludgeVolume = 100;
    EXPECT_EQ(works->firstOrder.CheckConnections(), first_order_message::MissingStream);
    works->front.SetLinks(id, std::array<LinkId, 2>{4, 5});
    EXPECT_EQ(works->firstOrder.CheckConnections(), 0);
    EXPECT_EQ(works->front.List().Find(id)->OutletLinkID, 5);
}

TEST_F(DigestionTest, IdsAreHandedOutOverTheWholeListAndADeletedDigesterKeepsItsId)
{
    EXPECT_EQ(New(), 1);
    EXPECT_EQ(New(), 2);
    EXPECT_EQ(New(), 3);
    works->front.MarkDeleted(2, FlagTrue);
    EXPECT_TRUE(works->firstOrder.Units().Find(2)->IsDeleted());
    EXPECT_FALSE(works->front.HasUnit(2));
    EXPECT_EQ(New(), 4);
    works->front.MarkDeleted(2, FlagFalse);
    EXPECT_FALSE(works->firstOrder.Units().Find(2)->IsDeleted());
    // An unknown ID changes nothing.
    works->front.MarkDeleted(99, FlagTrue);
    std::string name;
    EXPECT_EQ(works->front.EditStaticData(99, name), 0);
}

TEST_F(DigestionTest, TheNewDialogNamesTheModelAndVolumesAndCancelMakesNothing)
{
    state.editNewProcess = true;
    UnitId id = 0;
    std::string name;
    EXPECT_FALSE(works->front.NewUnit(Works, id, name, 0)) << "cancelled";
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(works->front.List().Entries().empty());
    EXPECT_EQ(works->firstOrder.UnitCount(), 0);
    ASSERT_EQ(titles, std::vector<std::string>{"New anaerobic digester"});
    EXPECT_EQ(helps.back(), 800);
    ASSERT_EQ(shownValues.size(), 4u);
    EXPECT_EQ(shownValues[0].text(), "Anaerobic digester 1");
    EXPECT_EQ(shownValues[1].text(), "First-order");

    edit = [](DialogValues& v) {
        v[0] = DialogValue(std::string("North digester"));
        v[2] = DialogValue(1500.0);
    };
    ASSERT_TRUE(works->front.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "North digester");
    EXPECT_EQ(works->firstOrder.Units().Find(id)->SludgeVolume, 1500.0f);
    EXPECT_EQ(works->firstOrder.Units().Find(id)->Name, "North digester");
}

TEST_F(DigestionTest, EditingTheNameAndVolumeKeepsTheRunDataAndAPasteStartsUnconnected)
{
    const UnitId id = New();
    BMAD1Record& u = *works->firstOrder.Units().Find(id);
    u.state[StartSlot].BOD = 321;
    u.calib.DegradFraction = 0.7f;
    works->front.SetLinks(id, std::array<LinkId, 2>{7, 8});
    edit = [](DialogValues& v) {
        v[0] = DialogValue(std::string("Renamed"));
        v[2] = DialogValue(2500.0);
    };
    std::string name;
    EXPECT_EQ(works->front.EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(name, "Renamed");
    const BMAD1Record& edited = *works->firstOrder.Units().Find(id);
    EXPECT_EQ(edited.SludgeVolume, 2500.0f);
    EXPECT_EQ(edited.state[StartSlot].BOD, 321.0f) << "its run data stay";
    EXPECT_EQ(edited.calib.DegradFraction, 0.7f);
    EXPECT_EQ(edited.LinkIDs[1], 8);

    const UnitId copy = New(id, &name);
    EXPECT_EQ(copy, 2);
    EXPECT_EQ(name, "Anaerobic digester 2");
    const BMAD1Record& pasted = *works->firstOrder.Units().Find(copy);
    EXPECT_EQ(pasted.SludgeVolume, 2500.0f);
    EXPECT_EQ(pasted.LinkIDs[0], NoLink) << "a pasted unit starts unconnected";
    EXPECT_EQ(pasted.calib.DegradFraction, 0.5f) << "with its module's defaults";
}

}  // namespace
}  // namespace velda::frontend::testing

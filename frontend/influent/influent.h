#pragma once
// INFLUENT: the works' inputs (liquid influents, rainfall and gas inputs), their
// tables, their profiles during a run and the values that a coupled program or
// a sensitivity study supplies in their place.
//
// During a run the run control calls OpenProfiles on the first step, then in
// every interval AdvanceProfiles and PackFeeds, after the units' operation data
// and before the engine call, and CloseProfiles when the run ends.

#include "influent/feed_bends.h"
#include "influent/influent_ports.h"
#include "influent/influent_records.h"
#include "influent/openmi_quantities.h"
#include "influent/profile_stepper.h"
#include "units/framework/works_inputs.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

// FileNumber of an input whose values come from outside.
inline constexpr std::int16_t SuppliedFromOutside = -2;

struct InfluentSource {
    std::int16_t ID = 0;
    std::string Name;
    std::int16_t OutletLinkID = 0;  // 0 when unconnected
    std::string Filename;           // the profile of the current run; "" when none
    std::int32_t Model = 1;         // 1 linear interpolation, 2 block (held over each record's span)
    std::int16_t FileNumber = 0;    // run time: 0 none, above 0 open, -2 supplied from outside
    std::int16_t Deleted = 0;       // -1 deleted (kept for undelete), 0 live
    std::int16_t FlowFixed = 0;     // -1 when the flow is held at a value set from outside
    std::int16_t TemperatureFixed = 0;
    InfluentRecord StartValues;     // delivered at the start of the current interval
    InfluentRecord EndValues;       // and at its end
    InfluentRecord PreviousRecord;  // the profile record at or before the current time
    InfluentRecord NextRecord;      // the one after it
    std::int16_t Units = 0;         // the InfluentFileType of the profile
    // The profile's records strictly between the interval's start and end, on the linear model.
    std::vector<InfluentRecord> InsideValues;
    // OpenMI values set for the coming interval: the record they were set on and the fields they
    // wrote (-1 the flow, -2 the temperature, else a standard determinand), laid over the
    // profile's values at both ends of the interval.
    std::optional<InfluentRecord> OpenMIRecord;
    std::vector<int> OpenMIWritten;
    // The fields that values set for the interval last run wrote: what the input reads of them
    // now is a value the composition set, not one its profile gave.
    std::vector<int> OpenMIHeld;

    bool live() const noexcept { return Deleted != -1; }
};

// The feed arrays of one engine call.
struct FeedPacking {
    std::int32_t feedCount = 0;
    std::vector<std::int32_t> feedTable;  // three per feed: stream (negated for compound profiles), start, kind
    std::vector<double> influentData;     // 186 per feed: the start block, then the end block
    std::vector<FeedBend> bends;          // the records inside the interval, feed by feed in time order
};

// The outcome of a run step: 0, a message number, and the detail that names the
// file and line of a bad profile (shown with the number).
struct InfluentOutcome {
    MessageNumber number = 0;
    std::string detail;
};

// The caption of the Edit profile entry of an input's menu.
std::string ProfileMenuCaption(const std::string& fileName, const std::string& language);

class INFLUENT : public InfluentList {
public:
    explicit INFLUENT(InfluentPorts ports);
    ~INFLUENT() override;

    InfluentPorts& ports() noexcept { return ports_; }

    // The list, deleted inputs included, in creation order.
    const std::vector<InfluentSource>& Sources() const noexcept { return sources_; }
    std::vector<InfluentSource>& Sources() noexcept { return sources_; }

    // InfluentList: the works' tables.
    std::int32_t Count() const override { return static_cast<std::int32_t>(sources_.size()); }
    void ClearUnits() override;
    void SetLinks(UnitId influent, LinkId outlet) override;
    MessageNumber ReadUnits(WorksId works) override;
    // Raises VeldaError 32299 when the rows cannot be stored.
    void WriteUnits(WorksId works) override;
    MessageNumber ResetRunData() override;
    MessageNumber ReadRunData(WorksId works, RunId run) override;
    void WriteRunData(WorksId works, RunId run) override;
    void DeleteWorksData(WorksId works) override;
    void DeleteRunData(WorksId works, RunId run) override;
    // A live input of that ID (its row was read with the works).
    bool HasUnit(UnitId influent) const;

    // A new input of the kind, or a copy of the source input (source ID 1 or
    // more): its ID and name, or nothing when the person cancelled the naming
    // dialog, or (message 32294 shown) when no ID is free, the source is unknown
    // or the dialogs cannot be read. A new input is named in its dialog when the
    // option to edit new processes is on.
    std::optional<std::pair<std::int16_t, std::string>> NewUnit(InfluentSourceKind kind, std::int16_t sourceId = 0);
    // Reads the naming dialog (0) and then the connections dialog (50); false when either fails.
    bool LoadDialogs();
    // The name and interpolation dialog: true when OK was pressed after a
    // change, and then the name and model are stored. The input's name comes
    // back in every case but an unknown ID.
    bool EditNameAndInterpolation(std::int16_t id, std::string& name, InfluentSourceKind kind);
    // Shows the input's outlet link, which only the flowsheet changes.
    void EditConnections(std::int16_t id);
    std::int16_t NextFreeId() const;
    void MarkDeleted(std::int16_t id, bool deleted);
    // Position in the list, or -1; with two inputs of one ID the last one.
    int FindById(std::int16_t id) const;
    std::int16_t IdAtPosition(int position) const;
    std::string ProfileFileName(std::int16_t id) const;
    // Inputs show no model name in the flowsheet's tips.
    std::string ModelName(std::int16_t) const { return {}; }
    void SetProfileFile(int position, const std::string& fileName, std::int16_t units);
    // Lets the person choose a profile for the input: the chosen file is adopted,
    // with the kind it declares, only when it validates. True when adopted.
    bool SelectProfileFile(std::int16_t id);

    // The run: profiles opened, advanced and packed.
    // 0; -1 when a profile could not be found (the run goes on, the input
    // delivers nothing); 32276 for a run whose input step is not above 0; 32278
    // for a profile with a bad line (no file is then open).
    InfluentOutcome OpenProfiles();
    // The values of the coming interval: 0; 32292 when a profile does not reach
    // the interval's end; 32278 for a bad line met while reading.
    InfluentOutcome AdvanceProfiles();
    // One feed per live input. Raises VeldaError 32082 when an input's outlet link
    // has no engine stream, its text the line that names the input and its outlet.
    FeedPacking PackFeeds() const;
    void CloseProfiles();
    // The profile files the live inputs of the run read (those found).
    std::vector<std::filesystem::path> ProfilePaths() const;
    // 0 or 32291: a live input not supplied from outside without a profile that opens.
    // With a place: the influent and what is wrong with its file, for the message.
    MessageNumber CheckProfileFiles(std::string* place = nullptr) const;
    // 0 or 32296: a live input's profile ends before the run does (the engine would
    // stop short with 32292). The input, its file and both ends go to place.
    MessageNumber CheckProfileSpans(std::string& place) const;
    // 0, 32288 (no live input) or 32289 (a live input without outlet link).
    MessageNumber CheckConnections() const;

    // Values from outside.
    // Inputs whose outlet stream is named by an exchange item take their values from outside.
    void MarkExternallySupplied(const std::vector<std::string>& elementNames);
    // One exchange item of the step-wise coupling. With the flag set, the text becomes the value
    // in force (the one handed in, else the profile's now; -999 for a quantity the input does not
    // know) and nothing changes; a value equal to the one in force changes nothing either.
    void SetCouplingValue(std::int32_t streamIndex, const std::string& quantity, float factor, std::string& valueText,
                          bool& flag);
    // The quantities SetCouplingValue takes (any case).
    static std::vector<std::string> CouplingValueNames();
    // Whether an input feeds the stream at this position of the stream list (a value set on it reaches one).
    bool FeedsStream(std::int32_t streamIndex) const;
    void ShiftExternalValues();
    // An OpenMI quantity (front-end units, the flow in m3/s) for the input named like the process: one with a
    // profile takes it for the coming interval over its profile's values, which the quantities not
    // set keep; one without takes its values from outside from then on. The value in force handed
    // back changes nothing. Why the value cannot be set (nothing is then set); "" when it is.
    std::string SetOpenMIValue(std::int32_t processIndex, const std::string& quantity, double value);
    void FixFlow(std::int16_t linkId, float value);
    void FixTemperature(std::int16_t linkId, float value);

    // A record as the feed delivers it to its stream: a profile of the liquid kinds that leaves
    // the particulate inert organic nitrogen at 0 has it implied by its inert particulate COD,
    // and one that leaves all its organic phosphorus at 0 the phosphorus the run's model gives
    // its COD fractions, so that a value read off the stream and handed back matches it.
    static InfluentRecord AsDelivered(const InfluentRecord& r, std::int16_t units,
                                      const std::optional<OrganicPhosphorusContents>& phosphorus = std::nullopt);

    // The fractions of the OpenMI component's SetConstants.
    OpenMIFractions openMI;

private:
    double Step() const;
    void CloseProfile(std::size_t position);
    // Opens input i's profile and reads its values at that hour; false when the file
    // cannot be opened (the input then delivers nothing).
    bool StartProfile(std::size_t i, const std::filesystem::path& file, double step, double hours);
    // An input about to be supplied from outside whose profile this run has not read yet
    // takes the profile's values at the present hour, which the quantities not handed in hold.
    void ReadProfileBeforeItCloses(std::size_t i);
    // The values input i delivers now: those handed in, or its profile's at the present hour
    // (read without opening the profile for the run when the run has not opened it yet).
    InfluentRecord ValuesInForce(std::size_t i) const;
    // Lays the OpenMI quantities set for this interval over the profile's values of both its ends.
    void ApplyOpenMIValues(InfluentSource& s) const;
    int FirstFedBy(std::int16_t linkId) const;

    InfluentPorts ports_;
    bool dialogsLoaded_ = false;
    DialogItems nameItems_;
    DialogItems connectionItems_;
    std::vector<InfluentSource> sources_;
    std::vector<std::unique_ptr<ProfileStepper>> steppers_;  // beside sources_, while a run is open
};

}  // namespace velda::frontend

// The inputs during a run: their profiles opened at the run's start, read
// forward interval by interval, and packed into the engine's feed arrays.

#include "influent/influent.h"

#include "dialogs/dialog_item.h"
#include "influent/profile_files.h"
#include "shell/file_door.h"
#include "shell/velda_error.h"
#include "units/framework/engine_arrays.h"
#include "velda32v5.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace velda::frontend {
namespace {

constexpr MessageNumber MissingStream = 32082;
constexpr MessageNumber ZeroInputStep = 32276;
constexpr MessageNumber BadProfile = 32278;
constexpr MessageNumber NoConnectedInfluent = 32288;
constexpr MessageNumber MissingInfluentStream = 32289;
constexpr MessageNumber ProfileNotSpecified = 32291;
constexpr MessageNumber ProfileEndsBeforeRun = 32296;
constexpr MessageNumber ProfileEnded = 32292;

constexpr int StreamLength = VELDA_STREAM_RECORD_LENGTH;
constexpr int FeedBlock = VELDA_FEED_BLOCK_LENGTH;
constexpr int FeedFields = VELDA_FEED_RECORD_LENGTH;
static_assert(FeedBlock == 2 * StreamLength, "a feed carries a start and an end record");
constexpr int FirstIndustrial = 48;  // positions in a block, from 1
constexpr int FirstDigestion = 68;

bool CarriesIndustrialBlock(std::int16_t units) { return units == 10 || units == 20 || units == 30 || units == 50; }

// Inert particulate COD carries nitrogen: the activated-sludge tanks of the ASM1 family
// take a feed's particulate inert organic nitrogen as i_XP (0.06 g N/g COD) of its inert
// particulate COD, whatever the feed says. A liquid profile whose columns hold both and
// leaves the nitrogen at 0 has it implied, so that the feed's stream, its reports and
// every balance on it count the nitrogen the tanks take in. One that gives it keeps it.
constexpr double InertNitrogenOfInertCod = 0.06;
constexpr int PartInertCod = 5;  // standard determinands
constexpr int PartInertOrgN = 40;
bool ImpliesInertNitrogen(std::int16_t units)
{
    return units == static_cast<std::int16_t>(InfluentFileType::Inf) ||
           units == static_cast<std::int16_t>(InfluentFileType::Cod) ||
           units == static_cast<std::int16_t>(InfluentFileType::Aox) ||
           units == static_cast<std::int16_t>(InfluentFileType::Ind);
}

// Organic phosphorus: the phosphorus-removing models release the phosphorus their
// contents give the feed's COD fractions and biomass as these are degraded. A liquid
// profile that gives none of it (standards 41 to 44 all 0) has it implied by the run's
// model, so that the feed's stream, its reports and a coupled program count the
// phosphorus the lanes release. One that gives any keeps what it gives.
constexpr int SolBod = 2, SolInertCod = 3, PartBod = 4, PhbInViablePRemovers = 14, ViableAutotrophs = 18,
              ViableHeterotrophs = 20, ViablePRemovers = 22;
constexpr int FirstOrganicP = 41, LastOrganicP = 44;
void ImplyOrganicPhosphorus(InfluentRecord& delivered, const InfluentRecord& r, const OrganicPhosphorusContents& c)
{
    for (int n = FirstOrganicP; n <= LastOrganicP; ++n)
        if (r.Standard(n) != 0)
            return;
    auto standard = [&r](int n) { return static_cast<double>(r.Standard(n)); };
    auto put = [&delivered](int n, double v) { delivered.Standard(n) = static_cast<float>(std::max(0.0, v)); };
    // The biomass as the lanes take it from the stream, and the slowly degradable rest.
    const double biomass =
        (standard(ViableHeterotrophs) + standard(ViableAutotrophs) + standard(ViablePRemovers)) / c.solidsOfBiomass;
    const double slow = std::max(0.0, standard(PartBod) - biomass - standard(PhbInViablePRemovers));
    if (c.particulateByContents)
        put(FirstOrganicP, c.particulateDegradable * slow + c.biomass * biomass);
    put(FirstOrganicP + 1, c.particulateInert * standard(PartInertCod));
    put(FirstOrganicP + 2, c.solubleDegradable * standard(SolBod));
    put(FirstOrganicP + 3, c.solubleInert * standard(SolInertCod));
}

}  // namespace

InfluentRecord INFLUENT::AsDelivered(const InfluentRecord& r, std::int16_t units,
                                     const std::optional<OrganicPhosphorusContents>& phosphorus)
{
    InfluentRecord delivered = r;
    if (ImpliesInertNitrogen(units) && r.Standard(PartInertOrgN) == 0)
        delivered.Standard(PartInertOrgN) = static_cast<float>(InertNitrogenOfInertCod * r.Standard(PartInertCod));
    if (ImpliesInertNitrogen(units) && phosphorus)
        ImplyOrganicPhosphorus(delivered, r, *phosphorus);
    return delivered;
}

namespace {

// One stream record of the feed block, single values widened to double.
void WriteBlock(double* block, const InfluentRecord& r, std::int16_t units,
                const std::optional<OrganicPhosphorusContents>& phosphorus)
{
    block[0] = r.Flow;
    block[1] = r.Temperature;
    block[2] = r.pH;
    const InfluentRecord delivered = INFLUENT::AsDelivered(r, units, phosphorus);
    for (int n = 1; n <= StandardCount; ++n)
        block[2 + n] = delivered.Standard(n);
    if (CarriesIndustrialBlock(units))
        for (int n = 0; n < IndustrialCount; ++n)
            block[FirstIndustrial - 1 + n] = r.ind[static_cast<std::size_t>(n)];
    if (CarriesDigestionComponents(units))
        for (int n = 0; n < DigestionCount; ++n)
            block[FirstDigestion - 1 + n] = r.adm[static_cast<std::size_t>(n)];
}

std::string HoursText(double hours)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", hours);
    return buffer;
}

// Where a profile's fault lies, for every message of the run about it.
std::string OfInfluent(const InfluentSource& s) { return "Influent '" + s.Name + "': "; }

constexpr const char* ProfileKind = "an influent profile";

std::string NoDataRows(const std::string& shownName)
{
    return shownName + " holds no data rows (it is empty or blank): the influent would be taken as no flow at all";
}

// Reads the whole file once, so that a bad line, or no data at all, refuses the run
// before anything is fed.
std::string FirstBadLine(const std::filesystem::path& file, const std::string& shownName, std::int16_t units)
{
    RegularFileStream in(file, ProfileKind);
    if (!in.IsOpen())
        return shownName + ": the file " + in.why().substr(0, in.why().size() - 1);
    ProfileReader reader(in, units, shownName);
    InfluentRecord record;
    while (true) {
        switch (reader.Next(record)) {
        case ProfileReader::Outcome::Record: continue;
        case ProfileReader::Outcome::End: return reader.records() == 0 ? NoDataRows(shownName) : std::string();
        case ProfileReader::Outcome::Error: return reader.error();
        }
    }
}

}  // namespace

double INFLUENT::Step() const { return ports_.Run().InputTimestep(); }

void INFLUENT::CloseProfile(std::size_t position)
{
    if (position < steppers_.size())
        steppers_[position].reset();
    if (position < sources_.size() && sources_[position].FileNumber > 0)
        sources_[position].FileNumber = 0;
}

void INFLUENT::CloseProfiles()
{
    for (std::size_t i = 0; i < sources_.size(); ++i)
        CloseProfile(i);
    steppers_.clear();
}

std::vector<std::filesystem::path> INFLUENT::ProfilePaths() const
{
    std::vector<std::filesystem::path> paths;
    for (const InfluentSource& s : sources_)
        if (s.live() && !s.Filename.empty())
            if (std::filesystem::path file = ports_.locateInputFile(s.Filename); !file.empty())
                paths.push_back(std::move(file));
    return paths;
}

bool INFLUENT::StartProfile(std::size_t i, const std::filesystem::path& file, double step, double hours)
{
    InfluentSource& s = sources_[i];
    // A run starts from its own profile: nothing of an earlier run stays,
    // only a flow or temperature held from outside.
    InfluentRecord blank = BlankRecord(s.Units);
    if (s.FlowFixed == -1)
        blank.Flow = s.StartValues.Flow;
    if (s.TemperatureFixed == -1)
        blank.Temperature = s.StartValues.Temperature;
    s.StartValues = s.EndValues = s.PreviousRecord = s.NextRecord = blank;
    s.InsideValues.clear();
    s.FileNumber = 0;

    auto in = file.empty() ? nullptr : std::make_unique<RegularFileStream>(file, ProfileKind);
    if (!in || !in->IsOpen()) {
        ports_.writeDiagnostics(s.Name + " cannot find " + s.Filename);
        return false;
    }
    auto stepper = std::make_unique<ProfileStepper>(
        std::move(in), s.Units, s.Model == 2 ? StepModel::Block : StepModel::Linear, s.Filename, step);
    if (s.FlowFixed == -1)
        stepper->HoldFlow(blank.Flow);
    if (s.TemperatureFixed == -1)
        stepper->HoldTemperature(blank.Temperature);
    // The values at that hour; an empty profile ends at the first interval.
    if (stepper->Interval(hours, hours, s.StartValues, s.EndValues) == ProfileStepper::Outcome::Delivered) {
        s.PreviousRecord = stepper->previous();
        s.NextRecord = stepper->next();
    }
    if (steppers_.size() < sources_.size())
        steppers_.resize(sources_.size());
    steppers_[i] = std::move(stepper);
    s.FileNumber = static_cast<std::int16_t>(i + 1);
    if (s.Units == static_cast<std::int16_t>(InfluentFileType::Aox))
        ports_.setCompoundsInUse();
    return true;
}

void INFLUENT::ReadProfileBeforeItCloses(std::size_t i)
{
    InfluentSource& s = sources_[i];
    if (s.FileNumber == SuppliedFromOutside || s.Filename.empty() || (i < steppers_.size() && steppers_[i]))
        return;
    const double step = Step();
    if (!(step > 0) || !std::isfinite(step))
        return;
    const std::filesystem::path file = ports_.locateInputFile(s.Filename);
    if (file.empty() || !FirstBadLine(file, s.Filename, s.Units).empty())
        return;  // the run itself says what is wrong with the profile
    StartProfile(i, file, step, ports_.Run().ElapsedHours());
}

InfluentOutcome INFLUENT::OpenProfiles()
{
    CloseProfiles();
    const double step = Step();
    if (!(step > 0) || !std::isfinite(step))
        return {ZeroInputStep, "The run's input time step is " + HoursText(step) + " h."};

    // Every profile is read through once before any is opened, so that a bad
    // line refuses the run with nothing fed.
    std::vector<std::filesystem::path> files(sources_.size());
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const InfluentSource& s = sources_[i];
        if (!s.live() || s.FileNumber == SuppliedFromOutside || s.Filename.empty())
            continue;
        files[i] = ports_.locateInputFile(s.Filename);
        if (files[i].empty())
            continue;
        if (std::string bad = FirstBadLine(files[i], s.Filename, s.Units); !bad.empty())
            return {BadProfile, OfInfluent(s) + bad};
    }

    steppers_.resize(sources_.size());
    InfluentOutcome result;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        InfluentSource& s = sources_[i];
        // No interval of this run has been run on a value set from outside yet.
        s.OpenMIHeld.clear();
        if (!s.live() || s.FileNumber == SuppliedFromOutside)
            continue;
        if (!StartProfile(i, files[i], step, 0))
            result.number = -1;
    }
    return result;
}

InfluentOutcome INFLUENT::AdvanceProfiles()
{
    const double step = Step();
    if (!(step > 0) || !std::isfinite(step))
        return {ZeroInputStep, "The run's input time step is " + HoursText(step) + " h."};
    // The run clock counts whole intervals (of the present step).
    const std::int32_t done = ports_.Run().IntervalsDone();
    const double start = ports_.Run().HoursAtInterval(done);
    const double end = ports_.Run().HoursAtInterval(done + 1);
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        InfluentSource& s = sources_[i];
        if (!s.live())
            continue;
        s.InsideValues.clear();
        if (s.FileNumber == SuppliedFromOutside) {
            // What was supplied for this step is delivered over it, whatever the model.
            s.StartValues = s.EndValues;
            s.PreviousRecord = s.NextRecord;
            continue;
        }
        if (s.FileNumber <= 0 || i >= steppers_.size() || !steppers_[i])
            continue;
        ProfileStepper& stepper = *steppers_[i];
        InfluentRecord first, last;
        std::vector<InfluentRecord> inside;
        switch (stepper.Interval(start, end, first, last, &inside)) {
        case ProfileStepper::Outcome::Delivered: break;
        case ProfileStepper::Outcome::Ended:
            return {ProfileEnded, s.Filename + " of " + s.Name + " ends before " + HoursText(end) + " h."};
        case ProfileStepper::Outcome::Error: return {BadProfile, OfInfluent(s) + stepper.error()};
        }
        s.StartValues = first;
        s.EndValues = last;
        s.InsideValues = std::move(inside);
        s.PreviousRecord = stepper.previous();
        s.NextRecord = stepper.next();
        ApplyOpenMIValues(s);
    }
    return {};
}

FeedPacking INFLUENT::PackFeeds() const
{
    FeedPacking packing;
    std::int32_t live = 0;
    for (const InfluentSource& s : sources_)
        live += s.live() ? 1 : 0;
    packing.feedTable.assign(static_cast<std::size_t>(FeedFields * live), 0);
    packing.influentData.assign(static_cast<std::size_t>(FeedBlock * live), 0.0);
    const InfluentStreams& streams = ports_.Streams();
    const std::optional<OrganicPhosphorusContents> phosphorus =
        ports_.organicPhosphorus ? ports_.organicPhosphorus() : std::nullopt;
    for (const InfluentSource& s : sources_) {
        if (!s.live())
            continue;
        const std::optional<std::int32_t> stream = streams.FindStreamOfLink(s.OutletLinkID);
        if (!stream)
            throw VeldaError(MissingStream, MissingStreamPlace(s.Name, "outlet", s.OutletLinkID), "INFLUENT.PackFeeds");
        const std::size_t k = static_cast<std::size_t>(packing.feedCount);
        const std::int32_t first = FeedBlock * packing.feedCount + 1;
        packing.feedTable[FeedFields * k] = CarriesCompounds(s.Units) ? -*stream : *stream;
        packing.feedTable[FeedFields * k + 1] = first;
        // Any model but the block model is interpolated, so no feed is left unset.
        packing.feedTable[FeedFields * k + 2] = s.Model == 2 ? 2 : 1;
        double* block = packing.influentData.data() + (first - 1);
        WriteBlock(block, s.StartValues, s.Units, phosphorus);
        WriteBlock(block + StreamLength, s.EndValues, s.Units, phosphorus);
        if (s.Model != 2)
            for (const InfluentRecord& r : s.InsideValues) {
                FeedBend& bend = packing.bends.emplace_back(FeedBend{first, r.Time, std::vector<double>(StreamLength)});
                WriteBlock(bend.record.data(), r, s.Units, phosphorus);
            }
        ++packing.feedCount;
    }
    return packing;
}

MessageNumber INFLUENT::CheckProfileFiles(std::string* place) const
{
    if (ports_.Run().ElapsedHours() > 0)
        return 0;
    for (const InfluentSource& s : sources_) {
        if (s.Deleted != 0 || s.FileNumber == SuppliedFromOutside)
            continue;
        if (s.Filename.empty()) {
            if (place != nullptr)
                *place =
                    "Influent '" + s.Name + "': no profile file is chosen for it (its input menu, Select profile).";
            return ProfileNotSpecified;
        }
        const std::filesystem::path file = ports_.locateInputFile(s.Filename);
        if (file.empty()) {
            if (place != nullptr)
                *place = "Influent '" + s.Name + "': its profile file " + s.Filename +
                         " is neither beside the works database nor where its name leads.";
            return ProfileNotSpecified;
        }
        // Why it cannot be opened, as the door says it: what stands there, or no descriptor left.
        if (const RegularFileStream in(file, ProfileKind); !in.IsOpen()) {
            if (place != nullptr)
                *place = "Influent '" + s.Name + "': its profile file " + file.string() + " " + in.why();
            return ProfileNotSpecified;
        }
    }
    return 0;
}

MessageNumber INFLUENT::CheckProfileSpans(std::string& place) const
{
    const InfluentRunClock& run = ports_.Run();
    if (run.ElapsedHours() > 0)
        return 0;
    const double step = run.InputTimestep();
    const double end = run.LengthHours();
    // Read on the run's own thread: no status text, no box; what is wrong goes to the place.
    std::string unreadable;
    InfluentPorts quiet = ports_;
    quiet.ui = nullptr;
    quiet.showMessage = [&unreadable](MessageNumber, const std::string& detail) {
        unreadable = detail;
        return 0;
    };
    for (const InfluentSource& s : sources_) {
        if (s.Deleted != 0 || s.FileNumber == SuppliedFromOutside || s.Filename.empty())
            continue;
        const std::filesystem::path file = ports_.locateInputFile(s.Filename);
        if (file.empty())
            continue;  // the files' own check names a profile that is not there
        std::vector<InfluentRecord> records;
        unreadable.clear();
        if (!ReadInfluentProfile(quiet, file, records, s.Units)) {
            place = OfInfluent(s) + (unreadable.empty() ? file.string() + ": the file could not be read" : unreadable);
            return BadProfile;
        }
        // A profile without a single row ends before the run begins, as a short one ends before its end.
        if (records.empty()) {
            place = OfInfluent(s) + NoDataRows(file.string()) + "; the run ends at " + NumberText(end) + " h.";
            return ProfileEndsBeforeRun;
        }
        // Interpolated values need a record at the run's end; held values reach one
        // interval beyond the last record.
        const double last = records.back().Time;
        const double reach = s.Model == 2 ? last + step : last;
        const bool covered = s.Model == 2 ? end < reach - 1e-9 * step : end <= reach + 1e-9 * step;
        if (covered)
            continue;
        place = "Influent '" + s.Name + "': its profile " + file.filename().string() + " ends at " + NumberText(last) +
                " h, the run at " + NumberText(end) + " h.";
        return ProfileEndsBeforeRun;
    }
    return 0;
}

bool INFLUENT::HasUnit(UnitId influent) const
{
    return std::any_of(sources_.begin(), sources_.end(),
                       [influent](const InfluentSource& s) { return s.live() && s.ID == influent; });
}

MessageNumber INFLUENT::CheckConnections() const
{
    bool anyLive = false;
    for (const InfluentSource& s : sources_)
        anyLive |= s.live();
    if (!anyLive)
        return NoConnectedInfluent;
    for (const InfluentSource& s : sources_)
        if (s.live() && s.OutletLinkID == 0)
            return MissingInfluentStream;
    return 0;
}

}  // namespace velda::frontend

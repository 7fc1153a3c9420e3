// AerationModule's results files: their names, opening them, the lines of an
// interval, and the MLSS-recycle results of a tank.

#include "units/activated_sludge/aeration_detail.h"
#include "units/activated_sludge/aeration_results.h"

namespace velda::frontend {

// Gives units their results files, fills them and shows them. One name builder serves both the
// opening and the display, so the two always look for the same file. Opening stores the file
// numbers on the unit records, and the writing pass takes a number above 0 as its sign to write,
// so the files must be opened first. An ID without a code gives an empty name, and the opening
// then leaves that unit without a file.
template <class Record>
std::string AerationModule<Record>::ResultFileName(WorksId works, RunId run, UnitId unit, bool mlss) const
{
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    // The two-feed tank's own code keeps its files apart from a tank's of the same ID.
    return *worksCode + *runCode + *unitCode + "." + (mlss ? std::string("MLSS") : ResultFileCode(kind_.typeCode));
}

template <class Record>
void AerationModule<Record>::OpenResultsFiles()
{
    const ProgramState* state = this->Services().state;
    for (Record& unit : this->Units()) {
        // Both numbers are cleared before any test, so a unit skipped below cannot keep a number
        // from an earlier opening and be written to by WriteResultsLine.
        unit.ResultsFileNumber = 0;
        unit.MLSSResultsFileNumber = 0;
        if (unit.IsDeleted() || unit.Report == 0 || state == nullptr)
            continue;
        const std::string name = ResultFileName(state->currentWorksId, state->currentRunId, unit.ID);
        if (name.empty())
            continue;
        unit.ResultsFileNumber = this->Services().openResultsFile(name);
        if (PlainTank(kind_))
            unit.MLSSResultsFileNumber = this->Services().openResultsFile(
                ResultFileName(state->currentWorksId, state->currentRunId, unit.ID, true));
    }
}

template <class Record>
MessageNumber AerationModule<Record>::ShowRecycleResults(UnitId id)
{
    if (kind_.ditch)
        this->NotOffered(UnitRole::ShowRecycleResults);
    const Record* unit = this->Units().Find(id);
    // The two-feed and pure-oxygen tanks keep no MLSS-recycle file and show nothing.
    if (kind_.twoFeed || kind_.pureOxygen || unit == nullptr)
        return 0;
    const ProgramState* state = this->Services().state;
    UnitResultsView view;
    view.typeCode = kind_.typeCode;
    view.unitName = unit->Name;
    // The last argument selects the MLSS ending, the same name OpenResultsFiles used for the
    // second file.
    view.file = this->Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                                state != nullptr ? state->currentRunId : RunId{0},
                                                                unit->ID, true));
    // A line per recycle in use and interval.
    view.stages = unit->NumberOfStages;
    view.recycle = true;
    // This is the count WriteResultsLine loops over, so the view expects as many lines per
    // interval as were written.
    view.recycles = aeration_detail::RecyclesOf(kind_, *unit);
    view.columnNames = {"From", "To", "Flow (m3/h)"};
    view.formats = {"0", "0", "0.0"};
    return this->Services().showResults(view);
}

template <class Record>
MessageNumber AerationModule<Record>::WriteResultsLine(int)
{
    using namespace aeration_results;
    const bool us = this->UsUnits();
    const Conversions convert(us);
    // The hours and ratios are fetched at the first unit that reports and then shared, so all
    // lines of a pass carry the same time and a pass without reporting units asks for neither.
    bool read = false;
    double hours = 0;
    float rV = 0, rB = 0;
    auto fail = [this](MessageNumber number) {
        this->ShowMessage(number);
        return number;
    };
    // In the two-feed tank the recycle, outlet and wastage links sit one place further along
    // LinkIDs, while the inlet keeps its place.
    const std::size_t shift = kind_.twoFeed ? 1 : 0;
    for (Record& unit : this->Units()) {
        if (unit.ResultsFileNumber <= 0)
            continue;
        if (!read) {
            hours = this->Services().elapsedHours();
            std::tie(rV, rB) = this->Services().solidsRatios();
            read = true;
        }
        if (PlainTank(kind_) && unit.MLSSResultsFileNumber > 0) {
            std::ostream* recycles = this->Services().resultsFile(unit.MLSSResultsFileNumber);
            // A missing stream is announced here and ends the pass, so later units get no lines
            // for this interval. The disk-full returns give their number without a message.
            if (recycles == nullptr)
                return fail(error_numbers::BadFileNameOrNumber);
            const int r = aeration_detail::RecyclesOf(kind_, unit);
            for (int k = 1; k <= r; ++k) {
                const MLSSRecycleData& recycle = unit.MLSSRecycles[static_cast<std::size_t>(k - 1)];
                ResultsLine line;
                line.Double(hours)
                    .Integer(k)
                    .Integer(recycle.FromStage)
                    .Integer(recycle.ToStage)
                    .Single(recycle.StageFlow);
                *recycles << line.Text();
            }
            // Output may still be buffered, so the flush comes before the test; otherwise a failed
            // write could go unnoticed until a later interval.
            recycles->flush();
            if (!*recycles)
                return error_numbers::DiskFull;  // the run names the file and why
        }
        std::ostream* out = this->Services().resultsFile(unit.ResultsFileNumber);
        if (out == nullptr)
            return fail(error_numbers::BadFileNameOrNumber);
        UnitStreams streams;
        streams.in.v = this->Services().linkValues(unit.LinkIDs[aeration_link::Inlet]);
        streams.r.v = this->Services().linkValues(unit.LinkIDs[aeration_link::Recycle + shift]);
        streams.out.v = this->Services().linkValues(unit.LinkIDs[aeration_link::Outlet + shift]);
        streams.w.v = this->Services().linkValues(unit.LinkIDs[aeration_link::Wastage + shift]);
        // The figures cover the whole unit, so they are worked out before the stage loop and
        // repeated on each of its lines.
        const Indicators indicators = IndicatorsOf(kind_, unit, streams, rV, rB);
        for (int stage = 1; stage <= aeration_detail::StagesOf(unit); ++stage)
            *out << StageLine(kind_, unit, stage, hours, indicators, convert);
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;
    }
    return 0;
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend

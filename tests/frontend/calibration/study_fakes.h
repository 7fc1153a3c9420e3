#pragma once
// Stand-ins for the studies' ports: a run of fixed intervals over a unit whose
// output decays at a rate that the studies set as its parameter 9, and a
// person who answers from a script.

#include "calibration/study_dispatch.h"
#include "calibration/study_ports.h"
#include "units/framework/unit_module.h"
#include "frontend/units/stand_in_module.h"

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velda::frontend::calibration::testing {

// Output 4 is 10 e^(-rate t) at the run's clock; parameter 9 (text) and 2 (number) set the rate;
// its capital, operating and whole-life costs (modes 0, 1, 2) are rate x 100, x 200 and x 300.
class DecayModule final : public frontend::testing::StandInModule {
public:
    explicit DecayModule(const double& clock) : StandInModule("ACTSLDGE", 500, "Tank"), clock_(clock) {}
    ParameterValue GetParameter(UnitId, std::int16_t, std::int16_t number) override
    {
        return number == 4 ? static_cast<float>(10 * std::exp(-rate * clock_)) : 0.0f;
    }
    void SetParameter(UnitId unit, std::int16_t, std::int16_t number, float value) override
    {
        if (number == 2)
            (unit == 1 ? rate : other) = value;
    }
    void SetParameterText(UnitId unit, std::int16_t, std::int16_t number, std::string& text, bool) override
    {
        texts.push_back(std::to_string(unit) + ":" + text);
        if (number == 9)
            (unit == 1 ? rate : other) = std::stod(text);
    }
    void CostParameters(UnitId, std::int16_t mode, float& value) override
    {
        if (mode >= 0 && mode <= 2)
            value = static_cast<float>(rate * 100 * (mode + 1));
    }

    double rate = 0.3;
    double other = 0;  // unit 2, a mirror
    std::vector<std::string> texts;

private:
    const double& clock_;
};

class FakeRun final : public StudyRun {
public:
    // The run's clock is the one the module reads; every run is saved at its start.
    FakeRun(DecayModule& module, double& runClock) : clock(runClock), module_(module)
    {
        store_[id] = {module.rate, module.other};
        names_[id] = "Base";
    }
    RunId CurrentRunId() const override { return open ? id : 0; }
    bool SaveRun() override
    {
        ++saves;
        store_[id] = {module_.rate, module_.other};
        return true;
    }
    bool ReopenRun(RunId r) override
    {
        ++reopens;
        const auto found = store_.find(r);
        if (found == store_.end())
            return false;
        id = r;
        open = true;
        clock = 0;
        module_.rate = found->second.first;
        module_.other = found->second.second;
        return true;
    }
    void CloseRun(bool) override
    {
        ++closes;
        open = false;
    }
    MessageNumber CheckBeforeStudy() override { return check; }
    bool StepInterval() override
    {
        if (failing || (failAfter >= 0 && intervals >= failAfter))
            return false;
        // The first interval of a run writes the step of its start before it integrates.
        if (clock == 0 && observer)
            observer(0);
        clock += step;
        ++intervals;
        resultsStep = std::fmod(clock + 1e-9, output) < 1e-6;
        if (resultsStep && observer)
            observer(clock);
        return true;
    }
    bool Finished() const override { return clock >= end - 1e-9; }
    double ElapsedHours() const override { return clock; }
    double LengthHours() const override { return end; }
    double InputStep() const override { return step; }
    bool ResultsStepWritten() const override { return resultsStep; }
    void ObserveResultsSteps(std::function<void(double hours)> o) override { observer = std::move(o); }
    DateTimeSerial StartTime() const override { return 46023; }
    void SetRunMessagesEnabled(bool enabled) override { messages = enabled; }
    RunId NextFreeRunId() override { return nextId; }
    bool StartRepeatRun(RunId source, RunId newId, const std::string& name) override
    {
        repeats.push_back(std::to_string(source) + ">" + std::to_string(newId) + " " + name);
        ++nextId;
        id = newId;
        names_[id] = name;
        open = true;
        clock = 0;
        if (const auto found = store_.find(source); found != store_.end())
            module_.rate = found->second.first;
        return true;
    }
    RunId SaveRunCopy(const std::string& name) override
    {
        if (!open || refuseCopy)
            return 0;
        id = nextId++;
        names_[id] = name;
        store_[id] = {module_.rate, module_.other};
        return id;
    }
    std::string CurrentRunName() const override { return open ? names_.at(id) : std::string(); }
    bool RunNameTaken(const std::string& name) const override
    {
        for (const auto& [run, taken] : names_)
            if (taken == name)
                return true;
        return false;
    }
    // What a run holds as saved: the open run's, or run r's.
    std::pair<double, double> Saved(RunId r = 0) const { return store_.at(r == 0 ? id : r); }
    std::string Name(RunId r) const { return names_.at(r); }

    double& clock;
    double step = 0.5, end = 4, output = 1;
    RunId id = 1, nextId = 2;
    bool open = true, failing = false, messages = true, resultsStep = false, refuseCopy = false;
    MessageNumber check = 0;
    int saves = 0, reopens = 0, closes = 0, intervals = 0;
    int failAfter = -1;  // intervals after which every further one fails (-1: none fails)
    std::vector<std::string> repeats;
    std::function<void(double hours)> observer;

private:
    DecayModule& module_;
    std::map<RunId, std::pair<double, double>> store_;
    std::map<RunId, std::string> names_;
};

class ScriptedUi final : public StudyUi {
public:
    int Ask(MessageNumber number, const std::string& detail) override
    {
        asked.push_back(number);
        details.push_back(detail);
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return kAnswerOk;
    }
    void Note(MessageNumber number, const std::string&) override { noted.push_back(number); }
    void StudyBegins() override { begun = asked.size() + 1; }
    void ShowProgress(std::int32_t count, float, float) override
    {
        ++progress;
        shownCount = count;
    }
    void ProcessEvents() override
    {
        if (stopAfterEvents > 0 && --stopAfterEvents == 0)
            stop = true;
    }
    bool StopRequested() const override { return stop; }

    std::vector<MessageNumber> asked, noted;
    std::vector<std::string> details;
    std::deque<int> answers;
    int progress = 0;
    // When the study began (its progress shown): 1 + the number of messages asked before; 0 not begun.
    std::size_t begun = 0;
    std::int32_t shownCount = 0;  // the count the last progress showed
    int stopAfterEvents = 0;
    bool stop = false;
};

}  // namespace velda::frontend::calibration::testing

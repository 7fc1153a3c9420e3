// A few lines that drive the engine through its public header: a works of the ambient
// unit, an influent and a user-model unit, integrated hour by hour for a day. With the
// user-model library as delivered the unit computes nothing, so its states stay at
// their start values while the influent's flow follows its data.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "velda32v5.h"

int main()
{
    constexpr int kRecord = VELDA_STREAM_RECORD_LENGTH;
    constexpr double kPi = 3.14159265358979323846;
    // Unit 1: the ambient unit with one row of weather; unit 2: a user model of two states,
    // fed by stream 1, writing stream 2.
    std::vector<double> parameters = {1,   45000.25, 44927, 0, 5, 15, 60, 80, 8, 12,  // ambient
                                      101, 2,        0,     0, 2, 0};                 // user model
    std::vector<double> operations = {0, 0};
    std::vector<int32_t> processes = {0, 0, 0, 0, 0, 0, 1,  0, 0, 0, VELDA_MODEL_AMBIENT,
                                      1, 0, 0, 2, 0, 0, 11, 1, 1, 0, VELDA_MODEL_USER};
    std::vector<double> states = {3.5, 1.25};
    std::vector<double> outputs = {0.0};
    std::vector<double> streams(2 * kRecord, 0.0);
    std::vector<int32_t> feeds = {1, 1, 1};  // stream 1, data from element 1, interpolated
    std::vector<double> influent(VELDA_FEED_BLOCK_LENGTH, 0.0);
    std::vector<double> realControl(VELDA_REAL_CONTROL_LENGTH, 0.0);
    int32_t integerControl[VELDA_INTEGER_CONTROL_LENGTH] = {0, -1, 0, 0, 0, 10};
    std::vector<int32_t> order(2, 0);

    int32_t nProcesses = 2, nStreams = 2, nFeeds = 1, nStates = 2, nOutputs = 0;
    int32_t nParameters = static_cast<int32_t>(parameters.size()), nOperations = 2;
    int32_t nInfluent = VELDA_FEED_BLOCK_LENGTH;
    Order(&nProcesses, &nStreams, order.data(), processes.data());

    std::printf("%6s %10s %10s %10s %7s\n", "hours", "inflow", "state 1", "state 2", "status");
    double t = 0.0;
    for (int hour = 1; hour <= 24; ++hour) {
        double tEnd = hour;
        // The influent's flow at the start and the end of the hour: a daily swing about 400 m3/h.
        influent[0] = 400.0 + 100.0 * std::sin(kPi * (hour - 1) / 12.0);
        influent[kRecord] = 400.0 + 100.0 * std::sin(kPi * hour / 12.0);
        influent[1] = influent[kRecord + 1] = 15.0;
        K5404(&t, &tEnd, &nProcesses, &nStreams, &nFeeds, &nStates, &nOutputs, &nParameters, &nOperations, &nInfluent,
              order.data(), processes.data(), feeds.data(), influent.data(), parameters.data(), operations.data(),
              streams.data(), states.data(), outputs.data(), integerControl, realControl.data());
        std::printf("%6.1f %10.2f %10.4f %10.4f %7d\n", t, streams[0], states[0], states[1], integerControl[1]);
        if (integerControl[1] != 2 && integerControl[1] != -2)
            return 1;
    }
    integerControl[1] = 0;  // release the run
    K5404(&t, &t, &nProcesses, &nStreams, &nFeeds, &nStates, &nOutputs, &nParameters, &nOperations, &nInfluent,
          order.data(), processes.data(), feeds.data(), influent.data(), parameters.data(), operations.data(),
          streams.data(), states.data(), outputs.data(), integerControl, realControl.data());
    return 0;
}

-- The benchmark plant's default closed loop, added to a copy of the sample works
-- (benchmark_works.sql) for its run 1 (the dry weather twice): a PI controller holds
-- the dissolved oxygen of stage 5 at 2 g/m3 through the stage's KLa, a second holds
-- the nitrate of stage 2 at 1 g N/m3 through the nitrate recycle from stage 5, each
-- fed by the benchmark's sensor of its class built from the program's instrument
-- sensors, without noise. Applied by tests/frontend/run/benchmark_closed_loop_test.cpp.
--
-- Sources:
--  [D] J. Alex, L. Benedetti, J. Copp, K.V. Gernaey, U. Jeppsson, I. Nopens, M.-N. Pons,
--      L. Rieger, C. Rosen, J.P. Steyer, P. Vanrolleghem, S. Winkler, "Benchmark
--      Simulation Model no. 1 (BSM1)", IWA Task Group on Benchmarking of Control
--      Strategies for WWTPs, 2008, section 5 (the default controllers) and section 7
--      (sensor classes A and B0, the actuator), with the values of its reference
--      implementation's controller and sensor initialisation (U. Jeppsson, Lund
--      University).
--  [C] a convention of this program for carrying the benchmark's value; the works'
--      rates are per hour, so a value per day is divided by 24.
--
-- Units of the works: hours, m3/h, g/m3.

-- The controllers and sensors in the flowsheet: process IDs 4 to 9, module IDs 1 on.
INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "Index", Name, X, Y)
VALUES (1, 4, 1000, 2, 1, 1, 'Oxygen controller', 420, 80),
       (1, 5, 1000, 2, 1, 2, 'Nitrate controller', 260, 80),
       (1, 6, 1900, 2, 1, 1, 'Oxygen sensor', 420, 20),
       (1, 7, 1900, 2, 1, 2, 'Nitrate sensor, first pair of lags', 200, 20),
       (1, 8, 1900, 2, 1, 3, 'Nitrate sensor, second pair', 240, 20),
       (1, 9, 1900, 2, 1, 4, 'Nitrate sensor, third pair', 280, 20),
       (1, 10, 1900, 2, 1, 5, 'Nitrate sensor, fourth pair', 320, 20);

-- The sensors: model 2, a second-order lag tau^2 y'' + d tau y' + y = u; with d = 2
-- it is two equal first-order lags of time constant tau in series [C].
-- Class A (oxygen): two lags, T90 = 1 min = 3.89 tau [D]: tau = 1/3.89 min.
-- Class B0 (nitrate): eight lags, T90 = 10 min = 11.7724 tau [D]: tau = 10/11.7724 min,
-- four sensors in series, each reading the one before.
INSERT INTO Probe (WorksID, ID, Name, Model)
VALUES (1, 1, 'Oxygen sensor', 2), (1, 2, 'Nitrate sensor, first pair of lags', 2),
       (1, 3, 'Nitrate sensor, second pair', 2), (1, 4, 'Nitrate sensor, third pair', 2),
       (1, 5, 'Nitrate sensor, fourth pair', 2);
-- Targets: kind 2 (a unit), the flowsheet process, the stage and the unit's
-- measurement code: the tank's code 7 is a stage's oxygen, code 5 its nitrate.
INSERT INTO ProbeCalibUnit (WorksID, RunID, ProbeID, InputType, InputLocation, InputStage, InputDet, Units)
VALUES (1, 1, 1, 2, 2, 5, 7, 'default'),  -- S_O of stage 5 [D]
       (1, 1, 2, 2, 2, 2, 5, 'default'),  -- S_NO of stage 2 [D]
       (1, 1, 3, 2, 7, 1, 1, 'default'),
       (1, 1, 4, 2, 8, 1, 1, 'default'),
       (1, 1, 5, 2, 9, 1, 1, 'default');
INSERT INTO ProbeOperation (WorksID, RunID, ProbeID, TimeIndex, Hours, Gain, TimeConstant, DampingFactor,
                            AbsStdDev, AbsMean, Delay, Frequency, RelMean, RelStdDev)
VALUES (1, 1, 1, 0, 0, 1, 0.00428449014567266, 2, 0, 0, 0, 0, 0, 0),  -- tau = 1/3.89 min [D]
       (1, 1, 2, 0, 0, 1, 0.0141575716540776, 2, 0, 0, 0, 0, 0, 0),   -- tau = 10/11.7724 min [D]
       (1, 1, 3, 0, 0, 1, 0.0141575716540776, 2, 0, 0, 0, 0, 0, 0),
       (1, 1, 4, 0, 0, 1, 0.0141575716540776, 2, 0, 0, 0, 0, 0, 0),
       (1, 1, 5, 0, 0, 1, 0.0141575716540776, 2, 0, 0, 0, 0, 0, 0);
-- Each sensor starts reading the open-loop steady state it starts from, at rest.
INSERT INTO ProbeInitial (WorksID, RunID, ProbeID, StartEndRun, Output, IntOutput)
SELECT 1, 1, p.ID, s.StartEndRun,
       (SELECT CASE WHEN p.ID = 1 THEN Comp7 ELSE Comp8 END FROM ActivatedSludgeInitial
         WHERE WorksID = 1 AND RunID = 1 AND ActivatedSludgeID = 1 AND StartEndRun = 0
           AND Stage = CASE WHEN p.ID = 1 THEN 5 ELSE 2 END), 0
FROM Probe p, (SELECT 0 AS StartEndRun UNION SELECT 1) s WHERE p.WorksID = 1;

-- The controllers: model 2, the continuous PID with a measurement range and an output
-- bias, as a PI (action 2), error = set point - measurement (sign 0).
INSERT INTO PID (WorksID, ID, Name, Model)
VALUES (1, 1, 'Oxygen controller', 2), (1, 2, 'Nitrate controller', 2);
INSERT INTO PIDCalibUnit (WorksID, RunID, PIDID, InputType, InputLocation, InputStage, InputDet,
                          OutputType, OutputLocation, OutputStage, OutputDet, Action, Sign, "Time",
                          Gain, GainFactor, IntegralTime, DerivativeTime, MaximumOutput, MinimumOutput,
                          InstPosHyst, InstNegHyst, ContPosHyst, ContNegHyst, Top, Zero, Offset, Input, Output)
VALUES
  -- Oxygen: reads the oxygen sensor (process 6); drives the tank's code 3 of stage 5,
  -- the stage's largest KLa, under which its fixed KLa runs.
  -- K = 25 per day per g/m3, Ti = 0.002 d, KLa5 from 0 to 360 per day, bias 144 per
  -- day, sensor range 0 to 10 g/m3 [D] [C].
  (1, 1, 1, 2, 6, 1, 1, 2, 2, 5, 3, 2, 0, 0.25,
   1.04166666666667, 1, 0.048, 0, 15, 0, 0, 0, 0, 0, 10, 0, 6, 'default', 'default'),
  -- Nitrate: reads the last nitrate sensor (process 10); drives the tank's code 9 of
  -- stage 5, the flow of the recycle from stage 5 (the nitrate recycle to stage 1).
  -- K = 10000 m3/d per g N/m3, Ti = 0.025 d, Q_a from 0 to 92230 m3/d (5 x 18446),
  -- bias 18500 m3/d, sensor range 0 to 20 g N/m3 [D] [C].
  (1, 1, 2, 2, 10, 1, 1, 2, 2, 5, 9, 2, 0, 0.25,
   416.666666666667, 1, 0.6, 0, 3842.91666666667, 0, 0, 0, 0, 0, 20, 0, 770.833333333333, 'default', 'default');
INSERT INTO PIDOperation (WorksID, RunID, PIDID, TimeIndex, Hours, Setpoint)
VALUES (1, 1, 1, 0, 0, 2),  -- S_O,5 = 2 g (-COD)/m3 [D]
       (1, 1, 2, 0, 0, 1);  -- S_NO,2 = 1 g N/m3 [D]
-- The integrals start at 0 [D]; no measurement history yet.
INSERT INTO PIDInitial (WorksID, RunID, PIDID, StartEndRun, IntegralError, Output, OldError, OldTime,
                        OldError2, OldTime2, OldOutput, LastTime)
VALUES (1, 1, 1, 0, 0, 0, 0, -1, 0, -1, 0, 0), (1, 1, 1, 1, 0, 0, 0, -1, 0, -1, 0, 0),
       (1, 1, 2, 0, 0, 0, 0, -1, 0, -1, 0, 0), (1, 1, 2, 1, 0, 0, 0, -1, 0, -1, 0, 0);

-- Stage 5 aerated at a fixed KLa capped by its largest, the actuator's 360 per day,
-- which the oxygen controller moves [D] [C].
UPDATE ActivatedSludgeDistribution SET MinimumKLaOfStage = 0, MaximumKLaOfStage = 15, KLA1 = 15, KLA2 = 15
 WHERE WorksID = 1 AND RunID = 1 AND ActivatedSludgeID = 1 AND Stage = 5;

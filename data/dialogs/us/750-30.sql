-- FST sedimentation tank calibration in US units: the velocities in feet per hour, and the
-- two settling curves offered with US units (value 1 is curve 5, value 2 curve 6).
UPDATE DialogInfo SET NumberOfAllowableValues = 2
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 30 AND "Order" = 1;
DELETE FROM DialogInfoAllowableValue
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 30 AND DialogInfoOrder = 1 AND AllowableValueID > 2;
UPDATE DialogInfoAllowableValue SET "Value" = 'Entered velocities and exponents'
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 30 AND DialogInfoOrder = 1 AND AllowableValueID = 1;
UPDATE DialogInfoAllowableValue SET "Value" = 'From SSVI: US exponential velocity'
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 30 AND DialogInfoOrder = 1 AND AllowableValueID = 2;
UPDATE DialogInfo SET Prompt = 'Vesilind velocity (ft/h)', LowerLimit = -328, UpperLimit = 328
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 30 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Maximum velocity (ft/h)', LowerLimit = -328, UpperLimit = 328
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 30 AND "Order" = 4;

-- Sewage calibration of ASAL3B in US units: the temperature in degrees F.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', UpperLimit = 0
    WHERE DialogInfoID = 561 AND DialogInfoMenu = 30 AND "Order" = 5;

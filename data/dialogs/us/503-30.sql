-- Sewage calibration of the third generation in US units: the temperature in degrees F.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', UpperLimit = 0
    WHERE DialogInfoID = 503 AND DialogInfoMenu = 30 AND "Order" = 5;

-- Deep shaft sewage calibration of its own model in US units: the temperature in degrees F.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', UpperLimit = 0
    WHERE DialogInfoID = 2703 AND DialogInfoMenu = 30 AND "Order" = 5;

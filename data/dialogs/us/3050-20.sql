-- Oxygenator initial state in US units: the temperature in °F.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', UpperLimit = 140, LowerLimit = 14
    WHERE DialogInfoID = 3050 AND DialogInfoMenu = 20 AND "Order" = 45;

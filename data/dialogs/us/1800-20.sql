-- Pipeline initial states in US units: the temperature in °F.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', UpperLimit = 140, LowerLimit = 14
    WHERE DialogInfoID = 1800 AND DialogInfoMenu = 20 AND "Order" = 1;

-- Heat exchanger initial state in US units: the temperature in °F.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = 32, UpperLimit = 212
    WHERE DialogInfoID = 2100 AND DialogInfoMenu = 20 AND "Order" = 1;

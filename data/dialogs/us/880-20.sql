-- Gas holder start state in US units: the volume in US gallons, the temperature in degrees F.
UPDATE DialogInfo SET Prompt = 'Tank volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 880 AND DialogInfoMenu = 20 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 880 AND DialogInfoMenu = 20 AND "Order" = 2;

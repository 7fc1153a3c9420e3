-- CSBR tank on IAWQ #1 in US units: the temperature in degrees F and the volume in US gallons.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = 32, UpperLimit = 212
    WHERE DialogInfoID = 2002 AND DialogInfoMenu = 20 AND "Order" = 14;
UPDATE DialogInfo SET Prompt = 'Volume (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 2002 AND DialogInfoMenu = 20 AND "Order" = 15;

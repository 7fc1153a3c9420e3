-- IDEA tank on the IAWQ #2 models (6 and 7 show items 1 to 17, then 23 and 24) in US units: the temperature in degrees F and the volume in US gallons.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = 32, UpperLimit = 212
    WHERE DialogInfoID = 2053 AND DialogInfoMenu = 20 AND "Order" = 23;
UPDATE DialogInfo SET Prompt = 'Volume (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 2053 AND DialogInfoMenu = 20 AND "Order" = 24;

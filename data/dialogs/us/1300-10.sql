-- Wet well in US units: rates in million gallons per day, volumes in gallons, temperature in °F.
UPDATE DialogInfo SET Prompt = 'Pump 1 rate (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 1300 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Pump 2 rate (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 1300 AND DialogInfoMenu = 10 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Pump 1 start volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 1300 AND DialogInfoMenu = 10 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Pump 1 stop volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 1300 AND DialogInfoMenu = 10 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Pump 2 start volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 1300 AND DialogInfoMenu = 10 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Pump 2 stop volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 1300 AND DialogInfoMenu = 10 AND "Order" = 7;
UPDATE DialogInfo SET Prompt = 'Volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 1300 AND DialogInfoMenu = 20 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = 32, UpperLimit = 122
    WHERE DialogInfoID = 1300 AND DialogInfoMenu = 20 AND "Order" = 4;

-- Balancing tank in US units: the pump rate in million gallons per day, volumes in gallons, temperature in °F.
UPDATE DialogInfo SET Prompt = 'Pump rate (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 1100 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 1100 AND DialogInfoMenu = 20 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = 32, UpperLimit = 122
    WHERE DialogInfoID = 1100 AND DialogInfoMenu = 20 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Maximum volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 1100 AND DialogInfoMenu = 40 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Minimum volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 1100 AND DialogInfoMenu = 40 AND "Order" = 3;

-- TAD digester initial conditions in US units.
UPDATE DialogInfo SET Prompt = 'Volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 20 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', UpperLimit = 300
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 20 AND "Order" = 10;
UPDATE DialogInfo SET Prompt = 'Holding tank volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 20 AND "Order" = 11;
UPDATE DialogInfo SET Prompt = 'Holding tank flow out (MGD)'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 20 AND "Order" = 12;
UPDATE DialogInfo SET Prompt = 'Holding tank temperature (°F)', UpperLimit = 300
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 20 AND "Order" = 21;

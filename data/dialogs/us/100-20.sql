-- Storm tank initial state in US units: sludge masses in pounds, volume in gallons, temperature in °F.
UPDATE DialogInfo SET Prompt = 'Sludge particulate BOD (lb)'
    WHERE DialogInfoID = 100 AND DialogInfoMenu = 20 AND "Order" = 19;
UPDATE DialogInfo SET Prompt = 'Sludge particulate inert COD (lb)'
    WHERE DialogInfoID = 100 AND DialogInfoMenu = 20 AND "Order" = 20;
UPDATE DialogInfo SET Prompt = 'Sludge volatile solids (lb)'
    WHERE DialogInfoID = 100 AND DialogInfoMenu = 20 AND "Order" = 21;
UPDATE DialogInfo SET Prompt = 'Sludge non-volatile solids (lb)'
    WHERE DialogInfoID = 100 AND DialogInfoMenu = 20 AND "Order" = 22;
UPDATE DialogInfo SET Prompt = 'Sludge partic. organic N (lb)'
    WHERE DialogInfoID = 100 AND DialogInfoMenu = 20 AND "Order" = 23;
UPDATE DialogInfo SET Prompt = 'Volume in tank (gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 100 AND DialogInfoMenu = 20 AND "Order" = 24;
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', UpperLimit = 140
    WHERE DialogInfoID = 100 AND DialogInfoMenu = 20 AND "Order" = 25;

-- Anaerobic digester in US units: the sludge volume in US gallons, the gas volume in cubic feet.
UPDATE DialogInfo SET Prompt = 'Sludge volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 800 AND DialogInfoMenu = 0 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Gas volume (ft³)', UpperLimit = 40000000
    WHERE DialogInfoID = 800 AND DialogInfoMenu = 0 AND "Order" = 4;

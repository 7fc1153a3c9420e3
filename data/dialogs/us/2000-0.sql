-- CSBR tank in US units: volumes in US gallons, areas in square feet, levels and lengths in feet.
UPDATE DialogInfo SET Prompt = 'Maximum volume (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 2000 AND DialogInfoMenu = 0 AND "Order" = 7;
UPDATE DialogInfo SET Prompt = 'Minimum volume (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 2000 AND DialogInfoMenu = 0 AND "Order" = 8;
UPDATE DialogInfo SET Prompt = 'Surface area (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 2000 AND DialogInfoMenu = 0 AND "Order" = 9;

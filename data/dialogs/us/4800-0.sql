-- Grit trap in US units: the volume in gallons.
UPDATE DialogInfo SET Prompt = 'Volume (gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 4800 AND DialogInfoMenu = 0 AND "Order" = 2;

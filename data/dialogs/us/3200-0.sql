-- Submerged biological contactor in US units: lengths in feet, areas in square feet, the trough in US gallons.
UPDATE DialogInfo SET Prompt = 'Disc diameter (ft)', UpperLimit = 328
    WHERE DialogInfoID = 3200 AND DialogInfoMenu = 0 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Disc area per stage (ft²)', UpperLimit = 107639104
    WHERE DialogInfoID = 3200 AND DialogInfoMenu = 0 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Trough volume per stage (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 3200 AND DialogInfoMenu = 0 AND "Order" = 7;
UPDATE DialogInfo SET Prompt = 'Trough surface area per stage (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 3200 AND DialogInfoMenu = 0 AND "Order" = 8;

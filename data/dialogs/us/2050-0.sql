-- IDEA tank in US units: volumes in US gallons, areas in square feet, levels and lengths in feet.
UPDATE DialogInfo SET Prompt = 'Top water level (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 0 AND "Order" = 9;
UPDATE DialogInfo SET Prompt = 'Bottom water level (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 0 AND "Order" = 10;
UPDATE DialogInfo SET Prompt = 'Storm water level (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 0 AND "Order" = 11;
UPDATE DialogInfo SET Prompt = 'Base length (ft)', UpperLimit = 3281
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 0 AND "Order" = 12;
UPDATE DialogInfo SET Prompt = 'Base width (ft)', UpperLimit = 3281
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 0 AND "Order" = 13;
UPDATE DialogInfo SET Prompt = 'Weir length (ft)', UpperLimit = 3281
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 0 AND "Order" = 15;

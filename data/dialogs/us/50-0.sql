-- Catchment area in US units: area in acres, volumes in gallons, temperature in °F, masses in pounds, rain in inches per hour.
UPDATE DialogInfo SET Prompt = 'Area (acres)', UpperLimit = 2471054
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 0 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Volume (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 20 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = 32, UpperLimit = 122
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 20 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'BOD in store 1 (lb)', UpperLimit = 22046226
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 20 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Volatile solids in store 1 (lb)', UpperLimit = 22046226
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 20 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Non-volatile solids in store 1 (lb)', UpperLimit = 22046226
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 20 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Rainfall below which pollutants build up (in/h)', UpperLimit = 40
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 30 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Rainfall from which store 1 is eroded (in/h)', UpperLimit = 40
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 30 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Rainfall from which store 2 is eroded (in/h)', UpperLimit = 40
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 30 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Largest BOD build-up (lb/acre)', UpperLimit = 89218
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 40 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Dry weather hold-up (gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 50 AND DialogInfoMenu = 40 AND "Order" = 4;

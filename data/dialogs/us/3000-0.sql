-- Fluidised bed in US units: areas in square feet, lengths in feet.
UPDATE DialogInfo SET Prompt = 'Bed area (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 3000 AND DialogInfoMenu = 0 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Packed (settled) bed depth (ft)', UpperLimit = 328
    WHERE DialogInfoID = 3000 AND DialogInfoMenu = 0 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Total depth (ft)', UpperLimit = 328
    WHERE DialogInfoID = 3000 AND DialogInfoMenu = 0 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Reactor diameter (ft)', UpperLimit = 328
    WHERE DialogInfoID = 3000 AND DialogInfoMenu = 0 AND "Order" = 6;

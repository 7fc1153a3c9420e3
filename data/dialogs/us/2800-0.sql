-- Aerated filter in US units: areas in square feet, lengths in feet.
UPDATE DialogInfo SET Prompt = 'Filter area (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 2800 AND DialogInfoMenu = 0 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Packed depth (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2800 AND DialogInfoMenu = 0 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Depth above the media (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2800 AND DialogInfoMenu = 0 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Depth below the media (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2800 AND DialogInfoMenu = 0 AND "Order" = 6;

-- Lamella settler in US units: the volume in US gallons, areas in square feet,
-- lengths in feet and the plate spacing in inches.
UPDATE DialogInfo SET Prompt = 'Volume (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 250 AND DialogInfoMenu = 0 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Surface area (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 250 AND DialogInfoMenu = 0 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Length of plate stack (ft)', UpperLimit = 3281
    WHERE DialogInfoID = 250 AND DialogInfoMenu = 0 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Area of one plate (ft²)', UpperLimit = 10764
    WHERE DialogInfoID = 250 AND DialogInfoMenu = 0 AND "Order" = 7;
UPDATE DialogInfo SET Prompt = 'Plate length (ft)', UpperLimit = 328
    WHERE DialogInfoID = 250 AND DialogInfoMenu = 0 AND "Order" = 8;
UPDATE DialogInfo SET Prompt = 'Plate submergence (ft)', UpperLimit = 328
    WHERE DialogInfoID = 250 AND DialogInfoMenu = 0 AND "Order" = 9;
UPDATE DialogInfo SET Prompt = 'Plate spacing (in)', DecimalPlaces = 2, UpperLimit = 394
    WHERE DialogInfoID = 250 AND DialogInfoMenu = 0 AND "Order" = 10;

-- Deep shaft in US units: depths and diameters in feet, cross-sections in square feet.
UPDATE DialogInfo SET Prompt = 'Shaft depth (ft)', UpperLimit = 3281
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Degasser depth (ft)', UpperLimit = 3281
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Downcomer air injection depth (ft)', UpperLimit = 3281
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Riser air injection depth (ft)', UpperLimit = 3281
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Downcomer cross-section (ft²)', UpperLimit = 10764
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 7;
UPDATE DialogInfo SET Prompt = 'Riser cross-section (ft²)', UpperLimit = 10764
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 8;
UPDATE DialogInfo SET Prompt = 'Base cross-section (ft²)', UpperLimit = 10764
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 9;
UPDATE DialogInfo SET Prompt = 'Degasser 1 cross-section (ft²)', UpperLimit = 10764
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 10;
UPDATE DialogInfo SET Prompt = 'Degasser 2 cross-section (ft²)', UpperLimit = 10764
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 11;
UPDATE DialogInfo SET Prompt = 'Downcomer diameter (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 12;
UPDATE DialogInfo SET Prompt = 'Riser diameter (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 13;
UPDATE DialogInfo SET Prompt = 'Base diameter (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 14;
UPDATE DialogInfo SET Prompt = 'Degasser 1 diameter (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 15;
UPDATE DialogInfo SET Prompt = 'Degasser 2 diameter (ft)', UpperLimit = 328
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 0 AND "Order" = 16;

-- Indirect sludge drier in US units.
UPDATE DialogInfo SET Prompt = 'Heating wall U value (BTU/h ft² °F)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 40 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Heat transfer area (ft²)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 40 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Sludge side volume (US gal)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 40 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Heating side volume (US gal)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 40 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Oil specific heat (BTU/lb °F)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 40 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Oil density (lb/ft³)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 40 AND "Order" = 7;

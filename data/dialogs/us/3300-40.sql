-- Direct sludge drier in US units.
UPDATE DialogInfo SET Prompt = 'Heat transfer area (ft²)'
    WHERE DialogInfoID = 3300 AND DialogInfoMenu = 40 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Sludge side volume (US gal)'
    WHERE DialogInfoID = 3300 AND DialogInfoMenu = 40 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Gas side volume (ft³)'
    WHERE DialogInfoID = 3300 AND DialogInfoMenu = 40 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Gas cross-sectional area (ft²)'
    WHERE DialogInfoID = 3300 AND DialogInfoMenu = 40 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Hydraulic diameter (ft)'
    WHERE DialogInfoID = 3300 AND DialogInfoMenu = 40 AND "Order" = 5;

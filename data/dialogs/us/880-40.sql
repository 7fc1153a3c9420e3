-- Gas holder calibration in US units: the diameter in feet, the volumes in US gallons.
UPDATE DialogInfo SET Prompt = 'Diameter (ft)', UpperLimit = 3300
    WHERE DialogInfoID = 880 AND DialogInfoMenu = 40 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Maximum volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 880 AND DialogInfoMenu = 40 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Minimum volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 880 AND DialogInfoMenu = 40 AND "Order" = 3;

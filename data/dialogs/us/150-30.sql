-- Blind storm tank sewage calibration in US units: settling velocities in feet per hour.
UPDATE DialogInfo SET Prompt = 'Settling velocity BOD (ft/h)', UpperLimit = 328
    WHERE DialogInfoID = 150 AND DialogInfoMenu = 30 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Settling velocity VS (ft/h)', UpperLimit = 328
    WHERE DialogInfoID = 150 AND DialogInfoMenu = 30 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Settling velocity NVS (ft/h)', UpperLimit = 328
    WHERE DialogInfoID = 150 AND DialogInfoMenu = 30 AND "Order" = 7;
UPDATE DialogInfo SET Prompt = 'Settling velocity XON (ft/h)', UpperLimit = 328
    WHERE DialogInfoID = 150 AND DialogInfoMenu = 30 AND "Order" = 8;

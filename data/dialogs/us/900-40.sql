-- TAD digester process calibration in US units.
UPDATE DialogInfo SET Prompt = 'Pressure (psi)'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 40 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Pump power (hp)'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 40 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Oxygenation efficiency (lb/hp·h)'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 40 AND "Order" = 9;
UPDATE DialogInfo SET Prompt = 'U-value (Btu/(ft²·h·°F))'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 40 AND "Order" = 11;

-- Incinerator in US units.
UPDATE DialogInfo SET Prompt = 'Fuel calorific value (BTU/lb)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 40 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Fuel specific heat (BTU/lb °F)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 40 AND "Order" = 9;
UPDATE DialogInfo SET Prompt = 'Cooling tubes U value (BTU/h ft² °F)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 40 AND "Order" = 12;
UPDATE DialogInfo SET Prompt = 'Cooling tubes area (ft²)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 40 AND "Order" = 13;
UPDATE DialogInfo SET Prompt = 'Incinerator wall U value (BTU/h ft² °F)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 40 AND "Order" = 14;
UPDATE DialogInfo SET Prompt = 'Incinerator wall area (ft²)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 40 AND "Order" = 15;

-- Incinerator in US units: the fuel flow in lb/h, the temperatures in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Fuel flow (lb/h)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Fuel temperature (°F)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 10 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Ambient temperature (°F)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 10 AND "Order" = 4;

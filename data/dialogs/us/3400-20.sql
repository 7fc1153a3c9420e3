-- Indirect sludge drier in US units: the temperatures in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Sludge temperature (°F)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 20 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Oil temperature (°F)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 20 AND "Order" = 46;

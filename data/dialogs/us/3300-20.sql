-- Direct sludge drier in US units: the temperatures in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Sludge temperature (°F)'
    WHERE DialogInfoID = 3300 AND DialogInfoMenu = 20 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Gas temperature (°F)'
    WHERE DialogInfoID = 3300 AND DialogInfoMenu = 20 AND "Order" = 46;

-- Activated sludge: initial stage states of the first IWA model and its benchmark form in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 510 AND DialogInfoMenu = 20 AND "Order" = 14;

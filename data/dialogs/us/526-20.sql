-- Activated sludge: initial stage states of the second IWA model with alkalinity in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 526 AND DialogInfoMenu = 20 AND "Order" = 19;

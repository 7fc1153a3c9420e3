-- Activated sludge: initial stage states of the second IWA model family (models 23 to 25 show items 1 to 17 and item 23) in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 520 AND DialogInfoMenu = 20 AND "Order" = 23;

-- Oxidation ditch: initial stage states of the second IWA model family (oxidation ditch; models 23 and 24 show items 1 to 17 and item 23) in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 620 AND DialogInfoMenu = 20 AND "Order" = 23;

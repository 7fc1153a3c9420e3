-- Oxidation ditch: initial stage states of the first IWA model (oxidation ditch) in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 610 AND DialogInfoMenu = 20 AND "Order" = 14;

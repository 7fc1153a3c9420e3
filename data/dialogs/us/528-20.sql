-- Activated sludge: initial stage states of the second IWA model with metal adsorption in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 528 AND DialogInfoMenu = 20 AND "Order" = 38;

-- Activated sludge: initial stage states of the third IWA model in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 530 AND DialogInfoMenu = 20 AND "Order" = 15;

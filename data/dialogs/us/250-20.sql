-- Lamella settler initial states of models 1 and 2 in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 250 AND DialogInfoMenu = 20 AND "Order" = 19;

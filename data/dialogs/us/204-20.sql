-- Primary tank initial states of models 4 and 5 in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 204 AND DialogInfoMenu = 20 AND "Order" = 93;

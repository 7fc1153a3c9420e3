-- Primary tank initial state of models 10 and 11 in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 210 AND DialogInfoMenu = 20 AND "Order" = 65;

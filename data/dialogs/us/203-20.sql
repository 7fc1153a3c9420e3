-- Primary tank initial states of models 3 and 6 in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 203 AND DialogInfoMenu = 20 AND "Order" = 73;

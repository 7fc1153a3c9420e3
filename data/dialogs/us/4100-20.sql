-- Partner settling tank initial states in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 212
    WHERE DialogInfoID = 4100 AND DialogInfoMenu = 20 AND "Order" = 76;

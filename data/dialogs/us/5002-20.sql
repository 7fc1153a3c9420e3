-- Chemolysis unit initial state in US units: the temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', LowerLimit = -58, UpperLimit = 392
    WHERE DialogInfoID = 5002 AND DialogInfoMenu = 20 AND "Order" = 1;

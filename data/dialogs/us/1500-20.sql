-- Disinfection tank in US units: the stage temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Temperature °F', LowerLimit = 14, UpperLimit = 140
    WHERE DialogInfoID = 1500 AND DialogInfoMenu = 20 AND "Order" = 1;

-- Run definition in US units: the sewage temperature in degrees Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Average sewage temperature (°F)', LowerLimit = 32, UpperLimit = 104
    WHERE DialogInfoID = 20000 AND DialogInfoMenu = 0 AND "Order" = 6;

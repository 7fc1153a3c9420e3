-- Heat demand calendar in US units: the lowest return temperature in °F.
UPDATE DialogInfo SET Prompt = 'Lowest return temperature less 5 degrees (°F)', LowerLimit = 32, UpperLimit = 212
    WHERE DialogInfoID = 6100 AND DialogInfoMenu = 10 AND "Order" = 3;

-- Trickling filter in US units: depth in feet, area in square feet, temperatures in Fahrenheit.
UPDATE DialogInfo SET Prompt = 'Depth (ft)', UpperLimit = 328
    WHERE DialogInfoID = 300 AND DialogInfoMenu = 0 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Area (ft²)', UpperLimit = 10763910
    WHERE DialogInfoID = 300 AND DialogInfoMenu = 0 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Reference temperature (°F)'
    WHERE DialogInfoID = 300 AND DialogInfoMenu = 30 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Reference temperature (°F)'
    WHERE DialogInfoID = 302 AND DialogInfoMenu = 30 AND "Order" = 8;

-- Final settling tank in US units: the area in square feet, the depths in feet.
UPDATE DialogInfo SET Prompt = 'Surface area (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 700 AND DialogInfoMenu = 0 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Depth (ft)', UpperLimit = 65.6
    WHERE DialogInfoID = 700 AND DialogInfoMenu = 0 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Feed depth (ft)', UpperLimit = 65.6
    WHERE DialogInfoID = 700 AND DialogInfoMenu = 0 AND "Order" = 6;

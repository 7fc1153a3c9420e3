-- Humus tank in US units: the area in square feet.
UPDATE DialogInfo SET Prompt = 'Surface area (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 400 AND DialogInfoMenu = 0 AND "Order" = 2;

-- Partner settling tank in US units: the volume in US gallons, the area in square feet.
UPDATE DialogInfo SET Prompt = 'Volume (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 4100 AND DialogInfoMenu = 0 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Surface area (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 4100 AND DialogInfoMenu = 0 AND "Order" = 4;

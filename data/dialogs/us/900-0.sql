-- TAD digester in US units: gallons and square feet.
UPDATE DialogInfo SET Prompt = 'Volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 0 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Surface area (ft²)', UpperLimit = 11000000
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 0 AND "Order" = 3;

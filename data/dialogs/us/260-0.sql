-- DAF tank in US units: the volume in US gallons, the depth in feet.
UPDATE DialogInfo SET Prompt = 'Volume (US gal)'
    WHERE DialogInfoID = 260 AND DialogInfoMenu = 0 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Depth (ft)'
    WHERE DialogInfoID = 260 AND DialogInfoMenu = 0 AND "Order" = 5;

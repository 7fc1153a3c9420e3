-- Deep shaft operation in US units: the wastage flow in MGD, the air in cubic feet a second,
-- the metal flow in US gallons a day.
UPDATE DialogInfo SET Prompt = 'Wastage flow (MGD)', UpperLimit = 2642
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Downcomer air (ft³/s)', UpperLimit = 981
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 10 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Riser air (ft³/s)', UpperLimit = 981
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 10 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Metal flow (US gal/d)', UpperLimit = 634013000
    WHERE DialogInfoID = 2700 AND DialogInfoMenu = 10 AND "Order" = 8;

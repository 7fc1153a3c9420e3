-- MLSS recycles in US units: the flow in million US gallons per day.
UPDATE DialogInfo SET Prompt = 'Recycle flow (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 500 AND DialogInfoMenu = 70 AND "Order" = 3;

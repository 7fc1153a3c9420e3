-- Final settling tank operation in US units: the flows in million gallons per day.
UPDATE DialogInfo SET Prompt = 'Return sludge flow (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 700 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Wastage flow (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 700 AND DialogInfoMenu = 10 AND "Order" = 4;

-- Operation schedule in US units: the wastage flow in million US gallons per day.
UPDATE DialogInfo SET Prompt = 'Wastage flow (MGD)', UpperLimit = 634
    WHERE DialogInfoID = 500 AND DialogInfoMenu = 10 AND "Order" = 3;

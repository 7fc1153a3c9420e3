-- Overflow model 2 operation in US units: the flow limit in million gallons per day.
UPDATE DialogInfo SET Prompt = 'Flow limit (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 10601 AND DialogInfoMenu = 10 AND "Order" = 2;

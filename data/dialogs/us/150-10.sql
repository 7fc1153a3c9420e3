-- Blind storm tank operation in US units: the flows in million gallons per day.
UPDATE DialogInfo SET Prompt = 'Pump rate (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 150 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Control flow for returns (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 150 AND DialogInfoMenu = 10 AND "Order" = 3;

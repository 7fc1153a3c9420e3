-- Stream report view in US units: the flow in million gallons a day.
UPDATE DialogInfo SET Prompt = 'Flow (MGD)'
    WHERE DialogInfoID = 15030 AND DialogInfoMenu = 0 AND "Order" = 2;

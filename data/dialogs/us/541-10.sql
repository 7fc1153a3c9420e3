-- Operation schedule with metal dosing in US units: the flows in US gallons per day (millions for the wastage).
UPDATE DialogInfo SET Prompt = 'Wastage flow (MGD)', UpperLimit = 634
    WHERE DialogInfoID = 541 AND DialogInfoMenu = 10 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Metal dose flow (US gal/d)', UpperLimit = 634000000
    WHERE DialogInfoID = 541 AND DialogInfoMenu = 10 AND "Order" = 10;

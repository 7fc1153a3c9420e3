-- Oxidation ditch in US units: the recirculation flow in million US gallons a day.
UPDATE DialogInfo SET Prompt = 'Recirculation flow (MGD)', UpperLimit = 6340
    WHERE DialogInfoID = 600 AND DialogInfoMenu = 0 AND "Order" = 8;

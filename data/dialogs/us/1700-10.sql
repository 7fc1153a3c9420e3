-- SBR tank operation grid in US units: flows in million US gallons a day, the dose flow in US gallons a day.
UPDATE DialogInfo SET Prompt = 'Decant flow, decant phase (MGD)'
    WHERE DialogInfoID = 1700 AND DialogInfoMenu = 10 AND "Order" = 16;
UPDATE DialogInfo SET Prompt = 'Waste flow, decant phase (MGD)'
    WHERE DialogInfoID = 1700 AND DialogInfoMenu = 10 AND "Order" = 17;
UPDATE DialogInfo SET Prompt = 'Decant flow, waste phase (MGD)'
    WHERE DialogInfoID = 1700 AND DialogInfoMenu = 10 AND "Order" = 18;
UPDATE DialogInfo SET Prompt = 'Waste flow, waste phase (MGD)'
    WHERE DialogInfoID = 1700 AND DialogInfoMenu = 10 AND "Order" = 19;
UPDATE DialogInfo SET Prompt = 'Metal dose flow (US gal/d)'
    WHERE DialogInfoID = 1700 AND DialogInfoMenu = 10 AND "Order" = 21;

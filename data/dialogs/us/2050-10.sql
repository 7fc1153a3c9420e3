-- IDEA tank operation grid in US units: flows in million US gallons a day, the dose flow in US gallons a day.
UPDATE DialogInfo SET Prompt = 'Waste flow (MGD)'
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Internal flow (MGD)'
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 10 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Settling internal flow (MGD)'
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 10 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Decant internal flow (MGD)'
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 10 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Mixed-liquor flow (MGD)'
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 10 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Metal dose flow (US gal/d)'
    WHERE DialogInfoID = 2050 AND DialogInfoMenu = 10 AND "Order" = 9;

-- Gas holder in US units: the minimum flare flow in million US gallons a day, the volume in US gallons.
UPDATE DialogInfo SET Prompt = 'Minimum gas to flare (MGD)'
    WHERE DialogInfoID = 880 AND DialogInfoMenu = 10 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Volume for linear flare increase (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 880 AND DialogInfoMenu = 10 AND "Order" = 5;

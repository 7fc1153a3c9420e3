-- Screen in US units: the bar spacing in feet.
UPDATE DialogInfo SET Prompt = 'Bar spacing (ft)', UpperLimit = 0.19685
    WHERE DialogInfoID = 4900 AND DialogInfoMenu = 0 AND "Order" = 2;

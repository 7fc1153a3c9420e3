-- Degasser in US units: the operating pressure in inches of mercury.
UPDATE DialogInfo SET Prompt = 'Operating pressure (inHg)', UpperLimit = 3937
    WHERE DialogInfoID = 2750 AND DialogInfoMenu = 10 AND "Order" = 2;

-- ADM1 digester in US units: the tank volume in US gallons.
UPDATE DialogInfo SET Prompt = 'Tank volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 850 AND DialogInfoMenu = 0 AND "Order" = 3;

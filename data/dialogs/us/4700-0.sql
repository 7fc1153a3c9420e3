-- UV unit in US units: the volume in US gallons.
UPDATE DialogInfo SET Prompt = 'Volume (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 4700 AND DialogInfoMenu = 0 AND "Order" = 2;

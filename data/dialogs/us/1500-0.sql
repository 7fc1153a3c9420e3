-- Disinfection tank in US units: the volume in US gallons.
UPDATE DialogInfo SET Prompt = 'Volume (US gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 1500 AND DialogInfoMenu = 0 AND "Order" = 4;

-- Disinfection tank in US units: the disinfectant flow in US gallons a day.
UPDATE DialogInfo SET Prompt = 'Disinfectant flow (US gal/d)', UpperLimit = 634012925
    WHERE DialogInfoID = 1500 AND DialogInfoMenu = 10 AND "Order" = 2;

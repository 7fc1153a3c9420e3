-- Direct sludge drier in US units: the pressure in psi.
UPDATE DialogInfo SET Prompt = 'Dryer pressure (psi)'
    WHERE DialogInfoID = 3300 AND DialogInfoMenu = 10 AND "Order" = 2;

-- DAF tank in US units: the saturator pressure in psi.
UPDATE DialogInfo SET Prompt = 'Saturator pressure (psi)'
    WHERE DialogInfoID = 260 AND DialogInfoMenu = 40 AND "Order" = 1;

-- TAD digester operation grid in US units.
UPDATE DialogInfo SET Prompt = 'Fill volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Drain volume (gal)', UpperLimit = 300000000
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 10 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Inlet pumping rate (MGD)'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 10 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Outlet pumping rate (MGD)'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 10 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Air flow rate (ft³/s)'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 10 AND "Order" = 7;

-- Sludge dewatering unit in US units: the doses in pounds per short ton of dry feed solids.
UPDATE DialogInfo SET Prompt = 'Ferric chloride dose (lb/ton)', UpperLimit = 20000
    WHERE DialogInfoID = 1600 AND DialogInfoMenu = 40 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Ferrous chloride dose (lb/ton; a new unit doses 100)', UpperLimit = 20000
    WHERE DialogInfoID = 1600 AND DialogInfoMenu = 40 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Lime dose (lb/ton; a new unit doses 300)', UpperLimit = 20000
    WHERE DialogInfoID = 1600 AND DialogInfoMenu = 40 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = 'Alum dose (lb/ton)', UpperLimit = 20000
    WHERE DialogInfoID = 1600 AND DialogInfoMenu = 40 AND "Order" = 6;
UPDATE DialogInfo SET Prompt = 'Polyelectrolyte dose (lb/ton)', UpperLimit = 20000
    WHERE DialogInfoID = 1600 AND DialogInfoMenu = 40 AND "Order" = 7;

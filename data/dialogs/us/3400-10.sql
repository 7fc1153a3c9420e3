-- Indirect sludge drier in US units: pressures in psi, the oil temperature in degrees Fahrenheit, the flow in lb/h.
UPDATE DialogInfo SET Prompt = 'Dryer pressure (psi)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 10 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Oil inlet temperature (°F)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 10 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Steam pressure (psi)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 10 AND "Order" = 4;
UPDATE DialogInfo SET Prompt = 'Oil or steam mass flow (lb/h)'
    WHERE DialogInfoID = 3400 AND DialogInfoMenu = 10 AND "Order" = 5;

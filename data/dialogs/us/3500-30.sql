-- Incinerator in US units.
UPDATE DialogInfo SET Prompt = 'Ash specific heat (BTU/lb °F)'
    WHERE DialogInfoID = 3500 AND DialogInfoMenu = 30 AND "Order" = 3;

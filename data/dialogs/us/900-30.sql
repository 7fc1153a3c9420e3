-- TAD digester sewage calibration in US units.
UPDATE DialogInfo SET Prompt = 'Heat of reaction (Btu/lb)'
    WHERE DialogInfoID = 900 AND DialogInfoMenu = 30 AND "Order" = 11;

-- Humus tank in US units: the surface loading in feet an hour.
UPDATE DialogInfo SET Prompt = 'Surface loading for 95% removal (ft/h)', LowerLimit = 0.0328, UpperLimit = 65.6
    WHERE DialogInfoID = 400 AND DialogInfoMenu = 30 AND "Order" = 2;

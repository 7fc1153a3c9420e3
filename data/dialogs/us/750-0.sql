-- FST sedimentation tank in US units: the area in square feet, depths and diameters in feet.
UPDATE DialogInfo SET Prompt = 'Surface area (ft²)', UpperLimit = 1076391
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 0 AND "Order" = 5;
UPDATE DialogInfo SET Prompt = REPLACE(Prompt, '(m)', '(ft)'), UpperLimit = UpperLimit * 3.2808399
    WHERE DialogInfoID = 750 AND DialogInfoMenu = 0 AND "Order" IN (6, 13, 14, 15, 16, 17, 18, 19);

-- Heat exchanger calibration in US units: the area in square feet, the heat transfer coefficients in BTU/(h ft² °F), the volumes in US gallons.
UPDATE DialogInfo SET Prompt = 'Heat transfer area (ft²)', UpperLimit = 107639104
    WHERE DialogInfoID = 2100 AND DialogInfoMenu = 40 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Heat transfer coefficient, clean (BTU/h ft² °F)', UpperLimit = 176110
    WHERE DialogInfoID = 2100 AND DialogInfoMenu = 40 AND "Order" = 2;
UPDATE DialogInfo SET Prompt = 'Heat transfer coefficient, fouled (BTU/h ft² °F)', UpperLimit = 176110
    WHERE DialogInfoID = 2100 AND DialogInfoMenu = 40 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Shell side volume (US gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 2100 AND DialogInfoMenu = 40 AND "Order" = 7;
UPDATE DialogInfo SET Prompt = 'Tube side volume (US gal)', UpperLimit = 2641720524
    WHERE DialogInfoID = 2100 AND DialogInfoMenu = 40 AND "Order" = 8;

-- Storm tank model 3 initial state in US units.
UPDATE DialogInfo SET Prompt = 'Volume in tank (gal)', UpperLimit = 264172052
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 1;
UPDATE DialogInfo SET Prompt = 'Temperature (°F)', UpperLimit = 140
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 3;
UPDATE DialogInfo SET Prompt = 'Sludge PartBOD (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 49;
UPDATE DialogInfo SET Prompt = 'Sludge PartInertCOD (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 51;
UPDATE DialogInfo SET Prompt = 'Sludge VolS (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 53;
UPDATE DialogInfo SET Prompt = 'Sludge NonVolS (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 55;
UPDATE DialogInfo SET Prompt = 'Sludge PartOrgN (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 57;
UPDATE DialogInfo SET Prompt = 'Sludge PHBInVPRem (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 59;
UPDATE DialogInfo SET Prompt = 'Sludge PHBInNVPRem (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 61;
UPDATE DialogInfo SET Prompt = 'Sludge PolyPInVPRem (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 63;
UPDATE DialogInfo SET Prompt = 'Sludge PolyPInNVPRem (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 65;
UPDATE DialogInfo SET Prompt = 'Sludge VAuto (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 67;
UPDATE DialogInfo SET Prompt = 'Sludge NVAuto (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 69;
UPDATE DialogInfo SET Prompt = 'Sludge VHet (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 71;
UPDATE DialogInfo SET Prompt = 'Sludge NVHet (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 73;
UPDATE DialogInfo SET Prompt = 'Sludge VPRem (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 75;
UPDATE DialogInfo SET Prompt = 'Sludge NVPRem (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 77;
UPDATE DialogInfo SET Prompt = 'Sludge MeOH (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 79;
UPDATE DialogInfo SET Prompt = 'Sludge MeP (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 81;
UPDATE DialogInfo SET Prompt = 'Sludge GlyViaPAO (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 83;
UPDATE DialogInfo SET Prompt = 'Sludge GlyNViaPAO (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 85;
UPDATE DialogInfo SET Prompt = 'Sludge GlyViaGBac (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 87;
UPDATE DialogInfo SET Prompt = 'Sludge GlyNViaGBac (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 89;
UPDATE DialogInfo SET Prompt = 'Sludge XVIG (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 91;
UPDATE DialogInfo SET Prompt = 'Sludge XNVG (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 93;
UPDATE DialogInfo SET Prompt = 'Sludge PHVG (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 95;
UPDATE DialogInfo SET Prompt = 'Sludge PHNG (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 97;
UPDATE DialogInfo SET Prompt = 'Sludge xndon (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 99;
UPDATE DialogInfo SET Prompt = 'Sludge xpo4 (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 101;
UPDATE DialogInfo SET Prompt = 'Sludge xndpo4 (lb)'
    WHERE DialogInfoID = 103 AND DialogInfoMenu = 20 AND "Order" = 103;

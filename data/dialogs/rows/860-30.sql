-- ASM to ADM1 converter: conversion parameters (owner 860, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (860, 30, 1, 'EDITBOX_REAL', 'Nitrogen content of amino acids and proteins (kg N/kg COD)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 2, 'EDITBOX_REAL', 'Nitrogen content of composites (kg N/kg COD)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 3, 'EDITBOX_REAL', 'Nitrogen content of biomass (kg N/kg COD)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 4, 'EDITBOX_REAL', 'Nitrogen content of particulate inerts (kg N/kg COD)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 5, 'EDITBOX_REAL', 'Nitrogen content of activated-sludge soluble inerts (kg N/kg COD)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 6, 'EDITBOX_REAL', 'Nitrogen content of digestion soluble inerts (kg N/kg COD)', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 7, 'EDITBOX_REAL', 'Lipid fraction of slowly degradable COD', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 8, 'EDITBOX_REAL', 'Lipid fraction of biomass', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 9, 'EDITBOX_REAL', 'Anaerobically degradable fraction of biomass', 10, 0, -1, -1, 0, 1);
INSERT INTO DialogInfo VALUES (860, 30, 10, 'EDITBOX_REAL', 'Degradable fraction of particulate inerts', 10, 0, -1, -1, 0, 1);

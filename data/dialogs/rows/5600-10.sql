-- Stream monitor: the results file, the live graph and the determinands compared (owner 5600, dialog 10).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (5600, 10, 1, 'CHECKBOX', 'Write results file', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 2, 'CHECKBOX', 'Live graph', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 3, 'CHECKBOX', 'Flow', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 4, 'CHECKBOX', 'COD', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 5, 'CHECKBOX', 'Ammonia', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 6, 'CHECKBOX', 'NOx', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 7, 'CHECKBOX', 'Nitrate', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 8, 'CHECKBOX', 'Nitrite', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 9, 'CHECKBOX', 'Total nitrogen', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 10, 'CHECKBOX', 'Organic & oxidised nitrogen', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 11, 'CHECKBOX', 'Total phosphorus', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 12, 'CHECKBOX', 'ortho-Phosphate', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 13, 'CHECKBOX', 'Suspended solids', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 14, 'CHECKBOX', 'AOX', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 15, 'CHECKBOX', 'Estimate of effluent soluble COD', 10, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (5600, 10, 16, 'CHECKBOX', 'TOC versus COD', 10, 0, -1, 0, 0, 0);

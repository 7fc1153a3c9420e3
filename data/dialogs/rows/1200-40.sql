-- Black box: the coefficient grid, one row per determinand (owner 1200, dialog 40).
-- Item 1 is the correlation, its allowed values in the engine's numbering; then A to D.
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (1200, 40, 1, 'COMBOBOX', 'Correlation', 30, 24, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (1200, 40, 2, 'EDITBOX_REAL', 'A', 12, 0, 6, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (1200, 40, 3, 'EDITBOX_REAL', 'B', 12, 0, 6, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (1200, 40, 4, 'EDITBOX_REAL', 'C', 12, 0, 6, -1, -1000000, 1000000);
INSERT INTO DialogInfo VALUES (1200, 40, 5, 'EDITBOX_REAL', 'D', 12, 0, 6, -1, -1000000, 1000000);

-- DialogInfoAllowableValue: owner, dialog, item Order, AllowableValueID, Value, Action.
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 1, 'A + B x', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 2, 'A + B Q^C x^D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 3, 'A + B TSS', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 4, 'A + B VSS', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 5, 'A + B BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 6, 'A + B Q^C TSS^D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 7, 'A + B Q^C VSS^D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 8, 'A + B Q^C BOD^D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 9, 'A + B PO4', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 10, 'A + B Q^C PO4^D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 11, 'A + B x + C TSS', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 12, 'A + B x + C VSS', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 13, 'A + B x + C BOD', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 14, 'A + B x + C PO4', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 15, 'A + B Q^C NH3^D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 16, 'A + B Q^C TKN^D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 17, 'A + B x + C NH3', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 18, 'A + B x + C TKN', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 19, 'A + B x + C sol. org. N', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 20, 'A + B x + C part. org. N', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 21, 'A + x exp(-B) exp(C (T - 20))', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 22, 'A + x exp(-B) exp(C (T - 20)) Q^D', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 23, 'x max(A, min(B, 1 + C (T - D)))', 0);
INSERT INTO DialogInfoAllowableValue VALUES (1200, 40, 1, 24, 'First-order removal to A: rate C, time B, theta D', 0);

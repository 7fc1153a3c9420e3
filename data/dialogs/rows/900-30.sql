-- TAD digester: sewage calibration (owner 900, dialog 30).
-- DialogInfo: owner, dialog, Order, ControlType, Prompt, Chars, NumberOfAllowableValues,
--             DecimalPlaces, Validate, LowerLimit, UpperLimit.
INSERT INTO DialogInfo VALUES (900, 30, 1, 'EDITBOX_REAL', 'Growth pre-exponential factor (1/h)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 2, 'EDITBOX_REAL', 'Growth Arrhenius temperature (K)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 3, 'EDITBOX_REAL', 'Enzyme decay pre-exponential factor (1/h)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 4, 'EDITBOX_REAL', 'Enzyme decay Arrhenius temperature (K)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 5, 'EDITBOX_REAL', 'Death rate pre-exponential factor (1/h)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 6, 'EDITBOX_REAL', 'Death rate Arrhenius temperature (K)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 7, 'EDITBOX_REAL', 'Half-rate constant (mg/l BOD)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 8, 'EDITBOX_REAL', 'Biomass yield (-)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 9, 'EDITBOX_REAL', 'CO2 to O2 ratio (-)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 10, 'EDITBOX_REAL', 'TAD fraction (-)', 12, 0, -1, -1, 0, 1000000000000000.0);
INSERT INTO DialogInfo VALUES (900, 30, 11, 'EDITBOX_REAL', 'Heat of reaction (J/kg)', 12, 0, -1, -1, 0, 1000000000000000.0);
